#include "repainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// Whether `parts`, rectangles that do not overlap (a region's, or the changed ones),
// cover every pixel of `rect`: they do when the parts of it that they hold add up to all
// of it.
template <class Rects>
bool covers(const Rects& parts, const QRect& rect)
{
    long long covered = 0;
    for (const QRect& part : parts) {
        const QRect inside = part & rect;
        covered += static_cast<long long>(inside.width()) * inside.height();
    }
    return covered == static_cast<long long>(rect.width()) * rect.height();
}

// Whether a backing store that paints into `target` clears what it hands to the window
// before each paint. Qt's raster backing stores clear the region to transparent when
// their image has an alpha channel: Wayland's always has one, X's only on a translucent
// window.
bool clearsBeforePainting(const QPaintDevice& target)
{
    return target.devType() == QInternal::Image && static_cast<const QImage&>(target).hasAlphaChannel();
}

} // namespace

Repainter::Repainter(QWidget& window)
    : window_(window)
    , paced_(QGuiApplication::platformName().startsWith(QLatin1String("wayland"))
              || QGuiApplication::platformName() == QLatin1String("wasm"))
    , byRectangle_(QGuiApplication::platformName() == QLatin1String("xcb"))
{
}

bool Repainter::wholeScale() const
{
    // The window's ratio is asked of its screen through several calls: it is noted at
    // each paint instead, from what the window paints into, which a new ratio repaints.
    if (ratio_ == 0)
        ratio_ = window_.devicePixelRatio();
    return ratio_ == std::floor(ratio_);
}

void Repainter::request()
{
    if (dirty_.empty())
        return;
    if (paced_ && !framesLost_) {
        if (QWindow* handle = window_.windowHandle(); handle && !frameAsked_) {
            frameAsked_ = true;
            handle->requestUpdate();
        }
        if (frameAsked_)
            return;
    }
    ask(false);
}

bool Repainter::frame()
{
    framesLost_ = false;
    if (!frameAsked_)
        return false;
    frameAsked_ = false;
    if (!dirty_.empty())
        ask(true);
    return true;
}

void Repainter::exposed()
{
    const QWindow* handle = window_.windowHandle();
    if (!frameAsked_ || !handle || !handle->isExposed())
        return;
    frameAsked_ = false;
    framesLost_ = true;
    if (!dirty_.empty())
        ask(false);
}

void Repainter::ask(bool now)
{
    // On X, Qt is asked for each changed rectangle rather than the box around them, so
    // that it hands the server those alone: the window's pixels travel over the
    // connection, and the box around four eggs far apart is up to a dozen times their
    // area. Elsewhere the box is cheaper: Qt clips a paint of several rectangles to the
    // region they make, which costs more than painting the changes inside one box. A
    // rectangle asked for already is not asked again: Qt would unite it with what it
    // holds.
    if (byRectangle_ && wholeScale()) {
        for (const QRect& r : dirty_)
            if (std::none_of(asked_.begin(), asked_.end(), [&](const QRect& a) { return a.contains(r); }))
                window_.update(r);
        asked_ = dirty_;
        return;
    }
    // At a fractional scale the edge of a window pixel falls inside a screen pixel, and
    // Qt may round a part of the window to screen pixels differently from the whole, even
    // with a pixel to spare all round, which leaves stale pixels along the part's edges.
    // There the whole window is painted again, which is always exact.
    const QRect wanted = wholeScale() ? dirty_.bounds() : window_.rect();
    // A repaint posted already covers what it holds; one at once paints all, whatever
    // was asked before and not painted (a window the compositor had hidden).
    if (!now && requested_.contains(wanted))
        return;
    requested_ |= wanted;
    if (now)
        window_.repaint(requested_);
    else
        window_.update(requested_);
}

void Repainter::forget()
{
    dirty_.clear();
    asked_.clear();
    requested_ = QRect();
}

std::span<const QRect> Repainter::areas(const QPaintEvent& event, const QPaintDevice* target) const
{
    // What a paint draws, by platform and scale:
    //
    //   platform       scale       paint event                draws            because
    //   X, offscreen   whole       the repaint it asked for   the changes      the rest is still there
    //   X, offscreen   fractional  (it asks for the window)   all it is given  pixels do not split evenly
    //   Wayland        any         any                        all it is given  the buffer comes cleared
    //   any            any         a first paint, exposure,   all it is given  nothing of it is there
    //                              grab or new scale                           yet, or it is elsewhere
    const QRegion& region = event.region();
    const bool onScreen = target != nullptr; // not a grab into a picture of its own
    if (onScreen)
        ratio_ = target->devicePixelRatio();
    const bool keepsPixels = onScreen && !clearsBeforePainting(*target); // X, offscreen
    // The event is the one repaint this window asked for, with nothing else to draw (an
    // exposure) besides: each changed rectangle, or the box around them all.
    const bool askedFor = !dirty_.empty()
        && (byRectangle_ ? changed(region)
                         : requested_ != window_.rect() && region.rectCount() == 1 && event.rect() == requested_
                               && requested_.contains(dirty_.bounds()));
    if (keepsPixels && askedFor && wholeScale())
        return {dirty_.begin(), dirty_.end()};
    return {region.begin(), region.end()};
}

bool Repainter::changed(const QRegion& region) const
{
    return std::all_of(region.begin(), region.end(), [this](const QRect& part) { return covers(dirty_, part); });
}

void Repainter::painted(const QPaintEvent& event, const QPaintDevice* target)
{
    if (!target)
        return;
    asked_.clear(); // Qt paints all it holds at once: it holds none of them now
    for (const QRect& r : dirty_)
        if (!covers(event.region(), r))
            return;
    forget();
}

} // namespace rt
