#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace rt {

// The top-left corner of a window frame of size `frame` centred on `centre`, then moved
// into `area`: a frame that fits lies wholly inside; one larger than the area keeps its
// top-left corner, and with it the caption and the close box, inside.
QPoint framePosition(QSize frame, const QRect& area, QPoint centre);

// The screen that a window of the program lies on, else the primary screen; null only
// where there is no screen at all.
QScreen* screenOf(const QWidget* window);

// The frame around a shown window's client area, as the desktop drew it; none for a
// window that is not shown (a window manager frames a window only once it is shown).
QMargins frameAround(const QWidget* window);
// A shown window's frame on the screen.
QRect frameRect(const QWidget& window);

// Moves a top-level window so that its frame is centred on `centre` and lies in
// `screen`'s available area (framePosition). The frame is the platform's where it knows
// it before the window is shown (the browser's), else `likely`: that of another window
// of the program. Where the platform scales windows to fit (the browser), a window larger
// than the area is scaled down first, and placed at its scaled size. Returns that scale:
// 1 on the desktop (window_frame.h).
qreal placeWindow(QWidget& window, const QScreen& screen, QMargins likely, QPoint centre);

} // namespace rt
