#include "key_repeat.h"

#include <windows.h>

namespace rt {

// Windows sends one key-up, when a held key is let go; its repeats are further key-downs,
// which Qt hands on as a release and a press both marked as repeats, and the windows
// pass over repeats. There is nothing to ask of the system.
void holdKeysWithoutRepeatedReleases() {}

std::optional<KeyRepeat> desktopKeyRepeat()
{
    // The keyboard settings: a delay of 0 to 3 quarters of a second past the first
    // quarter, and a speed of 0 to 31 for about 2.5 to 30 repeats a second.
    UINT delay = 0;
    DWORD speed = 0;
    if (!SystemParametersInfoW(SPI_GETKEYBOARDDELAY, 0, &delay, 0)
        || !SystemParametersInfoW(SPI_GETKEYBOARDSPEED, 0, &speed, 0))
        return std::nullopt;
    const double perSecond = 2.5 + static_cast<double>(speed) * 27.5 / 31.0;
    return KeyRepeat{static_cast<int>(delay + 1) * 250, static_cast<int>(1000.0 / perSecond)};
}

} // namespace rt
