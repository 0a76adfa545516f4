#include "key_repeat.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>

namespace rt {

KeyRepeat keyRepeat()
{
    if (const std::optional<KeyRepeat> desktop = desktopKeyRepeat())
        return *desktop;
    constexpr int UsualDelayMs = 500;
    const int rate = std::max(1, QGuiApplication::styleHints()->keyboardAutoRepeatRate());
    return {UsualDelayMs, std::max(1, 1000 / rate)};
}

} // namespace rt
