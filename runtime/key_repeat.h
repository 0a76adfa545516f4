#pragma once

#include <optional>

namespace rt {

// A held key must give one release, when it is let go. The X server's auto-repeat
// otherwise sends a release and a press every few tens of milliseconds while a key is
// held, and a release whose press has not arrived yet looks real. On X this asks the
// server for detectable auto-repeat (XKB): repeats come as presses alone, and the one
// release is the real one. Elsewhere it does nothing. No caller needs the answer: where
// the server refuses, the window still drops the releases Qt marks as repeats.
void holdKeysWithoutRepeatedReleases();

// How a held key repeats: the wait before the first repeat, then the time between two.
struct KeyRepeat {
    int delayMs = 0;
    int intervalMs = 0;
};

// The desktop's own key repeat, where the program can read it: X's keyboard (XKB),
// Windows' keyboard settings. None on Wayland, whose compositor tells only Qt's keyboard
// handling, nor in the browser, which keeps it to itself.
std::optional<KeyRepeat> desktopKeyRepeat();

// The pace of a held key here: the desktop's (desktopKeyRepeat), else Qt's repeat rate
// after half a second, the usual delay.
KeyRepeat keyRepeat();

} // namespace rt
