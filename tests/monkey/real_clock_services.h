#pragma once

#include "watched.h"

#include "runtime/qt_services.h"

#include <QElapsedTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace monkey {

class RealClockServices;

// A kernel timer of the real services, counted and watched.
class WatchedTimer : public rt::TimerBackend {
public:
    WatchedTimer(RealClockServices& services, std::function<void()> onTick);
    void start(int intervalMs) override;
    void stop() override;
    void dispose() override;

private:
    friend class RealClockServices;
    RealClockServices& services_;
    rt::TimerBackend* kernel_; // frees itself once disposed
    int interval_ = 0;
    bool running_ = false;
    bool disposed_ = false;
};

// The program's own services (kernel timers at their real intervals, the real question
// box, the beep, the real generator) with what the checker needs to watch them. The
// generator is seeded from the run's seed at every Randomize, so that a run's draws
// come again; a stingy run draws mostly zeros, as the headless monkey's does, so that a
// quick stop loses and the slot machine's money runs out.
class RealClockServices : public rt::QtServices, public Watched {
public:
    RealClockServices(std::uint64_t seed, bool stingy);
    ~RealClockServices() override;

    // Runs as a question opens, before its box shows, and as it is answered.
    std::function<void(QWidget* owner, const QString& prompt, int buttons, const QString& title)> asked;
    std::function<void(int answer)> answered;
    // Runs after every tick handler, with the timer's interval.
    std::function<void(int intervalMs)> afterTick;

    int openBoxes() const override { return openBoxes_; }
    int beeps() const override { return beeps_; }
    int quits() const override { return quits_; }
    int liveTimers() const override;
    int runningTimers() const override;
    long long ticks() const { return ticks_; }
    // Milliseconds since the last tick, or since the services were made.
    long long sinceTick() const { return lastTick_.elapsed(); }

    void randomize() override;
    float rnd() override;
    int msgBox(QWidget* owner, const rt::Text& prompt, int buttons, const rt::Text& title) override;
    void beep() override;
    rt::TimerBackend* createTimer(std::function<void()> onTick) override;
    void quit() override;

private:
    friend class WatchedTimer;
    void ticked(int interval);
    // Frees let-go timers, but never while a tick runs: it may be the let-go timer's own.
    void freeDisposed();

    std::vector<std::unique_ptr<WatchedTimer>> timers_;
    std::mt19937_64 seeds_;
    std::mt19937 stinginess_;
    bool stingy_;
    QElapsedTimer lastTick_;
    long long ticks_ = 0;
    int ticking_ = 0;
    int openBoxes_ = 0;
    int beeps_ = 0;
    int quits_ = 0;
};

} // namespace monkey
