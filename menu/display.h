#pragma once

namespace menu {

// Whether a display will take the program's windows. A platform chosen by hand
// (QT_QPA_PLATFORM) and a Wayland session are taken on trust; an X display is asked
// through a real connection.
bool displayAvailable();

} // namespace menu
