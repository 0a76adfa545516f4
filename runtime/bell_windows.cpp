// The bell on Windows: the sound scheme's default beep, the sound Windows itself plays
// for a message box. Windows always has its sound scheme, so no library is looked for.
#include "bell.h"

#include <windows.h>

#include <cstring>

namespace rt {

namespace {

class SoundScheme : public SoundTheme {
public:
    bool play(const char* eventId) override
    {
        // MessageBeep hands the sound to the system and returns at once.
        return std::strcmp(eventId, "bell") == 0 && MessageBeep(MB_OK);
    }
};

} // namespace

std::unique_ptr<SoundTheme> loadSoundTheme() { return std::make_unique<SoundScheme>(); }

} // namespace rt
