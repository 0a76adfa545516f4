#include "repainter.h"

#include <QImage>
#include <QPaintEvent>
#include <QWidget>

#include <cmath>

namespace rt {

void Repainter::request()
{
    if (dirty_.empty())
        return;
    // At a fractional scale the edge of a window pixel falls inside a screen pixel, and
    // how Qt rounds a part of the window to screen pixels differs between its versions:
    // with Qt 6.8 a part, even one pixel wider all round, left stale pixels along its
    // edges. There the whole window is painted again, which is always exact.
    const qreal ratio = window_.devicePixelRatio();
    const QRect wanted = ratio == std::floor(ratio) ? dirty_.bounds() : window_.rect();
    if (requested_.contains(wanted))
        return;
    requested_ |= wanted;
    window_.update(requested_);
}

void Repainter::forget()
{
    dirty_.clear();
    requested_ = QRect();
}

bool Repainter::clearsBeforePainting(const QPaintDevice& target)
{
    // Qt's raster backing stores clear the region to transparent when their image has
    // an alpha channel: Wayland's always has one, X's only on a translucent window.
    return target.devType() == QInternal::Image && static_cast<const QImage&>(target).hasAlphaChannel();
}

std::span<const QRect> Repainter::areas(const QPaintEvent& event, const QPaintDevice* target) const
{
    // Only the repaint this window asked for, on screen, draws less than it was given.
    // Anything else (a first paint, a grab, an exposure, a screen that changed its
    // scale) and fractional scales, where pixels do not split evenly, draw it all.
    const QRegion& region = event.region();
    const qreal ratio = window_.devicePixelRatio();
    const bool ownRequest = target && !clearsBeforePainting(*target) && !dirty_.empty()
        && requested_ != window_.rect() && region.rectCount() == 1 && event.rect() == requested_
        && requested_.contains(dirty_.bounds()) && ratio == std::floor(ratio);
    if (ownRequest)
        return {dirty_.begin(), dirty_.end()};
    return {region.begin(), region.end()};
}

void Repainter::painted(const QPaintEvent& event, const QPaintDevice* target)
{
    if (!target)
        return;
    for (const QRect& r : dirty_)
        if (!covers(event.region(), r))
            return;
    forget();
}

bool Repainter::covers(const QRegion& region, const QRect& rect)
{
    // A region's rectangles do not overlap: they cover `rect` when the parts of it that
    // they hold add up to all of it.
    long long covered = 0;
    for (const QRect& part : region) {
        const QRect inside = part & rect;
        covered += static_cast<long long>(inside.width()) * inside.height();
    }
    return covered == static_cast<long long>(rect.width()) * rect.height();
}

} // namespace rt
