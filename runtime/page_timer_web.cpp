// The periodic timer in the browser, which has neither a timerfd nor a precise clock for
// timeouts: a 10 ms timeout fires about every 11.5 to 12 ms, which would slow a game by a
// sixth. Each timer therefore keeps its own schedule from when it was started, and each
// time the browser wakes it, it delivers the ticks that the time since then owes, one call
// of the handler per tick, never one longer step; a hundred ticks a second for a 10 ms
// timer. Only after a real stall (a page in a hidden tab is hardly woken at all) does it
// let the owed ticks go, as the timerfd does.
//
// All the page's timers share one timeout of the browser, set for the earliest tick owed,
// and each wake-up delivers what every timer owes, in the order they were started: the
// egg game's two 10 ms timers wake the page once a period, not twice, and no event of
// Qt's comes between a wake-up and its ticks. The ticks run from the browser's timeout
// itself, outside Qt's timers, which deliver nothing to a timer whose handler has not
// returned: a tick whose handler waits in the question box (its stack set aside by
// asyncify) does not hold up the ticks after it, so a timer ticks on while a handler of
// its own waits, as on Linux. The next timeout is set before a wake-up's ticks run, for
// the same reason.
#include "system_timer.h"

#include <QObject>

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace rt {

namespace {

// The browser's periodic timer: a schedule among the page's timers (below).
class PageTimer : public QObject, public TimerBackend {
public:
    explicit PageTimer(std::function<void()> onTick);
    ~PageTimer() override;

    void start(int intervalMs) override;
    void stop() override;
    void dispose() override;

private:
    void expired();

    std::function<void()> onTick_;
};


using Clock = std::chrono::steady_clock;

// Owed ticks beyond a quarter of a second are a stall, not a late timeout: dropped.
constexpr std::chrono::milliseconds LongestCatchUp{250};

// The page counts the ticks of each interval, for measuring the ticks a second in the
// browser itself, and the ticks let go after stalls: globalThis.vendrilyTicks[interval]
// and globalThis.vendrilyDroppedTicks[interval] read the counts from the program's
// memory, so that a tick costs no call out of it.
struct TickCount {
    std::int32_t interval;
    std::uint32_t ticks;
    std::uint32_t dropped;
};
constexpr int CountedIntervals = 8;
TickCount tickCounts[CountedIntervals] = {};

EM_JS(void, vendrily_share_tick_count, (int intervalMs, std::uint32_t* ticks, std::uint32_t* dropped), {
    const share = (name, count) => {
        const counts = globalThis[name] = globalThis[name] || {};
        Object.defineProperty(counts, intervalMs, { enumerable: true, configurable: true,
                                                    get: () => HEAPU32[count >> 2] });
    };
    share('vendrilyTicks', ticks);
    share('vendrilyDroppedTicks', dropped);
});

TickCount* tickCount(int intervalMs)
{
    for (TickCount& count : tickCounts) {
        if (count.interval == intervalMs)
            return &count;
        if (count.interval == 0) {
            count.interval = intervalMs;
            vendrily_share_tick_count(intervalMs, &count.ticks, &count.dropped);
            return &count;
        }
    }
    static TickCount uncounted = {};
    return &uncounted;
}

struct Schedule {
    const PageTimer* timer;
    // Each start is a new schedule: a wake-up that started before it delivers nothing
    // more of the old one.
    std::uint64_t start;
    Clock::time_point started;
    Clock::duration interval;
    std::int64_t delivered;
    TickCount* counted;
    std::function<void()> tick;

    Clock::time_point nextTick() const { return started + (delivered + 1) * interval; }
};

class Scheduler {
public:
    static Scheduler& instance()
    {
        static Scheduler scheduler;
        return scheduler;
    }

    void start(const PageTimer* timer, int intervalMs, std::function<void()> tick)
    {
        stop(timer);
        schedules_.push_back({timer, ++starts_, origin(), std::chrono::milliseconds(intervalMs), 0,
                              tickCount(intervalMs), std::move(tick)});
        arm();
    }

    void stop(const PageTimer* timer)
    {
        std::erase_if(schedules_, [timer](const Schedule& s) { return s.timer == timer; });
        arm();
    }

private:
    // Timers started within a millisecond of each other (a window's, started as it loads)
    // count their periods from one moment, so that those of a period fall due together
    // and one wake-up serves them all: apart by a few microseconds, the second would be
    // due just after the wake-up of the first and wake the page again.
    Clock::time_point origin()
    {
        const Clock::time_point now = Clock::now();
        if (now - lastOrigin_ > std::chrono::milliseconds(1))
            lastOrigin_ = now;
        return lastOrigin_;
    }

    Schedule* find(const PageTimer* timer, std::uint64_t start)
    {
        auto found = std::find_if(schedules_.begin(), schedules_.end(),
                                  [&](const Schedule& s) { return s.timer == timer && s.start == start; });
        return found == schedules_.end() ? nullptr : &*found;
    }

    // Sets the browser's timeout for the earliest tick owed, unless one is set for then or
    // earlier already.
    void arm()
    {
        Clock::time_point next = Clock::time_point::max();
        for (const Schedule& s : schedules_)
            next = std::min(next, s.nextTick());
        arm(next);
    }

    void arm(Clock::time_point next)
    {
        if (timeout_ && (schedules_.empty() || armedFor_ > next)) {
            emscripten_clear_timeout(timeout_);
            timeout_ = 0;
        }
        if (timeout_ || schedules_.empty())
            return;
        // The browser takes a timeout in whole milliseconds, cutting off the fraction: a
        // wait rounded up never wakes the page before the tick is due, for nothing.
        const double waitMs = std::ceil(std::chrono::duration<double, std::milli>(next - Clock::now()).count());
        armedFor_ = next;
        timeout_ = emscripten_set_timeout(&Scheduler::woken, std::max(0.0, waitMs), this);
    }

    static void woken(void* self) { static_cast<Scheduler*>(self)->deliver(); }

    void deliver()
    {
        timeout_ = 0;
        const Clock::time_point now = Clock::now();
        struct Due {
            const PageTimer* timer;
            std::uint64_t start;
            std::int64_t owed;
        };
        std::vector<Due> due;
        Clock::time_point next = Clock::time_point::max();
        for (Schedule& s : schedules_) {
            const std::int64_t owed = (now - s.started) / s.interval;
            const std::int64_t longest = std::max<std::int64_t>(1, LongestCatchUp / s.interval);
            if (owed - longest > s.delivered) {
                s.counted->dropped += static_cast<std::uint32_t>(owed - longest - s.delivered);
                s.delivered = owed - longest;
            }
            due.push_back({s.timer, s.start, owed});
            next = std::min(next, s.started + (std::max(s.delivered, owed) + 1) * s.interval);
        }
        // The next wake-up is set before these ticks run: one of them may wait in the
        // question box for a long time.
        arm(next);
        // A tick may stop or restart any timer, its own too, or wait in a question box
        // while later wake-ups deliver the ticks owed meanwhile.
        for (const Due& d : due) {
            for (Schedule* s = find(d.timer, d.start); s && s->delivered < d.owed; s = find(d.timer, d.start)) {
                ++s->delivered;
                ++s->counted->ticks;
                const std::function<void()> tick = s->tick;
                tick();
            }
        }
        arm();
    }

    std::vector<Schedule> schedules_;
    std::uint64_t starts_ = 0;
    long timeout_ = 0;
    Clock::time_point armedFor_;
    Clock::time_point lastOrigin_;
};

} // namespace

PageTimer::PageTimer(std::function<void()> onTick)
    : onTick_(std::move(onTick))
{
}

PageTimer::~PageTimer() { Scheduler::instance().stop(this); }

void PageTimer::start(int intervalMs)
{
    Scheduler::instance().start(this, std::max(1, intervalMs), [this] { expired(); });
}

void PageTimer::stop()
{
    Scheduler::instance().stop(this);
}

void PageTimer::dispose()
{
    // The tick that is running now may be the one that let the timer go: keep its
    // function alive until the object itself goes.
    stop();
    deleteLater();
}

void PageTimer::expired()
{
    if (onTick_)
        onTick_();
}

TimerBackend* createSystemTimer(std::function<void()> onTick) { return new PageTimer(std::move(onTick)); }

} // namespace rt
