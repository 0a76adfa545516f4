#pragma once

#include "services.h"

#include <memory>
#include <random>

namespace rt {

class SoundTheme;

// The real services: clock-seeded generator, the question box, the desktop's bell,
// the system's timers.
class QtServices : public Services {
public:
    QtServices();
    ~QtServices() override;

    void randomize() override;
    float rnd() override;
    int msgBox(QWidget* owner, const Text& prompt, int buttons, const Text& title) override;
    void beep() override;
    TimerBackend* createTimer(std::function<void()> onTick) override;
    void quit() override;

protected:
    // Reseeds the generator with a seed of the caller's: a test replays a run's draws.
    void seed(std::mt19937::result_type value) { generator_.seed(value); }

private:
    std::mt19937 generator_;
    std::unique_ptr<SoundTheme> theme_;
    bool themeLoaded_ = false;
};

} // namespace rt
