// vendrily-monkey: a seeded player for the whole program, headless.
//
//   vendrily-monkey --seed 7 --events 20000      a run; a violation prints how to replay it
//   vendrily-monkey --soak                      a million events and 1,000 open/close cycles
//                                               of each game, with resident memory
#include "monkey.h"

#include "menu/display.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#else
#include <unistd.h>
#endif

namespace {

// The help goes to stderr, and main returns 2 after printing it for any unknown argument or for a
// flag that has no value after it.
void usage()
{
    std::fputs("usage: vendrily-monkey [--seed N] [--events N] [--verbose] [--history N] [--keep-going]\n"
               "       vendrily-monkey --soak [--seed N] [--events N] [--cycles N]\n"
               "  --seed N      the seed of the run (default 1); the same seed sends the same events\n"
               "  --events N    events to send (default 2000; with --soak 1000000)\n"
               "  --cycles N    with --soak: open/close cycles of each game (default 1000)\n"
               "  --verbose     print every event as it is sent\n"
               "  --history N   events shown with a violation (default 30)\n"
               "  --keep-going  after a violation, start a new run and go on\n",
               stderr);
}

// On Windows this is the working set in bytes divided by 1024; elsewhere it is the second field of
// /proc/self/statm, in pages, times the page size in KiB: 3000 pages of 4096 bytes give 12000 KiB.
// If the file cannot be read, resident stays 0.
long long residentKiB()
{
#ifdef _WIN32
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<long long>(counters.WorkingSetSize / 1024);
#else
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
#endif
}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void rates(const monkey::Monkey& m, double elapsed)
{
    std::printf("%lld events sent in %.1f s: %.0f events/s; %lld checks: %.0f checks/s\n", m.sent(), elapsed,
                static_cast<double>(m.sent()) / elapsed, m.checks(), static_cast<double>(m.checks()) / elapsed);
}

} // namespace

int main(int argc, char** argv)
{
    monkey::Options options;
    // -1 means the option was not given; the default is chosen only after parsing, so --soak and
    // --events may come in either order.
    long long events = -1;
    long long cycles = 1000;
    bool soak = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A value flag given as the last argument fails this test and falls through to usage.
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue)
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--events" && hasValue)
            events = std::atoll(argv[++i]);
        else if (arg == "--cycles" && hasValue)
            cycles = std::atoll(argv[++i]);
        else if (arg == "--history" && hasValue)
            options.history = std::atoi(argv[++i]);
        else if (arg == "--verbose")
            options.verbose = true;
        else if (arg == "--keep-going")
            options.keepGoing = true;
        else if (arg == "--soak")
            soak = true;
        else {
            usage();
            return 2;
        }
    }
    if (events < 0)
        events = soak ? 1'000'000 : 2000;

    // Headless unless the caller chose a platform. The monkey's arguments are its own.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    menu::pickDisplay(); // Qt draws on the platform as it does for the program
    // Qt sees only the program name, so it neither consumes nor rejects the monkey's flags; qtArgc
    // must outlive app, because QApplication keeps a reference to the count.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);

    monkey::Monkey m(options, std::cout);
    const auto start = std::chrono::steady_clock::now();
    bool ok = true;
    if (soak) {
        // Open/close cycles first, on a quiet heap, then the long random run.
        std::printf("soak: seed %llu, %lld open/close cycles of each game, then %lld events\n",
                    static_cast<unsigned long long>(options.seed), cycles, events);
        const monkey::Window games[] = {monkey::Window::Eggs, monkey::Window::Hats, monkey::Window::Slots};
        // Games are taken in turn through (c - 1) % 3, so each of the three gets exactly cycles
        // open/close cycles.
        const long long total = 3 * cycles;
        long long afterFirst = 0;
        const long long before = residentKiB();
        for (long long c = 1; c <= total; ++c) {
            // The cycle is called before ok is tested, so every cycle runs even after one fails.
            ok = m.cycle(games[(c - 1) % 3]) && ok;
            // The sample is taken at cycle 1000, or at the last cycle when there are fewer; with
            // the default 1000 cycles, total is 3000 and the growth is measured over the last
            // 2000.
            if (c == std::min(total, 1000LL))
                afterFirst = residentKiB();
            if (c % 1000 == 0)
                std::printf("  cycle %lld: resident %lld KiB\n", c, residentKiB());
        }
        const long long afterLast = residentKiB();
        const double cycleTime = seconds(start);
        std::printf("cycles: %lld in %.1f s; resident %lld KiB before, %lld KiB after the first thousand, %lld KiB "
                    "after the last: growth %lld KiB over the last %lld cycles\n",
                    total, cycleTime, before, afterFirst, afterLast, afterLast - afterFirst, total - std::min(total, 1000LL));
        const long long sentByCycles = m.sent();
        const auto randomStart = std::chrono::steady_clock::now();
        // The random run goes in chunks of at most 100000 events and stops after a failing chunk
        // unless keepGoing is set.
        for (long long done = 0; done < events && (ok || options.keepGoing);) {
            const long long step = std::min<long long>(100'000, events - done);
            // The target counts the events the cycles already sent: if they sent 50000, the first
            // chunk runs until 150000 in all.
            ok = m.runUntil(sentByCycles + done + step) && ok;
            done += step;
            std::printf("  %lld events: %.0f events/s, resident %lld KiB, %d violations\n", done,
                        static_cast<double>(done) / seconds(randomStart), residentKiB(), m.violations());
            std::fflush(stdout);
        }
        std::printf("random events: %lld in %.1f s (%.0f events/s); resident %lld KiB at the end\n",
                    m.sent() - sentByCycles, seconds(randomStart),
                    static_cast<double>(m.sent() - sentByCycles) / seconds(randomStart), residentKiB());
    } else {
        // Without --soak there is a single run to the requested total.
        ok = m.runUntil(events);
    }
    // finish comes before the rates and counts are printed, so they include what it adds.
    m.finish();
    const double elapsed = seconds(start);
    rates(m, elapsed);
    m.printCounts(std::cout);
    std::printf("%d violations\n", m.violations());
    // The exit code is 0 only when there were no violations and every run returned true; any other
    // outcome gives 1, while bad arguments gave 2 earlier.
    return m.violations() == 0 && ok ? 0 : 1;
}
