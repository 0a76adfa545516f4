#include "key_repeat.h"

namespace rt {

// Windows sends one key-up, when a held key is let go; its repeats are further key-downs,
// which Qt hands on as a release and a press both marked as repeats, and the windows
// pass over repeats. There is nothing to ask of the system.
void holdKeysWithoutRepeatedReleases() {}

} // namespace rt
