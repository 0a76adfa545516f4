#pragma once

#include <functional>
#include <memory>

namespace rt {

// Event sounds of the desktop's sound theme.
class SoundTheme {
public:
    virtual ~SoundTheme() = default;
    // Starts the theme's sound for `eventId` and returns at once; false where it cannot.
    virtual bool play(const char* eventId) = 0;
};

// The desktop's event sounds, loaded when first wanted; the platform's own, chosen by the
// build. On Linux, libcanberra, the desktop's event-sound library, if it is installed
// (bell_linux.cpp): one context for the whole run, sounds played in-process and in the
// background; null where the library is missing or makes no context. On Windows, the
// system's sound scheme (bell_windows.cpp); in the browser, a tone through the page's
// audio (bell_web.cpp).
std::unique_ptr<SoundTheme> loadSoundTheme();

// The bell: the theme's "bell" sound where it plays (many desktops keep the X bell
// silent), else the windowing system's bell. Returns at once either way, and whether
// the theme played.
inline bool ringBell(SoundTheme* theme, const std::function<void()>& systemBell)
{
    if (theme && theme->play("bell"))
        return true;
    systemBell();
    return false;
}

} // namespace rt
