#include "shapes.h"

#include <QPainter>

namespace rt {

namespace {

QPen pixelPen(Rgb color)
{
    QPen pen(QColor(color.r, color.g, color.b));
    pen.setWidth(1);
    pen.setCosmetic(false);
    return pen;
}

} // namespace

Line::Line(Form& form, const char* name, TwipRect design, Rgb color, bool visible)
    : Placed(form, name, design, visible)
    , color_(color)
{
}

void Line::paint(QPainter& painter) const
{
    if (!visible())
        return;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(color_.r, color_.g, color_.b));
    // Horizontal and vertical lines are 1-pixel rectangles: exact at any scale.
    const int x1 = toPixels(left()), y1 = toPixels(top());
    const int x2 = toPixels(left() + width()), y2 = toPixels(top() + height());
    if (y1 == y2)
        painter.drawRect(QRect(QPoint(std::min(x1, x2), y1), QSize(std::abs(x2 - x1), 1)));
    else if (x1 == x2)
        painter.drawRect(QRect(QPoint(x1, std::min(y1, y2)), QSize(1, std::abs(y2 - y1))));
    else {
        painter.setPen(pixelPen(color_));
        painter.drawLine(x1, y1, x2, y2);
    }
    painter.restore();
}

Shape::Shape(Form& form, const char* name, TwipRect design, Rgb color, bool visible)
    : Placed(form, name, design, visible)
    , color_(color)
{
}

void Shape::paint(QPainter& painter) const
{
    if (!visible())
        return;
    const QRect r = pixelRect();
    const QColor c(color_.r, color_.g, color_.b);
    // Four 1-pixel edges inside the control's rectangle.
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
}

} // namespace rt
