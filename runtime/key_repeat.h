#pragma once

namespace rt {

// A held key must give one release, when it is let go. The X server's auto-repeat
// otherwise sends a release and a press every few tens of milliseconds while a key is
// held, and a release whose press has not arrived yet looks real. On X this asks the
// server for detectable auto-repeat (XKB): repeats come as presses alone, and the one
// release is the real one. Elsewhere it does nothing. No caller needs the answer: where
// the server refuses, the window still drops the releases Qt marks as repeats.
void holdKeysWithoutRepeatedReleases();

} // namespace rt
