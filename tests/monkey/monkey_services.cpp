/*
 * Implements the manual clock's services. Timers made through createTimer are owned here and tick
 * only inside advance, which fires due ticks one at a time, in time order, while moving now_
 * forward. Random draws come from a generator seeded by the constructor, with a stingy mode that
 * mostly returns zero. Message boxes go to the answer callback while openBoxes_ counts them.
 * Disposed timers are freed later, at the next advance or createTimer, and never while a tick
 * handler runs.
 */
#include "monkey_services.h"

#include "runtime/types.h"

#include <algorithm>

namespace monkey {

ManualTimer::ManualTimer(ManualClockServices& services, std::function<void()> onTick)
    : services_(services)
    , onTick_(std::move(onTick))
{
}

void ManualTimer::start(int intervalMs)
{
    // An interval below 1 becomes 1, so advance always moves due_ forward and cannot fire one
    // timer forever at one instant.
    interval_ = std::max(intervalMs, 1);
    // Starting reschedules from the current time: started at now 500 with 100, the timer is first
    // due at 600.
    due_ = services_.now_ + interval_;
    running_ = true;
}

void ManualTimer::stop() { running_ = false; }

void ManualTimer::dispose()
{
    running_ = false;
    disposed_ = true;
}

ManualClockServices::ManualClockServices(std::uint64_t seed, bool stingy)
    : draws_(seed)
    , stingy_(stingy)
{
}

ManualClockServices::~ManualClockServices() = default;

void ManualClockServices::advance(long long ms)
{
    // Example: at now 0, timer A (interval 200) and timer B (interval 300) with advance(500) fire
    // A at 200, B at 300, then A at 400. Each timer is rescheduled before its handler runs, so a
    // restart inside the handler replaces that schedule.
    const long long end = now_ + ms;
    for (;;) {
        // A tick may create or let go of timers: look them up afresh every time.
        ManualTimer* next = nullptr;
        for (const auto& timer : timers_)
            if (timer->running_ && timer->due_ <= end && (!next || timer->due_ < next->due_))
                next = timer.get();
        if (!next)
            break;
        now_ = std::max(now_, next->due_);
        next->due_ += next->interval_;
        // Read before the handler, which may restart the timer with another interval, so afterTick
        // gets the interval of the tick that ran.
        const int interval = next->interval_;
        ++ticks_;
        // While ticking_ is above zero, freeDisposed erases nothing, not even the timer whose
        // handler is running.
        ++ticking_;
        next->onTick_();
        --ticking_;
        if (afterTick)
            afterTick(interval);
    }
    // Without this, a call with no due tick would leave the clock where it was.
    now_ = std::max(now_, end);
    freeDisposed();
}

void ManualClockServices::freeDisposed()
{
    if (ticking_ == 0)
        std::erase_if(timers_, [](const auto& timer) { return timer->disposed_; });
}

int ManualClockServices::liveTimers() const
{
    return static_cast<int>(std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->disposed_; }));
}

int ManualClockServices::runningTimers() const
{
    return static_cast<int>(std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->running_; }));
}

void ManualClockServices::randomize() {}

float ManualClockServices::rnd()
{
    // Now and then the two ends of the range, where floor(r * n) could slip out of 0 .. n - 1.
    const std::uint64_t bits = draws_();
    // In stingy mode, any draw whose two low bits are not both zero (three in four) gives 0.
    if (stingy_ && (bits & 3) != 0)
        return 0.0f;
    // Low five bits 0 give 0, and 1 gives the largest float below 1. Otherwise the top 24 bits are
    // scaled into [0, 1): 8388608 gives 0.5.
    switch (bits & 31) {
    case 0: return 0.0f;
    case 1: return 1.0f - 1.0f / 16777216.0f;
    default: return static_cast<float>(bits >> 40) * (1.0f / 16777216.0f);
    }
}

int ManualClockServices::msgBox(QWidget* owner, const QString& prompt, int buttons, const QString& title)
{
    ++openBoxes_;
    // With no callback set, every box answers rt::No.
    const int result = answer ? answer(owner, prompt, buttons, title) : rt::No;
    --openBoxes_;
    return result;
}

void ManualClockServices::beep() { ++beeps_; }

rt::TimerBackend* ManualClockServices::createTimer(std::function<void()> onTick)
{
    // The returned pointer stays owned by timers_ until the timer is disposed and a later
    // freeDisposed erases it.
    freeDisposed();
    timers_.push_back(std::make_unique<ManualTimer>(*this, std::move(onTick)));
    return timers_.back().get();
}

void ManualClockServices::quit() { ++quits_; }

} // namespace monkey
