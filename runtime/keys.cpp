#include "keys.h"

#include <QKeyEvent>

namespace rt {

int virtualKey(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 0x70 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 0x09;
    case Qt::Key_Clear: return 0x0C;
    case Qt::Key_Return: case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: return 0x12;
    case Qt::Key_Pause: return 0x13;
    case Qt::Key_CapsLock: return 0x14;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return KeyLeft;
    case Qt::Key_Up: return KeyUp;
    case Qt::Key_Right: return KeyRight;
    case Qt::Key_Down: return KeyDown;
    case Qt::Key_Print: return 0x2C;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    case Qt::Key_Help: return 0x2F;
    case Qt::Key_Meta: return 0x5B;
    case Qt::Key_Menu: return 0x5D;
    case Qt::Key_NumLock: return 0x90;
    case Qt::Key_ScrollLock: return 0x91;
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 0xBA;
    case Qt::Key_Plus: case Qt::Key_Equal: return 0xBB;
    case Qt::Key_Comma: case Qt::Key_Less: return 0xBC;
    case Qt::Key_Minus: case Qt::Key_Underscore: return 0xBD;
    case Qt::Key_Period: case Qt::Key_Greater: return 0xBE;
    case Qt::Key_Slash: case Qt::Key_Question: return 0xBF;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 0xC0;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 0xDB;
    case Qt::Key_Backslash: case Qt::Key_Bar: return 0xDC;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 0xDD;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 0xDE;
    default: return 0;
    }
}

namespace {

// The digit row and the letter keys by where they sit on the keyboard, as X and
// Wayland number them (evdev + 8): a Windows virtual key names the key, not the
// character, so Shift+1 is still VK_1, and on a Slovak or Cyrillic layout the key in
// the place of Q is VK_Q.
int keyInPlace(quint32 scanCode)
{
    static const char digitRow[] = "1234567890";       // 10..19
    static const char upperRow[] = "QWERTYUIOP";       // 24..33
    static const char middleRow[] = "ASDFGHJKL";       // 38..46
    static const char lowerRow[] = "ZXCVBNM";          // 52..58
    if (scanCode >= 10 && scanCode <= 19)
        return digitRow[scanCode - 10];
    if (scanCode >= 24 && scanCode <= 33)
        return upperRow[scanCode - 24];
    if (scanCode >= 38 && scanCode <= 46)
        return middleRow[scanCode - 38];
    if (scanCode >= 52 && scanCode <= 58)
        return lowerRow[scanCode - 52];
    return 0;
}

} // namespace

int virtualKey(const QKeyEvent& event)
{
    // The keypad's arrows and digits report the same Qt keys; a shifted digit or a letter
    // of another layout has no key of its own in Qt's list, and is known by its place.
    if (const int code = virtualKey(event.key()))
        return code;
    return keyInPlace(event.nativeScanCode());
}

int modifierBits(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
         | (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace rt
