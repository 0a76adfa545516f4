// The periodic timer in the browser, which has neither a timerfd nor a precise clock for
// timeouts: Qt's timer runs on the page's timeouts, and a 10 ms timeout fires about every
// 11.5 to 12 ms, which would slow a game by a sixth. Each timer therefore keeps its own
// schedule from when it was started, and each time the browser wakes it, it delivers the
// ticks that the time since then owes, one call of the handler per tick, never one longer
// step; a hundred ticks a second for a 10 ms timer. Only after a real stall (a page in a
// hidden tab is hardly woken at all) does it let the owed ticks go, as the timerfd does.
//
// As on Windows, the timer only posts each wake-up and the ticks run from the event queue,
// which the question box's nested event loop keeps delivering: the timer ticks on while a
// handler of its own waits in the box.
#include "kernel_timer.h"

#include <QTimer>

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace rt {

namespace {

using Clock = std::chrono::steady_clock;

// Owed ticks beyond a quarter of a second are a stall, not a late timeout: dropped.
constexpr std::chrono::milliseconds LongestCatchUp{250};

class TickTimer : public QTimer {
public:
    using QTimer::QTimer;
    // Counts starts and stops: a wake-up posted before the latest one is dropped, so
    // that stopping leaves no tick behind and starting again waits a whole interval.
    std::uint64_t generation = 0;
    // A wake-up is waiting in the queue: more of them would owe nothing more.
    bool posted = false;
    Clock::time_point started;
    std::int64_t delivered = 0;
};

TickTimer* tickTimer(QTimer* timer) { return static_cast<TickTimer*>(timer); }

// The page counts the ticks of each interval (globalThis.vendrilyTicks), so that the
// ticks a second can be measured in the browser itself.
EM_JS(void, vendrily_count_tick, (int intervalMs), {
    const ticks = globalThis.vendrilyTicks = globalThis.vendrilyTicks || {};
    ticks[intervalMs] = (ticks[intervalMs] || 0) + 1;
});

} // namespace

KernelTimer::KernelTimer(std::function<void()> onTick)
    : onTick_(std::move(onTick))
{
    auto* timer = new TickTimer(this);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, [this, timer] {
        if (timer->posted)
            return;
        timer->posted = true;
        QMetaObject::invokeMethod(
            this,
            [this, timer, generation = timer->generation] {
                if (generation != timer->generation)
                    return;
                timer->posted = false;
                const Clock::duration interval = std::chrono::milliseconds(timer->interval());
                const std::int64_t owed = (Clock::now() - timer->started) / interval;
                const std::int64_t longest = std::max<std::int64_t>(1, LongestCatchUp / interval);
                timer->delivered = std::max(timer->delivered, owed - longest);
                // A tick may stop or restart its own timer, or wait in a question box
                // while later wake-ups deliver the ticks owed meanwhile.
                while (running_ && generation == timer->generation && timer->delivered < owed) {
                    ++timer->delivered;
                    expired();
                }
            },
            Qt::QueuedConnection);
    });
    fallback_ = timer;
}

KernelTimer::~KernelTimer() = default;

bool KernelTimer::onKernelTimer() const { return true; }

void KernelTimer::start(int intervalMs)
{
    running_ = true;
    TickTimer* timer = tickTimer(fallback_);
    ++timer->generation;
    timer->posted = false;
    timer->started = Clock::now();
    timer->delivered = 0;
    timer->start(intervalMs);
}

void KernelTimer::stop()
{
    running_ = false;
    TickTimer* timer = tickTimer(fallback_);
    ++timer->generation;
    timer->posted = false;
    timer->stop();
}

void KernelTimer::dispose()
{
    // The tick that is running now may be the one that let the timer go: keep its
    // function alive until the object itself goes.
    stop();
    deleteLater();
}

void KernelTimer::expired()
{
    vendrily_count_tick(fallback_->interval());
    if (onTick_)
        onTick_();
}

} // namespace rt
