#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace rt {

// A one-pixel frame just inside `rect`: the top and left edges in one colour, the
// bottom and right edges (with the two corners they share with the others) in the
// other, as 3-D edges are drawn. Only the part inside `area` is painted.
void paintFrame(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight,
                const QRect& area);

} // namespace rt
