#include "image.h"

#include "form.h"

#include <QPainter>

namespace rt {

Image::Image(Form& form, const char* name, TwipRect design, ImageStyle style, bool visible)
    : Placed(form, name, design, visible)
    , style_(style)
    , design_(style.picture ? Picture::load(style.picture) : Picture())
    , picture_(design_)
    , cursor_(style.cursor ? Picture::load(style.cursor) : Picture())
{
}

void Image::setPicture(const Picture& picture)
{
    picture_ = picture;
    form().invalidate(pixelRect());
}

void Image::click()
{
    if (onClick_)
        form().dispatch(onClick_);
}

void Image::reset()
{
    picture_ = design_;
    Placed::reset();
}

void Image::paint(QPainter& painter) const
{
    if (!visible() || picture_.isNull())
        return;
    const QRect place = pixelRect();
    if (style_.stretch) {
        // Previews are photographs shrunk to fit: smooth them. Everything else is pixel
        // art drawn 1:1, enlarged only by the screen's scale, and stays sharp.
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(place, picture_.pixmap());
        painter.restore();
    } else {
        // Natural size, clipped to the control.
        painter.drawPixmap(place.topLeft(), picture_.pixmap(),
                           QRect(QPoint(0, 0), place.size().boundedTo(picture_.size())));
    }
}

} // namespace rt
