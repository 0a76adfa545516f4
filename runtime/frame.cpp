/*
 * Paints a two-coloured one-pixel frame, each edge cut to the painted area.
 */
#include "frame.h"

#include <QPainter>

namespace rt {

void paintFrame(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight,
                const QRect& area)
{
    if (rect.isEmpty())
        return;
    const auto fill = [&](const QRect& edge, const QColor& colour) {
        const QRect shown = edge & area;
        if (!shown.isEmpty())
            painter.fillRect(shown, colour);
    };
    // Top and left stop one pixel short, so the bottom and right take the shared corners: for a
    // 4×3 rect at 0,0, the top runs x 0–2 and the left y 0–1.
    fill(QRect(rect.left(), rect.top(), rect.width() - 1, 1), topLeft);
    fill(QRect(rect.left(), rect.top(), 1, rect.height() - 1), topLeft);
    fill(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
    fill(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
}

} // namespace rt
