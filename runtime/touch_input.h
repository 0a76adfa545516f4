#pragma once

#include "key_repeat.h"

#include <QtGlobal>

class QEventPoint;
class QTouchEvent;

namespace rt {

class FormWindow;
class Placed;
class TimerBackend;

// Touch on a window's drawn controls, for phones, tablets and touchscreens.
//
// A tap on a drawn control that takes clicks clicks it, as the mouse does: a finger
// lifted on the control it touched. Where the form steers a control by touch
// (Form::steerByTouch), a finger beside that control holds the left or right arrow key,
// whichever side it is on, and the form has the key's Form_KeyUp: once when the finger
// comes down or moves there, then again at the pace of a held key (keyRepeat) while it
// stays beside the control, so that a control the form moves one step a key goes step
// by step towards the finger and stops under it. Every key and click goes through the
// window's input gate, so nothing passes while its question is open.
//
// A touch that starts on a button is left to Qt, which makes mouse events of it: the
// button takes them as its clicks (and none from a cancelled touch: ignoreCancelledTouch).
// A touch the system takes back (cancelled) clicks and moves nothing more, and the next
// touch starts afresh.
class TouchInput {
public:
    explicit TouchInput(FormWindow& window);
    ~TouchInput();
    Q_DISABLE_COPY_MOVE(TouchInput)

    // Takes a touch event of the window; false where the touch is left to Qt.
    bool handle(const QTouchEvent& event);
    // Forgets the touch: the window has let go of its form, or the touch was cancelled.
    void reset();

private:
    bool begin(const QEventPoint& point);
    void lift(const QEventPoint& point);
    // The finger is at `x` (window pixels): the arrow key it holds follows.
    void follow(qreal x);
    void hold(int key);
    void step();
    void repeat();
    // KeyLeft or KeyRight by the side of the steered control that `x` is on, 0 over it.
    int sideOf(qreal x) const;

    FormWindow& window_;
    // The touch point that is followed, or -1.
    int finger_ = -1;
    // The clickable control that the finger came down on, if it did.
    Placed* tapped_ = nullptr;
    bool steering_ = false;
    qreal x_ = 0;
    // The arrow key the finger holds down, or 0.
    int held_ = 0;
    bool repeating_ = false;
    KeyRepeat pace_;
    TimerBackend* timer_ = nullptr;
};

} // namespace rt
