#include "shapes.h"

#include "frame.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace rt {

Line::Line(Form& form, const char* name, TwipRect design, Rgb color, bool visible)
    : Placed(form, name, design, visible)
    , color_(color)
{
}

QRect Line::paintRect() const
{
    // From the first end to just before the second, as the line is drawn; a slanted
    // line may touch the pixel of its second end too.
    const int x1 = toPixels(left()), y1 = toPixels(top());
    const int x2 = toPixels(left() + width()), y2 = toPixels(top() + height());
    if (y1 == y2)
        return QRect(std::min(x1, x2), y1, std::abs(x2 - x1), 1);
    if (x1 == x2)
        return QRect(x1, std::min(y1, y2), 1, std::abs(y2 - y1));
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
}

void Line::paint(QPainter& painter, const QRect& area) const
{
    const int x1 = toPixels(left()), y1 = toPixels(top());
    const int x2 = toPixels(left() + width()), y2 = toPixels(top() + height());
    if (x1 == x2 || y1 == y2) {
        // Horizontal and vertical lines are 1-pixel rectangles: exact at any scale.
        const QRect shown = paintRect() & area;
        if (!shown.isEmpty())
            painter.fillRect(shown, qcolor(color_));
        return;
    }
    painter.save();
    if (!area.contains(paintRect()))
        painter.setClipRect(area, Qt::IntersectClip);
    painter.setPen(QPen(qcolor(color_), 1));
    painter.drawLine(x1, y1, x2, y2);
    painter.restore();
}

Shape::Shape(Form& form, const char* name, TwipRect design, Rgb color, bool visible)
    : Placed(form, name, design, visible)
    , color_(color)
{
}

void Shape::paint(QPainter& painter, const QRect& area) const
{
    paintFrame(painter, pixelRect(), qcolor(color_), qcolor(color_), area);
}

} // namespace rt
