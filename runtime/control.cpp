/*
 * Controls register with their form when made, and send repaints, deferred measuring, gated input
 * and dispatch through it. A placed control keeps its design place and visibility for reset. Each
 * change of place or visibility takes the old shown rectangle first, updates, then lets
 * placeChanged repaint.
 */
#include "control.h"

#include "form.h"

namespace rt {

Control::Control(Form& form, const char* name)
    : form_(form)
    , name_(name)
{
    // Registering here lists a form's controls in the order they are made, which is their
    // back-to-front paint order.
    form.addControl(this);
}

void Control::invalidate(const QRect& pixels) const { form_.invalidate(pixels); }

void Control::measureLater() const { form_.measureLater(); }

bool Control::input(const std::function<void()>& handler) const { return form_.input(handler); }

void Control::dispatch(const std::function<void()>& handler) const { form_.dispatch(handler); }

Placed::Placed(Form& form, const char* name, TwipRect design, bool visible)
    : Control(form, name)
    , design_(design)
    , designVisible_(visible)
    , rect_(design)
    , pixels_(design.pixels())
    , visible_(visible)
{
}

void Placed::place(const TwipRect& rect)
{
    rect_ = rect;
    pixels_ = rect.pixels();
}

void Placed::reset()
{
    // Taken before the place changes, so that where the control was gets repainted; empty if it
    // was hidden.
    const QRect before = shownRect();
    place(design_);
    visible_ = designVisible_;
    placeChanged(before);
}

void Placed::setLeft(float twips)
{
    const QRect before = shownRect();
    place({twips, rect_.top, rect_.width, rect_.height});
    placeChanged(before);
}

void Placed::setTop(float twips)
{
    const QRect before = shownRect();
    place({rect_.left, twips, rect_.width, rect_.height});
    placeChanged(before);
}

void Placed::setVisible(bool visible)
{
    if (visible == visible_)
        return;
    const QRect before = shownRect();
    visible_ = visible;
    placeChanged(before);
}

void Placed::placeChanged(const QRect& before)
{
    // A small step (an egg's fall) leaves one rectangle to repaint, not two.
    const QRect after = shownRect();
    if (before.intersects(after)) {
        // Two 10×10 rectangles at tops 0 and 2 overlap, so one repaint covers top 0 to 12.
        invalidate(before | after);
    } else {
        invalidate(before);
        invalidate(after);
    }
}

void Placed::click()
{
    // With no handler a click does nothing.
    if (onClick_)
        input(onClick_);
}

} // namespace rt
