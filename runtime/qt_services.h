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

private:
    std::mt19937 generator_;
};

} // namespace rt
