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
    const QRect place = pixelRect();
    if (style_.stretch) {
        // Previews are photographs shrunk to fit: smoothed. Everything else is pixel
        // art drawn 1:1, enlarged only by the screen's scale, and stays sharp.
        const QPixmap& smooth = stretched(place.size(), painter.device()->devicePixelRatio());
        if (smooth.isNull())
            return;
        painter.save();
        if (!area.contains(place))
            painter.setClipRect(area, Qt::IntersectClip);
        painter.drawPixmap(place.topLeft(), smooth);
        painter.restore();
        return;
    }
    if (picture_.isNull())
        return;
    // Natural size from the top-left corner, cut to the control and to the area.
    const QRect shown = QRect(place.topLeft(), place.size().boundedTo(picture_.size())) & area;
    if (!shown.isEmpty())
        picture_.draw(painter, shown.topLeft(), shown.translated(-place.topLeft()));
}

void Image::prepare(qreal ratio)
{
    if (!visible())
        return;
    if (style_.stretch)
        stretched(pixelRect().size(), ratio);
    else
        picture_.prepare(ratio);
}

void Image::decodeAhead() const
{
    if (visible())
        picture_.decodeAhead();
}

const QPixmap& Image::stretched(QSize size, qreal ratio) const
{
    // The picture itself is read for the copy and let go: only the copy is drawn.
    if (!stretchedFrom_.sameAs(picture_) || stretchedSize_ != size || stretchedRatio_ != ratio) {
        stretched_ = QPixmap::fromImage(
            picture_.image().scaled((QSizeF(size) * ratio).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        stretched_.setDevicePixelRatio(ratio);
        stretchedFrom_ = picture_;
        stretchedSize_ = size;
        stretchedRatio_ = ratio;
    }
    return stretched_;
}

} // namespace rt
