// Showing a window on Linux and on Windows: the window system places and frames it.
#include "window_show.h"

#include <QWidget>

namespace rt {

void showWindow(QWidget& window) { window.show(); }

} // namespace rt
