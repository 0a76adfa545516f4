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
    invalidate(shownRect());
}

void Image::reset()
{
    picture_ = design_;
    Placed::reset();
}

void Image::paint(QPainter& painter, const QRect& area) const
{
    if (picture_.isNull())
        return;
    const QRect place = pixelRect();
    if (style_.stretch) {
        // Previews are photographs shrunk to fit: smoothed. Everything else is pixel
        // art drawn 1:1, enlarged only by the screen's scale, and stays sharp.
        const QPixmap& smooth = stretched(place.size(), painter.device()->devicePixelRatio());
        painter.save();
        if (!area.contains(place))
            painter.setClipRect(area, Qt::IntersectClip);
        painter.drawPixmap(place.topLeft(), smooth);
        painter.restore();
        return;
    }
    // Natural size from the top-left corner, cut to the control and to the area.
    const QRect shown = QRect(place.topLeft(), place.size().boundedTo(picture_.size())) & area;
    if (!shown.isEmpty())
        picture_.draw(painter, shown.topLeft(), shown.translated(-place.topLeft()));
}

const QPixmap& Image::stretched(QSize size, qreal ratio) const
{
    const QPixmap& source = picture_.pixmap();
    if (stretchedFrom_ != source.cacheKey() || stretchedSize_ != size || stretchedRatio_ != ratio) {
        stretched_ = source.scaled((QSizeF(size) * ratio).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        stretched_.setDevicePixelRatio(ratio);
        stretchedFrom_ = source.cacheKey();
        stretchedSize_ = size;
        stretchedRatio_ = ratio;
    }
    return stretched_;
}

} // namespace rt
