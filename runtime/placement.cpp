#include "placement.h"

#include "window_frame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace rt {

QPoint framePosition(QSize frame, const QRect& area, QPoint centre)
{
    QPoint corner = centre - QPoint(frame.width() / 2, frame.height() / 2);
    // Into the area from the right and the bottom, then from the left and the top, which
    // win where the frame is the larger.
    corner.setX(std::max(std::min(corner.x(), area.x() + area.width() - frame.width()), area.x()));
    corner.setY(std::max(std::min(corner.y(), area.y() + area.height() - frame.height()), area.y()));
    return corner;
}

QScreen* screenOf(const QWidget* window)
{
    if (window)
        if (QScreen* screen = window->screen())
            return screen;
    return QGuiApplication::primaryScreen();
}

QMargins frameAround(const QWidget* window)
{
    // The platform window's own, which follows the window manager's word (a widget's
    // frame geometry may keep what it measured before the window was framed).
    const QWindow* handle = window && window->isVisible() ? window->windowHandle() : nullptr;
    return handle ? handle->frameMargins() : QMargins();
}

QRect frameRect(const QWidget& window) { return window.geometry().marginsAdded(frameAround(&window)); }

qreal placeWindow(QWidget& window, const QScreen& screen, QMargins likely, QPoint centre)
{
    const QMargins frame = frameOnScreen(window, likely);
    const QRect area = screen.availableGeometry();
    const qreal scale = fitToScreen(window, frame, area);
    const QSize framed = window.size().grownBy(frame);
    const QSize shown(static_cast<int>(std::ceil(framed.width() * scale)),
                      static_cast<int>(std::ceil(framed.height() * scale)));
    putFrameAt(window, framePosition(shown, area, centre), frame, scale);
    return scale;
}

} // namespace rt
