// The posted timer in the browser, which has no precise clock for timeouts: a 10 ms
// timeout fires about every 11.5 to 12 ms, which would slow a game by a sixth. Each timer
// therefore keeps its own schedule from when it was started, and each time the browser
// wakes it, it delivers the ticks that the time since then owes, one call of the handler
// per tick, never one longer step; a hundred ticks a second for a 10 ms timer. Only after
// a real stall (a page in a hidden tab is hardly woken at all) does it let the owed ticks
// go, as the kernel's timerfd does on Linux.
#include "posted_timer.h"

#include <emscripten.h>

#include <algorithm>

namespace rt {

namespace {

// Owed ticks beyond a quarter of a second are a stall, not a late timeout: dropped.
constexpr std::chrono::milliseconds LongestCatchUp{250};

// The page counts the ticks of each interval (globalThis.vendrilyTicks), so that the
// ticks a second can be measured in the browser itself.
EM_JS(void, vendrily_count_tick, (int intervalMs), {
    const ticks = globalThis.vendrilyTicks = globalThis.vendrilyTicks || {};
    ticks[intervalMs] = (ticks[intervalMs] || 0) + 1;
});

} // namespace

void preparePostedTimers() {}

std::int64_t ticksDue(PostedTimer::Schedule& schedule)
{
    const std::int64_t owed = (std::chrono::steady_clock::now() - schedule.started) / schedule.interval;
    const std::int64_t longest = std::max<std::int64_t>(1, LongestCatchUp / schedule.interval);
    schedule.delivered = std::max(schedule.delivered, owed - longest);
    return owed;
}

void tickDelivered(const PostedTimer::Schedule& schedule)
{
    vendrily_count_tick(static_cast<int>(schedule.interval.count()));
}

} // namespace rt
