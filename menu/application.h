#pragma once

namespace menu {

// Names the program to the desktop and sets what every window shares: the program
// icon, and no quitting when a window closes (the runtime decides when the program ends).
// Call it right after the QApplication is made.
void setUpApplication();

} // namespace menu
