/*
 * Test doubles for the runtime's services. FakeServices owns every FakeTimer it creates, and
 * advance moves the fake clock, firing due timers in time order. stop and dispose only clear
 * flags, so the timer objects stay owned until the services go. Random draws come first from the
 * scripted queue, and every message box is recorded before it is answered.
 */
#include "fake_services.h"

#include "runtime/question_box.h"

#include <limits>

namespace testing_support {

FakeTimer::FakeTimer(FakeServices& services, std::function<void()> onTick)
    : services_(services)
    , onTick_(std::move(onTick))
{
}

void FakeTimer::start(int intervalMs)
{
    interval_ = intervalMs;
    // Due one interval after the current fake time; for example, start(100) at now 250 falls due
    // at 350.
    due_ = services_.now_ + intervalMs;
    running_ = true;
}

void FakeTimer::stop() { running_ = false; }

void FakeTimer::dispose()
{
    running_ = false;
    disposed_ = true;
}

FakeServices::FakeServices() = default;
FakeServices::~FakeServices() = default;

void FakeServices::advance(long long ms)
{
    const long long end = now_ + ms;
    for (;;) {
        // Timers may be created or disposed by a tick, so look them up afresh each time.
        FakeTimer* next = nullptr;
        for (const auto& timer : timers_)
            if (timer->running_ && timer->due_ <= end && (!next || timer->due_ < next->due_))
                next = timer.get();
        if (!next)
            break;
        // The clock jumps to the tick's time before the callback runs, so the callback sees that
        // time in now(); a timer due at 350 with interval 100, advanced 250 from 200, ticks at 350
        // and at 450.
        now_ = std::max(now_, next->due_);
        next->due_ += next->interval_;
        next->onTick_();
    }
    now_ = std::max(now_, end);
}

int FakeServices::runningTimers() const
{
    int n = 0;
    for (const auto& timer : timers_)
        n += timer->running_ ? 1 : 0;
    return n;
}

int FakeServices::liveTimers() const
{
    int n = 0;
    for (const auto& timer : timers_)
        n += timer->disposed_ ? 0 : 1;
    return n;
}

void FakeServices::randomize() { ++randomizeCount; }

float FakeServices::rnd()
{
    ++drawCount;
    if (!draws.empty()) {
        const float r = draws.front();
        draws.pop_front();
        return r;
    }
    // The top 24 of mt19937's 32 bits are divided by 2^24, giving a value in [0, 1).
    return static_cast<float>(fallback_() >> 8) / static_cast<float>(1 << 24);
}

int FakeServices::msgBox(QWidget* owner, const QString& prompt, int buttons, const QString& title)
{
    questions.push_back({prompt, buttons, title});
    if (realQuestionBox)
        return rt::ask(owner, prompt, buttons, title);
    return answer ? answer(questions.back()) : rt::No;
}

void FakeServices::beep() { ++beeps; }

rt::TimerBackend* FakeServices::createTimer(std::function<void()> onTick)
{
    // The returned pointer stays valid until the FakeServices is destroyed, even after dispose.
    timers_.push_back(std::make_unique<FakeTimer>(*this, std::move(onTick)));
    return timers_.back().get();
}

void FakeServices::quit() { ++quits; }

} // namespace testing_support
