#pragma once

#include "types.h"

#include <functional>

class QWidget;

namespace rt {

// One periodic timer. Starting it schedules the first tick one interval later;
// stopping it guarantees no further tick.
class TimerBackend {
public:
    virtual ~TimerBackend() = default;
    // intervalMs > 0: rt::Timer never starts a timer that would not tick.
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    // Stops the timer and frees it once the current event is over, so that a
    // timer may be let go from inside its own tick.
    virtual void dispose() = 0;
};

// Everything the program cannot predict: tests replace it with a scripted fake.
class Services {
public:
    virtual ~Services() = default;

    virtual void randomize() = 0;
    // 0 <= r < 1, so that floor(r * n) always lies in 0 .. n - 1.
    virtual float rnd() = 0;
    // Modal; returns Yes or No.
    virtual int msgBox(QWidget* owner, const Text& prompt, int buttons, const Text& title) = 0;
    virtual void beep() = 0;
    virtual TimerBackend* createTimer(std::function<void()> onTick) = 0;
    // The program ends: leave the event loop.
    virtual void quit() = 0;
};

} // namespace rt
