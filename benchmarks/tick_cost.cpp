// Cost of one tick of the egg game: Timer1_Timer plus kolizie_Timer with four eggs
// falling in view and nothing caught or missed (so no caption changes), Qt's repaint
// scheduling (Form::flush asking the window to update) and the repaint itself (the
// window's paint, the labels over it, the backing store's work before and after), each
// measured on its own: time, heap allocations and, under callgrind (--callgrind),
// instructions with collection switched on only around each part.
//
// The repaint is measured wherever the platform runs it: the application notes every
// update request the egg window gets and measures its handling, whether it comes right
// after the tick (X, offscreen) or when the compositor asks for the next frame
// (Wayland). A platform that repaints less often than it ticks costs less per tick.
//
// Offscreen the ticks follow each other at once. On a real display they come 10 ms
// apart, as in play, so that the display's answers to each repaint (the X server's note
// that it has read the shared image, the compositor handing a buffer back or asking for
// a frame) arrive between them as they do while playing; the wait is not measured.
//
//   bench_tick_cost [--label NAME] [--callgrind] [Google Benchmark flags]
//
// NAME, when given, ends the name of each figure (tick_ns_NAME), to tell platforms and
// scales apart.
#include "measure.h"
#include "perf/allocation_counter.h"

#include "menu/display.h"
#include "menu/program.h"
#include "runtime/program_end.h"
#include "runtime/qt_services.h"
#include "runtime/runtime.h"

#include <QWindow>

#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else // valgrind not installed (./bench installs it): nothing to collect
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_TOGGLE_COLLECT static_cast<void>(0)
#define CALLGRIND_ZERO_STATS static_cast<void>(0)
#define CALLGRIND_DUMP_STATS_AT(name) static_cast<void>(name)
#endif

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Callgrind's collection, switched on and off by the parts measured.
class Collection {
public:
    void on()
    {
        if (!on_)
            CALLGRIND_TOGGLE_COLLECT;
        on_ = true;
    }
    void off()
    {
        if (on_)
            CALLGRIND_TOGGLE_COLLECT;
        on_ = false;
    }

private:
    bool on_ = false;
};

// What the repaints of one window cost while metering is on: the handling of each
// update request it gets (the widget's own, or its platform window's for a frame),
// measured once however deep the one inside the other.
class Application : public QApplication {
public:
    using QApplication::QApplication;

    void watch(QWidget* window) { window_ = window; }
    // Metering: repaints are counted, timed, their allocations counted and, when
    // `collection` is given, their instructions collected.
    void meter(bool on, Collection* collection = nullptr)
    {
        metering_ = on;
        collection_ = collection;
    }
    void resetMeter()
    {
        repaintNs.clear();
        repaintAllocations = 0;
    }

    bool notify(QObject* receiver, QEvent* event) override
    {
        const bool measured = metering_ && !inside_ && event->type() == QEvent::UpdateRequest && window_
            && (receiver == window_ || receiver == window_->windowHandle());
        if (!measured)
            return QApplication::notify(receiver, event);
        inside_ = true;
        if (collection_)
            collection_->on();
        const long long allocationsBefore = perf::allocations();
        perf::countAllocations(true);
        const long long start = bench::nowNs();
        const bool done = QApplication::notify(receiver, event);
        const long long ns = bench::nowNs() - start;
        perf::countAllocations(false);
        if (collection_)
            collection_->off();
        repaintAllocations += perf::allocations() - allocationsBefore;
        repaintNs.push_back(static_cast<double>(ns));
        inside_ = false;
        return done;
    }

    std::vector<double> repaintNs; // one per repaint
    long long repaintAllocations = 0;

private:
    QWidget* window_ = nullptr;
    bool metering_ = false;
    bool inside_ = false;
    Collection* collection_ = nullptr;
};

Application& app() { return *static_cast<Application*>(qApp); }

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
constexpr int TickPeriodMs = 10;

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
        app().watch(window_);
        bench::spin(300);
        rewind();
    }

    // The eggs back at the top of their fall, painted there. A long fall starts them far
    // above the window, so that the handlers can be timed over many ticks in a row: the
    // handlers do the same work wherever the eggs are. Timing the handlers alone, the
    // new places need not wait for the display's next frame (`waitForFrame` false): a
    // wait at each of the thousands of long falls would keep the benchmark running for
    // minutes on a real display.
    void rewind(int ticks = TicksPerFall, bool waitForFrame = true)
    {
        const float above = FallStep * static_cast<float>(ticks - TicksPerFall);
        for (int i = 0; i < 4; ++i) {
            rt::Image& egg = *eggs_[i];
            egg.setLeft(EggLefts[i]);
            egg.setTop(EggTops[i] - above);
        }
        game.flush();
        QCoreApplication::sendPostedEvents();
        // On a real display the new places may wait for the next frame: long enough
        // for it, so that their repaint is not counted with the next tick's.
        if (paced_ && waitForFrame)
            bench::spin(5 * TickPeriodMs);
        ticks_ = 0;
        fall_ = ticks;
    }
    // The eggs have fallen as far as they may without reaching the bottom limit.
    bool fallen() const { return ticks_ >= fall_; }
    // Before each tick: a new fall when the last one has run its course.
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
    // The two timers' ticks as the runtime delivers them: the handlers and the flush.
    void timers()
    {
        ++ticks_;
        fallTimer_->fire();
        catchTimer_->fire();
    }
    // After a tick: what it posted (the repaint on X and offscreen), then on a real
    // display the rest of the tick's period in the event loop, where the display's
    // answers come and a compositor asks for frames.
    void settle()
    {
        QCoreApplication::sendPostedEvents();
        if (paced_)
            bench::spin(TickPeriodMs);
    }

    int paintEvents() const { return paints_.count; }
    bool calm() const { return game.skore == 0; }
    bool paced() const { return paced_; }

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
    const bool paced_ = QGuiApplication::platformName() != QLatin1String("offscreen");
};

// The medians of the repeated benchmarks, by name, in nanoseconds; only they are shown:
// means and deviations of five runs say little here.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter()
        : ConsoleReporter(OO_Tabular)
    {
    }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown;
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
                shown.push_back(run);
            }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }
    std::map<std::string, double> medians;
};

// Ends each figure's name: the platform and scale it was measured on, if given.
std::string figureSuffix;

void figure(const char* name, const char* format, double value)
{
    std::printf("%s%s: ", name, figureSuffix.c_str());
    std::printf(format, value);
    std::printf("\n");
}

// Ticks measured by parts: offscreen many, back to back; on a real display fewer, as
// each takes its period.
int measuredTicks(const Scene& scene) { return scene.paced() ? 300 : 2000; }
constexpr int CountedTicks = 100;

// Time and allocations of the ticks as the runtime delivers them, and of the repaints
// they cause.
void measureTicks(Scene& scene)
{
    const int n = measuredTicks(scene);
    std::vector<double> scheduling, timers;
    long long schedulingAllocations = 0;
    scene.rewind();
    app().resetMeter();
    // First the flush alone, after the handlers; then the whole tick through the timers.
    for (int i = 0; i < n; ++i) {
        scene.prepare();
        scene.handlers();
        app().meter(true);
        const long long allocationsBefore = perf::allocations();
        perf::countAllocations(true);
        const long long start = bench::nowNs();
        scene.schedule();
        scheduling.push_back(static_cast<double>(bench::nowNs() - start));
        perf::countAllocations(false);
        schedulingAllocations += perf::allocations() - allocationsBefore;
        scene.settle();
        app().meter(false);
    }
    const std::vector<double> repaints = app().repaintNs;
    const long long repaintAllocations = app().repaintAllocations;
    scene.rewind();
    app().resetMeter();
    for (int i = 0; i < n; ++i) {
        scene.prepare();
        app().meter(true);
        const long long start = bench::nowNs();
        scene.timers();
        timers.push_back(static_cast<double>(bench::nowNs() - start));
        scene.settle();
        app().meter(false);
    }
    const std::vector<double> wholeRepaints = app().repaintNs;

    const double perTick = static_cast<double>(repaints.size()) / n;
    const double wholePerTick = static_cast<double>(wholeRepaints.size()) / n;
    const double repaintNs = bench::median(repaints) * perTick;
    const double wholeNs = bench::median(timers) + bench::median(wholeRepaints) * wholePerTick;
    std::printf("heap allocations per tick (over %d ticks)\n", n);
    std::printf("  repaint scheduling (Form::flush, Qt)      %6.2f\n", static_cast<double>(schedulingAllocations) / n);
    std::printf("  repaint (Qt, the window's paint)          %6.2f   (%.2f repaints a tick)\n",
                static_cast<double>(repaintAllocations) / n, perTick);
    std::printf("time per tick (medians, the repaint's times the repaints a tick)\n");
    std::printf("  repaint scheduling (Form::flush, Qt)      %9.0f ns\n", bench::median(scheduling));
    std::printf("  repaint (Qt, the window's paint)          %9.0f ns   (%.0f ns each)\n", repaintNs,
                bench::median(repaints));
    std::printf("  whole tick through the runtime's timers   %9.0f ns\n", wholeNs);
    figure("repaints_per_tick", "%.2f", perTick);
    figure("repaint_allocations_per_tick", "%g",
           static_cast<double>(schedulingAllocations + repaintAllocations) / n);
    figure("repaint_ns_per_tick", "%.0f", wholeNs);
}

// The handlers' allocations: none, whatever the platform.
void countHandlerAllocations(Scene& scene)
{
    long long handlers = 0;
    scene.rewind();
    for (int i = 0; i < CountedTicks; ++i) {
        scene.prepare();
        {
            perf::AllocationCount count;
            scene.handlers();
            handlers += count.count();
        }
        scene.schedule();
        scene.settle();
    }
    std::printf("  handlers (Timer1_Timer + kolizie_Timer)   %6.2f allocations a tick\n",
                static_cast<double>(handlers) / CountedTicks);
    figure("allocations_per_tick", "%g", static_cast<double>(handlers) / CountedTicks);
}

// Under callgrind: one dump per part, each collected only around that part over a
// hundred ticks; the repaints wherever they run, counted. (Under valgrind the program
// runs so slowly that a compositor asks for a frame at nearly every tick.)
void collectInstructions(Scene& scene)
{
    Collection collection;
    const auto phase = [&](const char* name, auto&& measured, bool repaints) {
        scene.rewind();
        app().resetMeter();
        CALLGRIND_ZERO_STATS;
        for (int i = 0; i < CountedTicks; ++i) {
            scene.prepare();
            measured(collection);
            app().meter(true, repaints ? &collection : nullptr);
            scene.settle();
            app().meter(false);
        }
        CALLGRIND_DUMP_STATS_AT(name);
        std::printf("callgrind_repaints_%s: %zu\n", name, app().repaintNs.size());
    };
    const auto around = [](Collection& c, auto&& part) {
        c.on();
        part();
        c.off();
    };
    phase("handlers", [&](Collection& c) { around(c, [&] { scene.handlers(); }); scene.schedule(); }, false);
    phase("scheduling", [&](Collection& c) { scene.handlers(); around(c, [&] { scene.schedule(); }); }, false);
    phase("painting", [&](Collection&) { scene.handlers(); scene.schedule(); }, true);
    phase("whole", [&](Collection& c) { around(c, [&] { scene.timers(); }); }, true);
    std::printf("callgrind_ticks: %d\n", CountedTicks);
}

} // namespace

int main(int argc, char** argv)
{
    // This program's own options are taken out; the rest are Google Benchmark's.
    bool callgrind = false;
    for (int i = 1; i < argc;) {
        const bool isLabel = std::strcmp(argv[i], "--label") == 0 && i + 1 < argc;
        if (std::strcmp(argv[i], "--callgrind") != 0 && !isLabel) {
            ++i;
            continue;
        }
        callgrind = callgrind || !isLabel;
        if (isLabel)
            figureSuffix = std::string("_") + argv[i + 1];
        const int taken = isLabel ? 2 : 1;
        for (int j = i; j + taken < argc; ++j)
            argv[j] = argv[j + taken];
        argc -= taken;
    }
    menu::pickDisplay(); // as the program starts itself
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    Application application(qtArgc, qtArgv);
    Scene scene;

    // A tick must really repaint, or there is nothing to measure.
    const int before = scene.paintEvents();
    scene.prepare();
    scene.handlers();
    scene.schedule();
    scene.settle();
    bench::spinUntil([&] { return scene.paintEvents() > before; }, 1000);
    if (scene.paintEvents() == before) {
        std::fputs("a tick did not repaint the egg window\n", stderr);
        return 1;
    }

    if (callgrind) {
        if (!RUNNING_ON_VALGRIND)
            std::fputs("--callgrind: not running under valgrind, nothing is collected\n", stderr);
        collectInstructions(scene);
        return rt::endProcess(scene.calm() ? 0 : 1);
    }

    countHandlerAllocations(scene);
    measureTicks(scene);

    // The handlers alone take a few hundred nanoseconds: pausing the clock for every
    // fall of twenty ticks would cost about as much, so they are timed over long falls.
    benchmark::RegisterBenchmark("handlers", [&](benchmark::State& state) {
        scene.rewind(TicksPerLongFall, false);
        for (auto _ : state) {
            if (scene.fallen()) {
                state.PauseTiming();
                scene.rewind(TicksPerLongFall, false);
                state.ResumeTiming();
            }
            scene.handlers();
        }
    });
    benchmark::Initialize(&argc, argv);
    std::fflush(stdout);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (!scene.calm()) {
        std::fputs("an egg was caught or missed while measuring\n", stderr);
        return 1;
    }
    figure("tick_ns", "%.0f", reporter.medians.count("handlers") ? reporter.medians["handlers"] : 0.0);
    std::fflush(stdout);
    return rt::endProcess(0);
}
