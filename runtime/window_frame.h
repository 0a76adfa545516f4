#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

namespace rt {

// What differs between the desktop, whose window manager frames and shows the windows,
// and the browser, whose page does (window_frame_desktop.cpp, window_frame_web.cpp).

// The frame around `window`'s client area once it is shown: the page's own in the
// browser, known before the window is shown; `likely` on the desktop, as a window
// manager frames a window only once it is shown.
QMargins frameOnScreen(QWidget& window, QMargins likely);

// The scale at which `window`, with `frame` around it, is shown so that it fits `area`,
// applied to it. On the desktop a window keeps its size (1): its caption is kept on the
// screen instead. In the browser a window larger than the page is scaled down to fit it
// whole, about its frame's top-left corner.
qreal fitToScreen(QWidget& window, QMargins frame, const QRect& area);

// Moves `window` so that its frame, `frame` around its client area and shown at `scale`,
// has its top-left corner at `corner`.
void putFrameAt(QWidget& window, QPoint corner, QMargins frame, qreal scale);

} // namespace rt
