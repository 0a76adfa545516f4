#include "window_frame.h"

#include <QWidget>
#include <QWindow>

namespace rt {

QMargins frameOnScreen(QWidget&, QMargins likely) { return likely; }

qreal fitToScreen(QWidget&, QMargins, const QRect&) { return 1; }

void putFrameAt(QWidget& window, QPoint corner, QMargins frame, qreal)
{
    // With the frame known, the client area goes inside it. Without, the window manager
    // is asked to put the frame's corner there, however wide it draws the frame.
    if (!frame.isNull())
        window.setGeometry({corner + QPoint(frame.left(), frame.top()), window.size()});
    else if (QWindow* handle = window.testAttribute(Qt::WA_WState_Created) ? window.windowHandle() : nullptr)
        handle->setFramePosition(corner);
    else
        window.move(corner);
}

} // namespace rt
