// Tick fidelity of the real program: the egg window with its own kernel timers plays
// a whole round (sixty clock ticks, then the end-of-round question for ten seconds),
// the slot machine spins its reels for ten seconds, then the menu sits idle, and last
// two kernel timers tick into nothing (the floor under the game's CPU). A plain sleep
// loop runs beside it in another process, so that what the machine loses to its own
// stalls can be told from what the program costs. Given BARE_ANIMATION, the bare Qt
// window moving four sprites (bare_animation.cpp) runs beside the round as well, so that
// the game's CPU is compared with Qt's floor under the same load.
//
//   bench_ticks LABEL OS_LOOP [BARE_ANIMATION]
//
// LABEL names the platform in the figures (offscreen, xvfb, wayland).
#include "beside.h"
#include "measure.h"

#include "menu/application.h"
#include "menu/display.h"
#include "menu/program.h"
#include "runtime/system_timer.h"
#include "runtime/program_end.h"
#include "runtime/qt_services.h"
#include "runtime/runtime.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::nowNs;

constexpr long long Ms = 1'000'000;
constexpr long long WindowNs = 10'000 * Ms;

// Ticks of one timer, recorded without allocating while the program runs.
struct Ticks {
    std::vector<long long> at;
    Ticks() { at.reserve(20'000); }
    void note() { at.push_back(nowNs()); }
};

struct Fidelity {
    int ticks = 0;
    double ratio = 0;        // delivered / due
    double p50 = 0, p99 = 0, max = 0; // intervals between ticks, ms
};

// Ticks in [from, to) against those due at one per `periodMs`.
Fidelity fidelity(const std::vector<long long>& ticks, long long from, long long to, double periodMs)
{
    Fidelity f;
    std::vector<double> intervals;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        if (ticks[i] < from || ticks[i] >= to)
            continue;
        ++f.ticks;
        if (i > 0 && ticks[i - 1] >= from)
            intervals.push_back(static_cast<double>(ticks[i] - ticks[i - 1]) / 1e6);
    }
    f.ratio = f.ticks / (static_cast<double>(to - from) / 1e6 / periodMs);
    f.p50 = bench::percentile(intervals, 50);
    f.p99 = bench::percentile(intervals, 99);
    f.max = bench::percentile(intervals, 100);
    return f;
}

// A slow timer measured by its span: n intervals after `start` should take n periods.
// A lost tick shows as one interval of two periods.
double spanRatio(const std::vector<long long>& ticks, long long start, long long end, double periodMs)
{
    int n = 0;
    long long last = start;
    for (long long t : ticks)
        if (t > start && t <= end) {
            ++n;
            last = t;
        }
    return n ? n * periodMs / (static_cast<double>(last - start) / 1e6) : 0;
}

struct Sample {
    long long at;
    long long cpu;
};

double cpuPercent(const Sample& a, const Sample& b)
{
    return 100.0 * static_cast<double>(b.cpu - a.cpu) / static_cast<double>(b.at - a.at);
}

void answerNo()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box && box->button(QMessageBox::No))
        box->button(QMessageBox::No)->click();
    else // not shown yet: look again shortly
        QTimer::singleShot(100, answerNo);
}

void print(const char* label, const char* name, double value, const char* format = "%.3f")
{
    std::printf("%s_%s: ", name, label);
    std::printf(format, value);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: bench_ticks LABEL OS_LOOP [BARE_ANIMATION]\n", stderr);
        return 2;
    }
    const char* label = argv[1];
    const std::string osLoop = argv[2];
    const std::string bareAnimation = argc > 3 ? argv[3] : "";

    // As the program starts itself (menu/main.cpp).
    menu::pickDisplay();
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    menu::setUpApplication();
    rt::QtServices services;
    rt::Runtime runtime(services);
    menu::Program program(runtime);
    program.start();
    bench::spin(1000);

    // The egg game's own handlers, with a time stamp first.
    eggs::EggWindow& game = program.vendrila1;
    Ticks fall, catches, clock;
    long long questionAt = 0, answeredAt = 0;
    game.Timer1.onTick([&] {
        fall.note();
        game.Timer1_Timer();
    });
    game.kolizie.onTick([&] {
        catches.note();
        game.kolizie_Timer();
    });
    std::vector<long long> clockDone; // how long each clock tick's handler ran
    clockDone.reserve(128);
    game.Timer2.onTick([&] {
        clock.note();
        if (game.cas == 0 && !questionAt) { // this tick asks the end-of-round question
            questionAt = clock.at.back();
            QTimer::singleShot(10'000, Qt::PreciseTimer, [&] {
                answeredAt = nowNs();
                answerNo();
            });
        }
        const long long begun = nowNs();
        game.Timer2_Timer();
        if (game.cas > 0 || !questionAt) // the question's own wait is not handler time
            clockDone.push_back(nowNs() - begun);
    });

    std::vector<Sample> samples;
    samples.reserve(64);
    QTimer sampler;
    sampler.setTimerType(Qt::PreciseTimer);
    sampler.setInterval(static_cast<int>(WindowNs / Ms));
    QObject::connect(&sampler, &QTimer::timeout, [&] { samples.push_back({nowNs(), bench::cpuNs()}); });

    std::fprintf(stderr, "[%s] egg game: a round of 60 s, then the question for 10 s ...\n", label);
    bench::Beside eggLoop(osLoop, {"76", "10"});
    std::unique_ptr<bench::Beside> bare;
    if (!bareAnimation.empty())
        bare = std::make_unique<bench::Beside>(bareAnimation, std::vector<std::string>{label, "60"});
    const long long openedAt = nowNs();
    samples.push_back({openedAt, bench::cpuNs()});
    sampler.start();
    program.Form1.Command1.click();
    const bool closed = bench::spinUntil([&] { return answeredAt && !game.loaded(); }, 100'000, 100);
    sampler.stop();
    const std::vector<long long> osWakes = bench::parseWakes(eggLoop.output());
    const std::string bareOutput = bare ? bare->output() : std::string();
    if (!closed || !questionAt) {
        std::fprintf(stderr, "the egg round did not end with its question\n");
        return 1;
    }

    std::printf("egg game under %s: fall timer (10 ms) over windows of 10 s, beside a plain 10 ms sleep loop\n", label);
    std::printf("  %-9s %7s %7s %7s %7s %7s   %7s %7s %7s   %7s %6s\n", "window", "ticks", "ratio", "p50 ms", "p99 ms",
                "max ms", "os", "os p99", "os max", "vs os", "cpu %");
    std::vector<double> ratios, p50s, p99s, maxes, vsOs, cpus, osRatios, osP99s;
    for (std::size_t k = 0; k + 1 < samples.size() && samples[k + 1].at <= questionAt; ++k) {
        const long long from = samples[k].at, to = samples[k + 1].at;
        const Fidelity f = fidelity(fall.at, from, to, 10);
        const Fidelity os = fidelity(osWakes, from, to, 10);
        const double cpu = cpuPercent(samples[k], samples[k + 1]);
        const double vs = os.ticks ? static_cast<double>(f.ticks) / os.ticks : 0;
        std::printf("  %3.0f-%3.0f s %7d %7.3f %7.2f %7.2f %7.1f   %7d %7.2f %7.1f   %7.3f %6.2f\n",
                    static_cast<double>(from - openedAt) / 1e9, static_cast<double>(to - openedAt) / 1e9, f.ticks,
                    f.ratio, f.p50, f.p99, f.max, os.ticks, os.p99, os.max, vs, cpu);
        ratios.push_back(f.ratio);
        p50s.push_back(f.p50);
        p99s.push_back(f.p99);
        maxes.push_back(f.max);
        vsOs.push_back(vs);
        cpus.push_back(cpu);
        osRatios.push_back(os.ratio);
        osP99s.push_back(os.p99);
    }
    std::printf("  %-9s %7s %7.3f %7.2f %7.2f %7.1f   %7s %7.2f %7s   %7.3f %6.2f\n", "median", "", bench::median(ratios),
                bench::median(p50s), bench::median(p99s), bench::median(maxes), "", bench::median(osP99s), "",
                bench::median(vsOs), bench::median(cpus));
    // Qt's floor, measured beside the round over the same minute.
    double bareCpu = 0;
    if (const auto at = bareOutput.find(std::string("bare_animation_cpu_percent_") + label + ": ");
        at != std::string::npos) {
        bareCpu = std::atof(bareOutput.c_str() + bareOutput.find(": ", at) + 2);
        const auto windows = bareOutput.find("window_cpu_percent:");
        std::printf("  bare Qt window moving four sprites beside it: %.2f %% of a core (windows:%s); the game takes "
                    "%.2f of it\n",
                    bareCpu,
                    windows == std::string::npos
                        ? ""
                        : bareOutput.substr(windows + 19, bareOutput.find('\n', windows) - windows - 19).c_str(),
                    bench::median(cpus) / bareCpu);
    } else if (bare) {
        std::printf("  the bare Qt window beside it printed no figure\n");
    }
    const Fidelity wholeCatch = fidelity(catches.at, openedAt, questionAt, 10);
    std::printf("  catch timer over the round: ratio %.3f\n", wholeCatch.ratio);
    // What the late ticks had in common: a clock tick (a caption to draw) or a sleep-loop
    // wake-up that was late too (the machine stalled).
    int late = 0, afterClock = 0, osLateToo = 0;
    for (std::size_t i = 1; i < fall.at.size(); ++i) {
        const long long from = fall.at[i - 1], to = fall.at[i];
        if (to > questionAt || to - from <= 12 * Ms)
            continue;
        ++late;
        afterClock += std::any_of(clock.at.begin(), clock.at.end(), [&](long long t) { return t >= from - Ms && t < to; });
        osLateToo += std::adjacent_find(osWakes.begin(), osWakes.end(), [&](long long a, long long b) {
                         return b > from && a < to && b - a > 12 * Ms;
                     }) != osWakes.end();
    }
    std::printf("  fall intervals over 12 ms: %d, of which %d began at a clock tick and %d overlap a late sleep-loop "
                "wake-up\n",
                late, afterClock, osLateToo);
    std::vector<double> clockHandler;
    for (std::size_t i = 0; i < clockDone.size(); ++i)
        clockHandler.push_back(static_cast<double>(clockDone[i]) / 1e6);
    std::printf("  clock handler (Timer2_Timer, its caption and repaint scheduling): p50 %.2f ms, max %.2f ms\n",
                bench::percentile(clockHandler, 50), bench::percentile(clockHandler, 100));

    // The clock: sixty ticks from the opening, and its ticks while the question waits.
    const double clock60 = clock.at.size() >= 60 ? static_cast<double>(clock.at[59] - openedAt) / 1e9 : 0;
    const double questionRatio = spanRatio(clock.at, questionAt, answeredAt, 1000);
    int fallDuringQuestion = 0;
    for (long long t : fall.at)
        fallDuringQuestion += t > questionAt && t < answeredAt;
    const Fidelity osQuestion = fidelity(osWakes, questionAt, answeredAt, 10);
    std::printf("  clock: tick 60 came %.3f s after the opening; during the question %zu ticks, ratio %.3f "
                "(sleep loop %.3f), fall ticks %d\n",
                clock60, static_cast<std::size_t>(std::count_if(clock.at.begin(), clock.at.end(), [&](long long t) {
                    return t > questionAt && t <= answeredAt;
                })),
                questionRatio, osQuestion.ratio, fallDuringQuestion);

    // The slot machine: ten seconds of reel steps.
    std::fprintf(stderr, "[%s] slot machine: reels for 10 s ...\n", label);
    bench::spin(1000);
    slots::SlotWindow& machine = program.vendrila3;
    Ticks reel;
    machine.Timer1.onTick([&] {
        reel.note();
        machine.Timer1_Timer();
    });
    program.Form1.Command3.click();
    bench::spin(500);
    bench::Beside reelLoop(osLoop, {"11", "50"});
    const long long spunAt = nowNs();
    machine.Command1.click(); // start
    bench::spin(10'000);
    const long long stoppedAt = nowNs();
    machine.Command1.click(); // stop
    const std::vector<long long> reelWakes = bench::parseWakes(reelLoop.output());
    const Fidelity reelFidelity = fidelity(reel.at, spunAt, stoppedAt, 50);
    const double reelRatio = spanRatio(reel.at, spunAt, stoppedAt, 50);
    // The sleep loop keeps its own phase: its span is counted from its first wake-up in the spin.
    const auto firstWake = std::lower_bound(reelWakes.begin(), reelWakes.end(), spunAt);
    const double reelOsRatio = firstWake == reelWakes.end() ? 0 : spanRatio(reelWakes, *firstWake, stoppedAt, 50);
    std::printf("slot machine under %s: reel step (50 ms) over 10 s: %d steps, ratio %.3f, p50 %.2f ms, p99 %.2f ms, "
                "max %.1f ms (50 ms sleep loop: ratio %.3f)\n",
                label, reelFidelity.ticks, reelRatio, reelFidelity.p50, reelFidelity.p99, reelFidelity.max,
                reelOsRatio);
    machine.Unload();

    // The menu, idle: it has no timers.
    std::fprintf(stderr, "[%s] menu idle for 10 s ...\n", label);
    bench::spin(1000);
    const Sample idleFrom{nowNs(), bench::cpuNs()};
    bench::spin(10'000);
    const Sample idleTo{nowNs(), bench::cpuNs()};
    const double idle = cpuPercent(idleFrom, idleTo);
    std::printf("menu under %s, idle for 10 s: %.3f %% of a core\n", label, idle);

    // The floor under the egg game's CPU: two 10 ms kernel timers, as the egg window has,
    // ticking into handlers that do nothing, so that only waking up costs.
    std::fprintf(stderr, "[%s] two 10 ms timers that do nothing, for 10 s ...\n", label);
    double floorCpu = 0;
    {
        int wakes = 0;
        rt::TimerBackend* first = rt::createSystemTimer([&] { ++wakes; });
        rt::TimerBackend* second = rt::createSystemTimer([&] { ++wakes; });
        first->start(10);
        second->start(10);
        const Sample from{nowNs(), bench::cpuNs()};
        bench::spin(10'000);
        const Sample to{nowNs(), bench::cpuNs()};
        first->dispose();
        second->dispose();
        floorCpu = cpuPercent(from, to);
        std::printf("two 10 ms kernel timers doing nothing under %s, 10 s: %d ticks, %.2f %% of a core\n", label, wakes,
                    floorCpu);
    }

    print(label, "tick_ratio", bench::median(ratios));
    print(label, "tick_p50_ms", bench::median(p50s), "%.2f");
    print(label, "tick_p99_ms", bench::median(p99s), "%.1f");
    print(label, "os_loop_p99_ms", bench::median(osP99s), "%.1f");
    print(label, "tick_max_ms", bench::median(maxes), "%.1f");
    print(label, "os_loop_ratio", bench::median(osRatios));
    print(label, "tick_ratio_vs_os_loop", bench::median(vsOs));
    print(label, "tick_ratio_during_question", questionRatio);
    print(label, "clock_seconds_per_60_ticks", clock60, "%.2f");
    print(label, "reel_step_ratio", reelRatio);
    print(label, "egg_cpu_percent", bench::median(cpus), "%.1f");
    if (bareCpu > 0) {
        print(label, "bare_animation_cpu_percent", bareCpu, "%.2f");
        print(label, "egg_cpu_per_bare_animation", bench::median(cpus) / bareCpu, "%.2f");
    }
    print(label, "menu_idle_cpu_percent", idle, "%.2f");
    print(label, "timer_floor_cpu_percent", floorCpu, "%.2f");
    std::fflush(stdout);
    program.Form1.Unload();
    return rt::endProcess(0);
}
