#include "menu/display.h"

namespace menu {

// In the browser the page is the display, always there.
bool pickDisplay() { return true; }

} // namespace menu
