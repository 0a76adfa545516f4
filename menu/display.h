#pragma once

namespace menu {

// Picks the display that takes the program's windows, and says whether there is one. A
// platform chosen by hand (QT_QPA_PLATFORM) is taken as it is. Else an X server that
// answers a real connection wins, even in a Wayland session (through Xwayland): there
// every desktop draws the classic title bar with the window's own icon and its close
// box. Else a Wayland session is taken on trust. It also sets how Qt draws there: call
// it before the QApplication is made, as every program that shows the windows does.
bool pickDisplay();

} // namespace menu
