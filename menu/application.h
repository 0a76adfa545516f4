#pragma once

namespace menu {

// Names the program to the desktop and sets the program icon that every window shares.
// Call it right after the QApplication is made.
void setUpApplication();

} // namespace menu
