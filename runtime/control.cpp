#include "control.h"

#include "form.h"

namespace rt {

Control::Control(Form& form, const char* name)
    : form_(form)
    , name_(name)
{
    form.addControl(this);
}

Placed::Placed(Form& form, const char* name, TwipRect design, bool visible)
    : Control(form, name)
    , design_(design)
    , designVisible_(visible)
    , rect_(design)
    , visible_(visible)
{
}

void Placed::reset()
{
    const QRect before = pixelRect();
    rect_ = design_;
    visible_ = designVisible_;
    placeChanged(before);
}

void Placed::setLeft(float twips)
{
    const QRect before = pixelRect();
    rect_.left = twips;
    placeChanged(before);
}

void Placed::setTop(float twips)
{
    const QRect before = pixelRect();
    rect_.top = twips;
    placeChanged(before);
}

void Placed::setVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    placeChanged(pixelRect());
}

void Placed::placeChanged(const QRect& before)
{
    form().invalidate(before.united(pixelRect()));
}

} // namespace rt
