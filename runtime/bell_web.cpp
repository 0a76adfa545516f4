// The bell in the browser: a short tone through the page's own audio (Web Audio), which
// the browser plays on its own while the call returns at once.
#include "bell.h"

#include <emscripten.h>

#include <cstring>

namespace rt {

namespace {

// True when the tone was handed to the page's audio. The page counts its tones
// (globalThis.vendrilyBeeps) for the browser tests.
EM_JS(int, vendrily_page_tone, (), {
    try {
        const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
        if (!Context)
            return 0;
        const audio = globalThis.vendrilyAudio = globalThis.vendrilyAudio || new Context();
        const tone = audio.createOscillator();
        const gain = audio.createGain();
        tone.frequency.value = 800;
        gain.gain.setValueAtTime(0.2, audio.currentTime);
        gain.gain.exponentialRampToValueAtTime(0.001, audio.currentTime + 0.15);
        tone.connect(gain).connect(audio.destination);
        tone.start();
        tone.stop(audio.currentTime + 0.15);
        globalThis.vendrilyBeeps = (globalThis.vendrilyBeeps || 0) + 1;
        return 1;
    } catch (e) {
        return 0;
    }
});

class PageAudio : public SoundTheme {
public:
    bool play(const char* eventId) override { return std::strcmp(eventId, "bell") == 0 && vendrily_page_tone(); }
};

} // namespace

std::unique_ptr<SoundTheme> loadSoundTheme() { return std::make_unique<PageAudio>(); }

} // namespace rt
