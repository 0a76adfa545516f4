#pragma once

#include <Qt>

class QKeyEvent;

namespace rt {

// Windows virtual-key codes of the keys the games look at.
constexpr int KeyLeft = 37;
constexpr int KeyUp = 38;
constexpr int KeyRight = 39;
constexpr int KeyDown = 40;

// The Windows virtual-key code of a Qt key, or 0 for a key without one.
int virtualKey(int qtKey);
int virtualKey(const QKeyEvent& event);
// 1 Shift, 2 Ctrl, 4 Alt.
int modifierBits(Qt::KeyboardModifiers modifiers);

} // namespace rt
