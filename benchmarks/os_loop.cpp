// The floor for a 10 ms period on this machine: a plain loop that sleeps to the next
// absolute deadline and notes when it woke, for the given number of seconds. Deadlines
// missed while the machine stalled are folded into one wake-up, as a timerfd folds
// its expirations, so both count the same way.
//
//   bench_os_loop SECONDS [PERIOD_MS]
//
// Prints one wake-up time a line, in nanoseconds of CLOCK_MONOTONIC.
//
// On Windows it sleeps for the time left to the deadline, with the system's clock at a
// millisecond (Windows sleeps in ticks of 15.6 ms unless a program asks for finer ones).
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <mmsystem.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

long long toNs(const timespec& t) { return t.tv_sec * 1'000'000'000LL + t.tv_nsec; }

[[maybe_unused]] timespec fromNs(long long ns) { return {static_cast<time_t>(ns / 1'000'000'000LL), static_cast<long>(ns % 1'000'000'000LL)}; }

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: bench_os_loop SECONDS [PERIOD_MS]\n", stderr);
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    const long long period = (argc > 2 ? std::atoll(argv[2]) : 10) * 1'000'000LL;
    std::vector<long long> wakes;
    wakes.reserve(static_cast<std::size_t>(seconds * 1e9 / static_cast<double>(period)) + 16);

    timespec now{};
#ifdef _WIN32
    timeBeginPeriod(1);
#endif
    clock_gettime(CLOCK_MONOTONIC, &now);
    const long long end = toNs(now) + static_cast<long long>(seconds * 1e9);
    long long next = toNs(now) + period;
    while (next < end) {
#ifdef _WIN32
        for (clock_gettime(CLOCK_MONOTONIC, &now); toNs(now) < next; clock_gettime(CLOCK_MONOTONIC, &now))
            Sleep(static_cast<DWORD>((next - toNs(now) + 999'999) / 1'000'000));
#else
        const timespec deadline = fromNs(next);
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) != 0) {
        }
#endif
        clock_gettime(CLOCK_MONOTONIC, &now);
        const long long woke = toNs(now);
        wakes.push_back(woke);
        next += period;
        while (next <= woke)
            next += period;
    }
    for (long long t : wakes)
        std::printf("%lld\n", t);
    return 0;
}
