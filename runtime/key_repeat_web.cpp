#include "key_repeat.h"

namespace rt {

// The browser sends one keyup, when a held key is let go; its repeats are further
// keydowns, which Qt hands on as presses marked as repeats. There is nothing to ask; and
// it keeps the pace of its repeats to itself.
void holdKeysWithoutRepeatedReleases() {}

std::optional<KeyRepeat> desktopKeyRepeat() { return std::nullopt; }

} // namespace rt
