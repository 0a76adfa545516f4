/*
 * Wraps the program's Qt services so the monkey can watch them. Each timer the program creates is
 * a WatchedTimer, which drives a kernel timer from the base class and mirrors its running and
 * disposed state for the counts. Tick handlers run inside a wrapper that raises ticking_ around
 * them and then calls ticked, which counts the tick, restarts lastTick_ and calls afterTick.
 * Questions, beeps and quits are counted and passed on to the base class, with asked and answered
 * called around each question.
 */
#include "real_clock_services.h"

#include <algorithm>

namespace monkey {

WatchedTimer::WatchedTimer(RealClockServices& services, std::function<void()> onTick)
    : services_(services)
{
    // Qualified, so the base class makes the kernel timer; the override would make another
    // WatchedTimer instead.
    kernel_ = services.QtServices::createTimer([this, &services, onTick = std::move(onTick)] {
        // The handler may let this timer go: its interval is read first.
        const int interval = interval_;
        ++services.ticking_;
        onTick();
        --services.ticking_;
        services.ticked(interval);
    });
}

void WatchedTimer::start(int intervalMs)
{
    // Passed on as given; no minimum is applied here, unlike the manual clock.
    interval_ = intervalMs;
    running_ = true;
    kernel_->start(intervalMs);
}

void WatchedTimer::stop()
{
    running_ = false;
    kernel_->stop();
}

void WatchedTimer::dispose()
{
    running_ = false;
    disposed_ = true;
    // The kernel timer frees itself; this object stays in timers_ until freeDisposed erases it.
    kernel_->dispose();
}

RealClockServices::RealClockServices(std::uint64_t seed, bool stingy)
    : seeds_(seed)
    , stinginess_(static_cast<std::mt19937::result_type>(seed))
    , stingy_(stingy)
{
    lastTick_.start();
    // Seeds the base generator once at the start, so draws before the program's first Randomize
    // also come from the run's seed.
    randomize();
}

RealClockServices::~RealClockServices() = default;

// The nth Randomize of a run takes the nth value of seeds_, so every run of one seed gets the same
// seeds.
void RealClockServices::randomize() { seed(static_cast<std::mt19937::result_type>(seeds_())); }

float RealClockServices::rnd()
{
    // In stingy mode, three draws in four on average are 0; the rest come from the base generator.
    if (stingy_ && stinginess_() % 4 != 0)
        return 0.0f;
    return QtServices::rnd();
}

int RealClockServices::msgBox(QWidget* owner, const rt::Text& prompt, int buttons, const rt::Text& title)
{
    // Still counted while asked, the modal box and answered run, so a tick under the box sees the
    // box as open.
    ++openBoxes_;
    if (asked)
        asked(owner, prompt, buttons, title);
    const int answer = QtServices::msgBox(owner, prompt, buttons, title);
    if (answered)
        answered(answer);
    --openBoxes_;
    return answer;
}

void RealClockServices::beep()
{
    ++beeps_;
    QtServices::beep();
}

rt::TimerBackend* RealClockServices::createTimer(std::function<void()> onTick)
{
    freeDisposed();
    timers_.push_back(std::make_unique<WatchedTimer>(*this, std::move(onTick)));
    return timers_.back().get();
}

void RealClockServices::quit()
{
    ++quits_;
    QtServices::quit();
}

void RealClockServices::ticked(int interval)
{
    ++ticks_;
    lastTick_.restart();
    if (afterTick)
        afterTick(interval);
}

void RealClockServices::freeDisposed()
{
    // Deferred while ticking_ is above zero; the erase happens at the next createTimer outside a
    // tick.
    if (ticking_ == 0)
        std::erase_if(timers_, [](const auto& timer) { return timer->disposed_; });
}

int RealClockServices::liveTimers() const
{
    return static_cast<int>(std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->disposed_; }));
}

int RealClockServices::runningTimers() const
{
    return static_cast<int>(std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->running_; }));
}

} // namespace monkey
