#include "key_repeat.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>
#include <cmath>

namespace rt {

KeyRepeat keyRepeat()
{
    if (const std::optional<KeyRepeat> desktop = desktopKeyRepeat())
        return *desktop;
    constexpr int UsualDelayMs = 500;
    // Repeats a second; Qt 6.5 gives them as a real number, and deprecates the whole one.
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    const qreal rate = QGuiApplication::styleHints()->keyboardAutoRepeatRateF();
#else
    const qreal rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
#endif
    return {UsualDelayMs, std::max(1, static_cast<int>(std::lround(1000 / std::max<qreal>(rate, 1))))};
}

} // namespace rt
