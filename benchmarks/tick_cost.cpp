// Cost of one tick of the egg game: Timer1_Timer plus kolizie_Timer with four eggs
// falling in view and nothing caught or missed (so no caption changes), then Qt's
// repaint scheduling (Form::flush asking the window to update) and the painting
// itself, each measured on its own: time with Google Benchmark, heap allocations
// counted, and, under callgrind (--callgrind), instructions with collection switched
// on only around each part.
//
//   bench_tick_cost [--callgrind] [Google Benchmark flags]
#include "measure.h"
#include "perf/allocation_counter.h"

#include "menu/program.h"
#include "runtime/program_end.h"
#include "runtime/qt_services.h"
#include "runtime/runtime.h"

#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else // valgrind not installed (./bench installs it): nothing to collect
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name) static_cast<void>(name)
#endif

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A timer that ticks only when told: the benchmark decides when the game's timers fire.
class ManualTimer : public rt::TimerBackend {
public:
    explicit ManualTimer(std::function<void()> onTick)
        : onTick_(std::move(onTick))
    {
    }
    void start(int) override { running_ = true; }
    void stop() override { running_ = false; }
    void dispose() override { running_ = false; }
    void fire()
    {
        if (running_)
            onTick_();
    }

private:
    std::function<void()> onTick_;
    bool running_ = false;
};

class ManualTimerServices : public rt::QtServices {
public:
    rt::TimerBackend* createTimer(std::function<void()> onTick) override
    {
        timers.push_back(std::make_unique<ManualTimer>(std::move(onTick)));
        return timers.back().get();
    }
    std::vector<std::unique_ptr<ManualTimer>> timers;
};

// Four eggs in four columns, spread over the window's height as in play (the higher
// ones still coming in from above), none in the basket's column (Left 0); twenty ticks
// later the lowest is still above the bottom limit.
constexpr int TicksPerFall = 20;
constexpr int TicksPerLongFall = 500;
constexpr float FallStep = 120;
constexpr float EggLefts[] = {480, 2400, 1440, 3360};
constexpr float EggTops[] = {1020, 500, -20, -460};

class Scene {
public:
    Scene()
        : runtime_(services_)
        , program_(runtime_)
    {
        program_.start();
        bench::spin(200);
        const std::size_t before = services_.timers.size();
        program_.Form1.Command1.click();
        // The egg window's timers, in the order of its controls: Timer1, kolizie, Timer2.
        fallTimer_ = services_.timers.at(before).get();
        catchTimer_ = services_.timers.at(before + 1).get();
        window_ = game.window();
        window_->installEventFilter(&paints_);
        bench::spin(300);
        rewind();
    }

    // The eggs back at the top of their fall, painted there. A long fall starts them far
    // above the window, so that the handlers can be timed over many ticks in a row: the
    // handlers do the same work wherever the eggs are.
    void rewind(int ticks = TicksPerFall)
    {
        const float above = FallStep * static_cast<float>(ticks - TicksPerFall);
        for (int i = 0; i < 4; ++i) {
            rt::Image& egg = *eggs_[i];
            egg.setLeft(EggLefts[i]);
            egg.setTop(EggTops[i] - above);
        }
        game.flush();
        paint();
        ticks_ = 0;
        fall_ = ticks;
    }
    // The eggs have fallen as far as they may without reaching the bottom limit.
    bool fallen() const { return ticks_ >= fall_; }
    // Before each tick: start a new fall when the last one has run its course.
    void prepare()
    {
        if (fallen())
            rewind();
    }

    void handlers()
    {
        ++ticks_;
        game.Timer1_Timer();
        game.kolizie_Timer();
    }
    void schedule() { game.flush(); }
    // Everything the update posted: the widget's repaint and what it asks of its platform window.
    void paint() { QCoreApplication::sendPostedEvents(); }
    // The two timers' ticks as the runtime delivers them, then the repaint.
    void wholeTick()
    {
        ++ticks_;
        fallTimer_->fire();
        catchTimer_->fire();
        paint();
    }

    int paintEvents() const { return paints_.count; }
    bool calm() const { return game.skore == 0; }

private:
    struct PaintCounter : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::Paint;
            return false;
        }
    };

    ManualTimerServices services_;
    rt::Runtime runtime_;
    menu::Program program_;

public:
    eggs::EggWindow& game = program_.vendrila1;

private:
    ManualTimer* fallTimer_ = nullptr;
    ManualTimer* catchTimer_ = nullptr;
    QWidget* window_ = nullptr;
    PaintCounter paints_;
    rt::Image* eggs_[4] = {&game.vajicko1, &game.vajicko2, &game.vajicko3, &game.vajicko4};
    int ticks_ = 0;
    int fall_ = TicksPerFall;
};

// Medians of the repeated benchmarks, by name, in nanoseconds.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter()
        : ConsoleReporter(OO_Tabular)
    {
    }
    // Only the medians are shown: means and deviations of five runs say little here.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown;
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
                cpuMedians[run.run_name.function_name] = run.GetAdjustedCPUTime();
                shown.push_back(run);
            }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }
    std::map<std::string, double> medians;
    std::map<std::string, double> cpuMedians;
};

constexpr int CountedTicks = 100;

// Allocations per tick of each part, over a hundred ticks.
void countAllocations(Scene& scene)
{
    long long handlers = 0, scheduling = 0, painting = 0, whole = 0;
    for (int i = 0; i < CountedTicks; ++i) {
        scene.prepare();
        {
            perf::AllocationCount count;
            scene.handlers();
            handlers += count.count();
        }
        {
            perf::AllocationCount count;
            scene.schedule();
            scheduling += count.count();
        }
        {
            perf::AllocationCount count;
            scene.paint();
            painting += count.count();
        }
    }
    scene.rewind();
    for (int i = 0; i < CountedTicks; ++i) {
        scene.prepare();
        perf::AllocationCount count;
        scene.wholeTick();
        whole += count.count();
    }
    const auto perTick = [](long long n) { return static_cast<double>(n) / CountedTicks; };
    std::printf("heap allocations per tick (over %d ticks)\n", CountedTicks);
    std::printf("  handlers (Timer1_Timer + kolizie_Timer)   %6.2f\n", perTick(handlers));
    std::printf("  repaint scheduling (Form::flush, Qt)      %6.2f\n", perTick(scheduling));
    std::printf("  painting (Qt, the window's paint)         %6.2f\n", perTick(painting));
    std::printf("  whole tick through the runtime's timers   %6.2f\n", perTick(whole));
    std::printf("allocations_per_tick: %g\n", perTick(handlers));
    std::printf("repaint_allocations_per_tick: %g\n", perTick(scheduling + painting));
}

// Under callgrind: one dump per part, each collected only around that part.
void collectInstructions(Scene& scene)
{
    const auto phase = [&](const char* name, auto&& before, auto&& measured, auto&& after) {
        scene.rewind();
        CALLGRIND_ZERO_STATS;
        for (int i = 0; i < CountedTicks; ++i) {
            scene.prepare();
            before();
            CALLGRIND_TOGGLE_COLLECT;
            measured();
            CALLGRIND_TOGGLE_COLLECT;
            after();
        }
        CALLGRIND_DUMP_STATS_AT(name);
    };
    const auto nothing = [] {};
    const auto handlers = [&] { scene.handlers(); };
    const auto schedule = [&] { scene.schedule(); };
    const auto paint = [&] { scene.paint(); };
    phase("handlers", nothing, handlers, [&] { schedule(); paint(); });
    phase("scheduling", handlers, schedule, paint);
    phase("painting", [&] { handlers(); schedule(); }, paint, nothing);
    phase("whole", nothing, [&] { scene.wholeTick(); }, nothing);
    std::printf("callgrind_ticks: %d\n", CountedTicks);
}

} // namespace

int main(int argc, char** argv)
{
    bool callgrind = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--callgrind") == 0) {
            callgrind = true;
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            break;
        }
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    Scene scene;

    // A tick must really repaint, or there is nothing to measure.
    const int before = scene.paintEvents();
    scene.prepare();
    scene.handlers();
    scene.schedule();
    scene.paint();
    if (scene.paintEvents() == before) {
        std::fputs("a tick did not repaint the egg window\n", stderr);
        return 1;
    }

    if (callgrind) {
        if (!RUNNING_ON_VALGRIND)
            std::fputs("--callgrind: not running under valgrind, nothing is collected\n", stderr);
        collectInstructions(scene);
        return scene.calm() ? 0 : 1;
    }

    countAllocations(scene);

    scene.rewind();
    // Every run starts a fresh fall: the one before may have left the eggs anywhere.
    const auto timed = [&](benchmark::State& state, auto&& measured) {
        scene.rewind();
        for (auto _ : state) {
            state.PauseTiming();
            scene.prepare();
            state.ResumeTiming();
            measured();
        }
    };
    const auto manual = [&](benchmark::State& state, auto&& before, auto&& measured, auto&& after) {
        scene.rewind();
        for (auto _ : state) {
            scene.prepare();
            before();
            const long long start = bench::nowNs();
            measured();
            state.SetIterationTime(static_cast<double>(bench::nowNs() - start) / 1e9);
            after();
        }
    };
    // The handlers alone take a few hundred nanoseconds: pausing the clock for every
    // fall of twenty ticks would cost about as much, so they are timed over long falls.
    benchmark::RegisterBenchmark("handlers", [&](benchmark::State& state) {
        scene.rewind(TicksPerLongFall);
        for (auto _ : state) {
            if (scene.fallen()) {
                state.PauseTiming();
                scene.rewind(TicksPerLongFall);
                state.ResumeTiming();
            }
            scene.handlers();
        }
    });
    benchmark::RegisterBenchmark("scheduling", [&](benchmark::State& state) {
        manual(state, [&] { scene.handlers(); }, [&] { scene.schedule(); }, [&] { scene.paint(); });
    })->UseManualTime();
    benchmark::RegisterBenchmark("painting", [&](benchmark::State& state) {
        manual(state, [&] { scene.handlers(); scene.schedule(); }, [&] { scene.paint(); }, [] {});
    })->UseManualTime();
    benchmark::RegisterBenchmark("whole_tick", [&](benchmark::State& state) { timed(state, [&] { scene.wholeTick(); }); });

    benchmark::Initialize(&argc, argv);
    std::fflush(stdout);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (!scene.calm()) {
        std::fputs("an egg was caught or missed while measuring\n", stderr);
        return 1;
    }
    const auto ns = [&](const char* name) { return reporter.medians.count(name) ? reporter.medians[name] : 0.0; };
    const auto cpu = [&](const char* name) { return reporter.cpuMedians.count(name) ? reporter.cpuMedians[name] : 0.0; };
    std::printf("time per tick (medians; CPU time where the clock ran over the whole loop)\n");
    std::printf("  handlers (Timer1_Timer + kolizie_Timer)   %9.0f ns   cpu %9.0f ns\n", ns("handlers"), cpu("handlers"));
    std::printf("  repaint scheduling (Form::flush, Qt)      %9.0f ns\n", ns("scheduling"));
    std::printf("  painting (Qt, the window's paint)         %9.0f ns\n", ns("painting"));
    std::printf("  whole tick through the runtime's timers   %9.0f ns   cpu %9.0f ns\n", ns("whole_tick"),
                cpu("whole_tick"));
    std::printf("tick_ns: %.0f\n", ns("handlers"));
    std::printf("repaint_ns_per_tick: %.0f\n", ns("whole_tick"));
    return rt::endProcess(0);
}
