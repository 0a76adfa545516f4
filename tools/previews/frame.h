#pragma once

#include <QImage>
#include <QSize>

class QWidget;

// The window as a player sees it on the desktop: the client area inside a drawn frame
// with the title bar (icon, caption, close box), cut to `size` from the top left.
QImage framedCapture(QWidget* window, QSize size);
