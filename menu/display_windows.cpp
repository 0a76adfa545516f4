#include "menu/display.h"

#include <QByteArray>

namespace menu {

// Windows always has its desktop. A platform chosen by hand (QT_QPA_PLATFORM) is taken as
// it is; else the Windows platform draws text with FreeType, as on Linux, so that the
// program's own faces look as they do there rather than hinted and smoothed by
// DirectWrite or GDI.
bool pickDisplay()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
    return true;
}

} // namespace menu
