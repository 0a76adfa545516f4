#pragma once

class QWidget;

namespace rt {

// Shows a loaded window at its fixed size, with the focus where the window put it; the
// platform's own, chosen by the build (window_show_desktop.cpp, window_show_web.cpp).
void showWindow(QWidget& window);

} // namespace rt
