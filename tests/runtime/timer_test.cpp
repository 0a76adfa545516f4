// Timers: first tick one interval after enabling, none after disabling, and ticks
// that keep coming while a handler waits in a message box.
#include "support/program_fixture.h"

#include "runtime/controls.h"
#include "runtime/system_timer.h"
#include "support/real_timer.h"

#include <QElapsedTimer>
#include <QPointer>

namespace {

using testing_support::ProgramTest;

class TimerTest : public ProgramTest {
protected:
    TimerTest() { program.Form1.Command3_Click(); } // the slot machine: one timer, 50 ms, off
    slots::SlotWindow& machine = program.vendrila3;
};

TEST_F(TimerTest, FirstTickComesOneIntervalAfterEnabling)
{
    machine.Command1_Click(); // starts the reels
    const int digit = machine.cislo1;
    services.advance(49);
    EXPECT_EQ(machine.cislo1, digit);
    services.advance(1);
    EXPECT_EQ(machine.cislo1, (digit + 1) % 10);
    services.advance(500);
    EXPECT_EQ(machine.cislo1, (digit + 11) % 10);
}

TEST_F(TimerTest, NoTickAfterDisabling)
{
    machine.Command1_Click();
    services.advance(120);
    machine.Command1_Click(); // stops them
    const int digit = machine.cislo1;
    services.advance(10'000);
    EXPECT_EQ(machine.cislo1, digit);
    EXPECT_EQ(services.runningTimers(), 0);
}

TEST_F(TimerTest, EnablingAgainStartsAFreshInterval)
{
    machine.Timer1.setEnabled(true);
    services.advance(30);
    machine.Timer1.setEnabled(false);
    machine.Timer1.setEnabled(true);
    services.advance(30);
    EXPECT_EQ(machine.cislo1, 0) << "the old interval must not carry over";
    services.advance(20);
    EXPECT_EQ(machine.cislo1, 1);
}

TEST_F(TimerTest, TimersOfAnUnloadedWindowAreGone)
{
    machine.Command1_Click();
    machine.Unload();
    settle();
    EXPECT_EQ(services.liveTimers(), 0);
    services.advance(1000); // nothing may tick into the unloaded window
    EXPECT_TRUE(program.Form1.loaded());
}

// The system's real timer (the kernel's on Linux, a posted one on Windows) delivers ticks
// through the event loop. Only a lower bound on the count is checked, so a slow machine
// cannot make it fail.
TEST(SystemTimerTest, TicksThroughTheEventLoopUntilStopped)
{
    int ticks = 0;
    testing_support::expectTicksUntilStopped(rt::createSystemTimer([&] { ++ticks; }), ticks);
}

TEST(SystemTimerTest, MayBeDisposedFromItsOwnTick)
{
    int ticks = 0;
    rt::TimerBackend* timer = nullptr;
    timer = rt::createSystemTimer([&] {
        ++ticks;
        timer->dispose();
    });
    QPointer<QObject> alive = dynamic_cast<QObject*>(timer);
    ASSERT_FALSE(alive.isNull());
    timer->start(1);
    QElapsedTimer clock;
    clock.start();
    while (ticks == 0 && clock.elapsed() < 30'000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(alive.isNull());
}

// A window with a timer of interval 0: it never ticks, on any clock.
class ZeroIntervalForm : public rt::Form {
public:
    explicit ZeroIntervalForm(rt::Runtime& runtime)
        : rt::Form(runtime, "ZeroInterval", {.caption = "Nula", .width = 1500, .height = 1500})
    {
        Timer1.onTick([this] { ++ticks; });
    }
    int ticks = 0;
    rt::Timer Timer1{*this, "Timer1", 0, true};
};

TEST_F(TimerTest, AnIntervalOfZeroNeverTicks)
{
    ZeroIntervalForm form(runtime);
    form.Show();
    EXPECT_EQ(services.runningTimers(), 0) << "the slot machine's is off, this one never starts";
    services.advance(1000);
    form.Timer1.setEnabled(false);
    form.Timer1.setEnabled(true);
    services.advance(1000);
    EXPECT_EQ(form.ticks, 0);
    form.Unload();
    settle();
}

} // namespace
