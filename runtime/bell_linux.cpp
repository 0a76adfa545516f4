#include "bell.h"

#include <dlfcn.h>

#include <cstdint>

namespace rt {

namespace {

// The little of libcanberra's interface that the bell uses; the library is opened at
// run time, so that the program runs without it.
struct ca_context;
using CreateFn = int (*)(ca_context**);
using DestroyFn = int (*)(ca_context*);
using ChangePropsFn = int (*)(ca_context*, ...);
using PlayFn = int (*)(ca_context*, std::uint32_t, ...);

class Canberra : public SoundTheme {
public:
    Canberra(void* library, DestroyFn destroy, PlayFn play, ca_context* context)
        : library_(library)
        , destroy_(destroy)
        , play_(play)
        , context_(context)
    {
    }
    ~Canberra() override
    {
        destroy_(context_);
        dlclose(library_);
    }
    Canberra(const Canberra&) = delete;
    Canberra& operator=(const Canberra&) = delete;

    bool play(const char* eventId) override
    {
        return play_(context_, 0, "event.id", eventId, "event.description", "Vendrily", nullptr) == 0;
    }

private:
    void* library_;
    DestroyFn destroy_;
    PlayFn play_;
    ca_context* context_;
};

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The bell is worth a try and has the windowing system's to fall back on, so why the
// sound library could not play is nothing to tell the player. Its ALSA backend reports
// every step of a failed attempt on standard error, though: eight lines at the first
// bell on a machine without a sound card. ALSA takes one error handler for the whole
// process, and the backend shares this process's libasound, so a handler that says
// nothing, set here before the library first plays, keeps the terminal quiet.
void silenceAlsa()
{
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetErrorHandlerFn = int (*)(ErrorHandler);
    // Kept loaded, as the library that holds the handler must be.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!alsa)
        return;
    if (const auto set = reinterpret_cast<SetErrorHandlerFn>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&ignoreAlsaError);
    dlclose(alsa);
}

} // namespace

std::unique_ptr<SoundTheme> loadSoundTheme()
{
    // Once opened, the library stays for the whole run: its sound system keeps state of
    // its own for the process, which unloading would leak (a theme that cannot play is
    // let go at the first bell).
    void* library = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library)
        return nullptr;
    const auto create = reinterpret_cast<CreateFn>(dlsym(library, "ca_context_create"));
    const auto destroy = reinterpret_cast<DestroyFn>(dlsym(library, "ca_context_destroy"));
    const auto changeProps = reinterpret_cast<ChangePropsFn>(dlsym(library, "ca_context_change_props"));
    const auto play = reinterpret_cast<PlayFn>(dlsym(library, "ca_context_play"));
    silenceAlsa();
    ca_context* context = nullptr;
    if (!create || !destroy || !changeProps || !play || create(&context) != 0 || !context) {
        dlclose(library);
        return nullptr;
    }
    changeProps(context, "application.name", "Vendrily", "application.id", "sk.vendrily.Vendrily", nullptr);
    return std::make_unique<Canberra>(library, destroy, play, context);
}

} // namespace rt
