#pragma once

#include "types.h"

#include <QFont>

namespace rt {

// Registers the compiled-in faces once; needs the application object. Called before a
// text in them is first measured or drawn: the first call sets fontconfig up, which the
// program does not wait for before its first window is shown. A face that cannot be
// loaded is reported once on standard error, as every caption would change width
// without it. Returns whether both faces were loaded.
bool registerFonts();

// Point sizes are shown as a 96-DPI desktop shows them (8.25 pt = 11 px), so that the
// layout does not depend on the machine's DPI setting. Making the font measures
// nothing: registerFonts before using it.
QFont makeFont(Font font);

} // namespace rt
