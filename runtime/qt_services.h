#pragma once

#include "services.h"

#include <random>

namespace rt {

// The real services: clock-seeded generator, Qt message box, kernel timers.
class QtServices : public Services {
public:
    QtServices();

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
};

// Turns the prompt's carriage returns into line breaks.
Text promptLines(const Text& prompt);

} // namespace rt
