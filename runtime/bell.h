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

// libcanberra, the desktop's event-sound library, loaded when first wanted if it is
// installed: one context for the whole run, sounds played in-process and in the
// background. Null where the library is missing or makes no context.
std::unique_ptr<SoundTheme> loadCanberra();

// The bell: the theme's "bell" sound where it plays (many desktops keep the X bell
// silent), else the windowing system's bell. Returns at once either way, and whether
// the theme played.
bool ringBell(SoundTheme* theme, const std::function<void()>& systemBell);

} // namespace rt
