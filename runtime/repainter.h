#pragma once

#include "dirty_rects.h"

#include <QRect>

#include <span>

class QPaintDevice;
class QPaintEvent;
class QRegion;
class QWidget;

namespace rt {

// What a window paints again, and what each paint event must draw: the rectangles that
// changed, what is asked of Qt for them, and when they count as painted.
//
// Where the window's backing store keeps its pixels (X, the offscreen platform), a
// repaint the window asked for draws the changed rectangles alone, however far apart
// they lie: the rest of the window is still there. On X, Qt is asked for each of them,
// so that only they go to the server; elsewhere for the box around them. A backing
// store with an alpha channel (Wayland's shared-memory buffers) clears all it hands to
// the window before the window paints, so there every paint draws the whole of it.
//
// On Wayland the window paints when the compositor is ready for its next frame, as a
// Wayland client should, not at every change: Qt's backing store copies the whole
// window into a new buffer before each paint while the compositor still shows the last
// one, so every frame painted that the screen cannot show costs that copy in vain. In
// the browser likewise, at the page's animation frame: the browser shows the window's
// pixels only then, and a repaint posted at every change costs the page a wake-up of
// its own besides the paint, a hundred times a second in the egg game.
class Repainter {
public:
    explicit Repainter(QWidget& window);

    // These window pixels must be painted again.
    void note(const QRect& pixels) { dirty_.add(pixels); }
    // Asks Qt to repaint what changed: each changed rectangle on X, else the box around
    // them, unless asked already. On Wayland it asks for the next frame first (the
    // window's platform window then gets an update request).
    void request();
    // The platform window's update request: true when it was this repainter's, which
    // then asks for the repaint at once; Qt's own repaint of the whole window is not
    // wanted then.
    bool frame();
    // The platform window is shown again after the compositor had hidden it. On Wayland
    // that is how Qt recovers from a frame the compositor was late to call back (under
    // load): Qt then drops the update request it held for that frame and keeps it marked
    // pending, so the window would wait for a frame that never comes. Until an update
    // request arrives again, what changes is painted at once.
    void exposed();
    // The next paint draws everything (the first one): what changed needs no more.
    void forget();

    // The rectangles to draw for `event`. `target` is what the window paints into: its
    // backing store when painting on screen, null when drawn elsewhere (a grab).
    std::span<const QRect> areas(const QPaintEvent& event, const QPaintDevice* target) const;
    // After drawing `areas`: the changes are on screen once the event covered them all.
    void painted(const QPaintEvent& event, const QPaintDevice* target);

private:
    // Whether the screen's scale is whole, so that window pixels split evenly into
    // screen pixels.
    bool wholeScale() const;
    // Whether every pixel of `region` is in a changed rectangle.
    bool changed(const QRegion& region) const;

    // Asks Qt for the repaint of what changed: a repaint posted for later, or at once
    // (in a frame).
    void ask(bool now);

    QWidget& window_;
    mutable qreal ratio_ = 0; // the window's device pixel ratio at its last paint
    DirtyRects dirty_;
    DirtyRects asked_; // the changed rectangles when Qt was last asked for each
    QRect requested_; // the box around all asked for, where the box is asked for
    const bool paced_;
    const bool byRectangle_; // Qt is asked for each changed rectangle, not the box (X)
    bool frameAsked_ = false;
    bool framesLost_ = false; // update requests are not delivered until the next one is
};

} // namespace rt
