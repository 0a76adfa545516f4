// vendrily-monkey-x: the monkey on a real desktop. Run it on an X server with a window
// manager (tools/monkey-x starts Xvfb and openbox for it).
//
//   vendrily-monkey-x --seed 7 --events 5000               a run; a violation says how to replay it
//   vendrily-monkey-x --seed 7 --record run.input          ... writing the input it sends
//   vendrily-monkey-x --replay run.input --events 1234     the same input again
#include "x_display.h"
#include "x_monkey.h"

#include "menu/application.h"
#include "menu/display.h"

#include <QApplication>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#ifdef __SANITIZE_ADDRESS__
// The sanitizer runtime's own count (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

void usage()
{
    std::fputs("usage: vendrily-monkey-x [--seed N] [--events N] [--record FILE] [--replay FILE] [--verbose]\n"
               "                         [--history N] [--keep-going] [--patience MS]\n"
               "  --seed N       the seed of the player's choices and the program's draws (default 1)\n"
               "  --events N     events to send (default 2000)\n"
               "  --record FILE  write the input sent, for --replay\n"
               "  --replay FILE  send the input of a recorded run instead of choosing\n"
               "  --verbose      print every event as it is sent\n"
               "  --history N    events shown with a violation (default 40)\n"
               "  --keep-going   after a violation, start a new run and go on\n"
               "  --patience MS  how long the desktop may take to settle, and a timer to tick (default 5000)\n",
               stderr);
}

long long residentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The heap the program holds now. Under AddressSanitizer the resident size also counts
// the freed blocks it holds back (256 MB of them) and its own bookkeeping, which grow
// long after the program's own use has levelled off; this is the program's part alone.
long long liveHeapKiB()
{
#ifdef __SANITIZE_ADDRESS__
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    return static_cast<long long>(mallinfo2().uordblks / 1024);
#endif
}

// first and last as a growth in per cent.
double growth(long long first, long long last)
{
    return 100.0 * static_cast<double>(last - first) / static_cast<double>(first);
}

// The check runs after every input event the program's widgets take, once its handler
// is over: Qt's notify is the one place every event passes on its way in and out.
class MonkeyApplication : public QApplication {
public:
    using QApplication::QApplication;
    monkey::XMonkey* monkey = nullptr;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (!monkey || !receiver->isWidgetType() || !monkey::XMonkey::isInput(event))
            return QApplication::notify(receiver, event);
        monkey->entering();
        const bool result = QApplication::notify(receiver, event);
        monkey->leaving();
        return result;
    }
};

} // namespace

int main(int argc, char** argv)
{
    monkey::XOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue)
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--events" && hasValue)
            options.events = std::atoll(argv[++i]);
        else if (arg == "--record" && hasValue)
            options.record = argv[++i];
        else if (arg == "--replay" && hasValue)
            options.replay = argv[++i];
        else if (arg == "--history" && hasValue)
            options.history = std::atoi(argv[++i]);
        else if (arg == "--patience" && hasValue)
            options.patienceMs = std::atoi(argv[++i]);
        else if (arg == "--verbose")
            options.verbose = true;
        else if (arg == "--keep-going")
            options.keepGoing = true;
        else {
            usage();
            return 2;
        }
    }

    // The real desktop's platform, whatever the caller's environment says.
    qputenv("QT_QPA_PLATFORM", "xcb");
    menu::pickDisplay(); // Qt draws on it as it does for the program
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    MonkeyApplication app(qtArgc, qtArgv);
    menu::setUpApplication();

    monkey::XDisplay display;
    monkey::XMonkey m(options, display, std::cout);
    app.monkey = &m;
    std::vector<long long> resident, heap;
    m.everyTenth = [&](long long sent) {
        resident.push_back(residentKiB());
        heap.push_back(liveHeapKiB());
        std::printf("  %lld events: resident %lld KiB, heap in use %lld KiB\n", sent, resident.back(), heap.back());
        std::fflush(stdout);
    };
    std::printf("X monkey: seed %llu, %lld events%s\n", static_cast<unsigned long long>(options.seed), options.events,
                options.replay.empty() ? "" : (", replaying " + options.replay).c_str());
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const bool ok = m.run();
    app.monkey = nullptr;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.printCounts(std::cout);
    if (resident.size() >= 2) {
        std::printf("resident: %lld KiB after the first tenth, %lld KiB after the last: %+.1f %%\n", resident.front(),
                    resident.back(), growth(resident.front(), resident.back()));
        std::printf("heap in use: %lld KiB after the first tenth, %lld KiB after the last: %+.1f %%\n", heap.front(),
                    heap.back(), growth(heap.front(), heap.back()));
    }
    std::printf("%lld events sent in %.1f s: %.1f events/s; %lld checks: %.0f checks/s; %d violations\n", m.sent(),
                elapsed, static_cast<double>(m.sent()) / elapsed, m.checks(),
                static_cast<double>(m.checks()) / elapsed, m.violations());
    return ok ? 0 : 1;
}
