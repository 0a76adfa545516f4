/*
 * Turns touches on a form window into clicks on tapped controls and into Left or Right keys that
 * steer the form's touch-steered control toward the finger. handle tracks one finger: begin
 * chooses tap or steering, follow picks the side, lift clicks. hold keeps the side's key, stepping
 * it through the window's keyUp at once, after the key-repeat delay and then at each repeat
 * interval, on a timer from the services.
 */
#include "touch_input.h"

#include "control.h"
#include "form.h"
#include "form_window.h"
#include "keys.h"
#include "runtime.h"
#include "services.h"

#include <QTouchEvent>

#include <algorithm>

namespace rt {

TouchInput::TouchInput(FormWindow& window)
    : window_(window)
{
}

TouchInput::~TouchInput()
{
    if (timer_)
        timer_->dispose();
}

bool TouchInput::handle(const QTouchEvent& event)
{
    switch (event.type()) {
    case QEvent::TouchCancel:
        // A cancelled touch drops the finger, the tap and any held key, so nothing is clicked when
        // it ends.
        reset();
        return true;
    case QEvent::TouchBegin:
        reset();
        // Only the first point of a new touch is looked at; false when this input does not take
        // the touch.
        return !event.points().isEmpty() && begin(event.points().first());
    default:
        break;
    }
    for (const QEventPoint& point : event.points()) {
        // Points of other fingers are ignored while the tracked one is down.
        if (point.id() == finger_) {
            if (point.state() == QEventPoint::State::Released)
                lift(point);
            else if (steering_)
                follow(point.position().x());
        } else if (finger_ < 0 && point.state() == QEventPoint::State::Pressed && window_.form()
                   && window_.form()->steeredByTouch()) {
            // Another finger, once the first has lifted, steers in its turn: one thumb
            // after the other.
            begin(point);
        }
    }
    return true;
}

void TouchInput::reset()
{
    finger_ = -1;
    tapped_ = nullptr;
    steering_ = false;
    hold(0);
}

bool TouchInput::begin(const QEventPoint& point)
{
    const Form* form = window_.form();
    const QPointF position = point.position();
    if (!form || window_.childAt(position.toPoint()))
        return false; // a button takes the touch as Qt's mouse events
    if (Placed* control = window_.controlAt(position.toPoint()); control && control->clickable()) {
        finger_ = point.id();
        tapped_ = control;
        return true;
    }
    if (!form->steeredByTouch())
        return false;
    finger_ = point.id();
    steering_ = true;
    // The key repeat's delay and interval are read once for each steering touch.
    pace_ = keyRepeat();
    follow(position.x());
    return true;
}

void TouchInput::lift(const QEventPoint& point)
{
    Placed* tapped = tapped_;
    reset();
    // Cleared before click runs, so the touch is over whatever the handler does; a tap clicks only
    // when the finger lifts over the control it pressed.
    if (tapped && window_.controlAt(point.position().toPoint()) == tapped)
        tapped->click();
}

void TouchInput::follow(qreal x)
{
    x_ = x;
    hold(sideOf(x));
}

void TouchInput::hold(int key)
{
    // Holding the key already held changes nothing: this is also how step keeps a key without
    // restarting its timer.
    if (key == held_)
        return;
    held_ = key;
    repeating_ = false;
    if (timer_)
        timer_->stop();
    if (!key)
        return;
    // With no repeat interval the key is stepped once and held without repeating; the first start
    // waits the delay, at least 1 ms.
    if (pace_.intervalMs > 0) {
        if (!timer_)
            if (const Form* form = window_.form())
                timer_ = form->runtime().services().createTimer([this] { repeat(); });
        if (timer_)
            timer_->start(std::max(1, pace_.delayMs));
    }
    step();
}

void TouchInput::step()
{
    const int key = held_;
    window_.keyUp(key, 0);
    // The control may be under the finger now, or past it (the key is let go rather than
    // turned round), or the window gone.
    hold(steering_ && window_.form() && sideOf(x_) == key ? key : 0);
}

void TouchInput::repeat()
{
    if (!held_)
        return;
    if (!repeating_) {
        repeating_ = true;
        // The first tick switches the timer to the interval: with a delay of 500 and an interval
        // of 30, steps come at 0, 500, 530, 560 ms.
        timer_->start(pace_.intervalMs);
    }
    step();
}

int TouchInput::sideOf(qreal x) const
{
    const Form* form = window_.form();
    const Placed* steered = form ? form->steeredByTouch() : nullptr;
    if (!steered)
        return 0;
    const QRect& rect = steered->pixelRect();
    // With the control's left at 100 and width 20: x 99 gives Left, 120 gives Right, 100 to 119 no
    // key.
    if (x < rect.left())
        return KeyLeft;
    if (x >= rect.left() + rect.width())
        return KeyRight;
    return 0;
}

} // namespace rt
