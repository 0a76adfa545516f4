#pragma once

#include "runtime/services.h"
#include "watched.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace monkey {

class ManualClockServices;

// A timer on the manual clock.
class ManualTimer : public rt::TimerBackend {
public:
    ManualTimer(ManualClockServices& services, std::function<void()> onTick);
    void start(int intervalMs) override;
    void stop() override;
    void dispose() override;

private:
    friend class ManualClockServices;
    ManualClockServices& services_;
    std::function<void()> onTick_;
    int interval_ = 0;
    long long due_ = 0;
    bool running_ = false;
    bool disposed_ = false;
};

// Services for a long seeded run: random draws from the seed, message boxes answered
// by a callback, and a clock that moves only when told. Unlike the tests' fake, it frees
// the timers the program lets go, so that a soak measures the program and not the fake.
class ManualClockServices : public rt::Services, public Watched {
public:
    // A stingy source draws mostly zeros: reels drawn at 0 lose when stopped at once, so
    // that money runs out and the slot machine asks its question.
    explicit ManualClockServices(std::uint64_t seed, bool stingy = false);
    ~ManualClockServices() override;

    // Answers a message box; may let time pass first, as ticks go on under a real box.
    std::function<int(QWidget* owner, const QString& prompt, int buttons, const QString& title)> answer;
    // Runs after every tick handler, with the timer's interval.
    std::function<void(int intervalMs)> afterTick;

    // Lets `ms` milliseconds pass, firing every tick that falls due, in time order.
    void advance(long long ms);
    long long now() const { return now_; }
    int liveTimers() const override;
    int runningTimers() const override;
    int openBoxes() const override { return openBoxes_; }
    long long ticks() const { return ticks_; }
    int beeps() const override { return beeps_; }
    int quits() const override { return quits_; }

    void randomize() override;
    float rnd() override;
    int msgBox(QWidget* owner, const QString& prompt, int buttons, const QString& title) override;
    void beep() override;
    rt::TimerBackend* createTimer(std::function<void()> onTick) override;
    void quit() override;

private:
    friend class ManualTimer;
    // Frees disposed timers, but never while a tick runs: the tick may be the disposed
    // timer's own.
    void freeDisposed();

    std::vector<std::unique_ptr<ManualTimer>> timers_;
    std::mt19937_64 draws_;
    bool stingy_;
    long long now_ = 0;
    long long ticks_ = 0;
    int ticking_ = 0;
    int openBoxes_ = 0;
    int beeps_ = 0;
    int quits_ = 0;
};

} // namespace monkey
