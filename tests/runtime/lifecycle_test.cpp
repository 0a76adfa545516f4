// Show and Unload: a window's controls start over on every load, its variables do not,
// and a window may go away from inside its own handlers.
#include "test_form.h"

#include "support/fake_services.h"

#include "runtime/qt_services.h"
#include "runtime/runtime.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

void settle() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class LifecycleTest : public ::testing::Test {
protected:
    ~LifecycleTest() override
    {
        runtime.End();
        settle();
    }
    testing_support::FakeServices services;
    rt::Runtime runtime{services};
    TestForm form{runtime};
};

TEST_F(LifecycleTest, ShowLoadsOnceAndUnloadRunsFormUnloadFirst)
{
    form.Show();
    form.Show(); // already loaded: shown again, not reloaded
    EXPECT_EQ(form.log, std::vector<std::string>{"Form_Load"});
    EXPECT_TRUE(form.window()->isVisible());
    QPointer<QWidget> window = form.window();
    form.Unload();
    EXPECT_EQ(form.log.back(), "Form_Unload");
    EXPECT_FALSE(form.loaded());
    EXPECT_EQ(form.window(), nullptr);
    settle();
    EXPECT_TRUE(window.isNull());
    form.Unload(); // not loaded: nothing
    EXPECT_EQ(form.log.size(), 2u);
}

TEST_F(LifecycleTest, ControlsStartOverButVariablesOutliveUnload)
{
    form.Show();
    form.Image1.setLeft(999);
    form.Label1.setCaption("zmenené");
    form.Command1.setEnabled(false);
    form.Timer1.setEnabled(true);
    form.Unload();
    form.Show();
    EXPECT_EQ(form.counter, 2);
    EXPECT_EQ(form.Image1.left(), 0);
    EXPECT_EQ(form.Label1.caption(), "Text");
    EXPECT_TRUE(form.Command1.enabled());
    EXPECT_FALSE(form.Timer1.enabled());
}

TEST_F(LifecycleTest, FormLoadCalledAsAProcedureReloadsNothing)
{
    form.Show();
    form.Image1.setLeft(999);
    QWidget* window = form.window();
    form.Form_Load();
    EXPECT_EQ(form.Image1.left(), 999);
    EXPECT_EQ(form.window(), window);
}

TEST_F(LifecycleTest, TheCloseBoxUnloads)
{
    form.Show();
    form.window()->close();
    EXPECT_EQ(form.log.back(), "Form_Unload");
    EXPECT_FALSE(form.loaded());
    EXPECT_EQ(services.quits, 1) << "the last window is gone, so the program ends";
}

TEST_F(LifecycleTest, EndRunsNoFormUnload)
{
    form.Show();
    runtime.End();
    EXPECT_EQ(form.log, std::vector<std::string>{"Form_Load"});
    EXPECT_FALSE(form.loaded());
    EXPECT_EQ(services.quits, 1);
}

TEST_F(LifecycleTest, TheProgramEndsOnlyWithItsLastWindow)
{
    TestForm other(runtime, "Other");
    form.Show();
    other.Show();
    form.Unload();
    EXPECT_EQ(services.quits, 0);
    other.Unload();
    EXPECT_EQ(services.quits, 1);
    settle();
}

TEST_F(LifecycleTest, AWindowMayUnloadFromItsOwnClick)
{
    form.Show();
    form.unloadOnClick = true;
    QPointer<QWidget> window = form.window();
    QWidget* button = form.Command1.widget();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(form.loaded());
    settle();
    EXPECT_TRUE(window.isNull());
}

TEST_F(LifecycleTest, AWindowMayUnloadFromItsOwnTick)
{
    form.Show();
    form.unloadOnTick = true;
    form.Timer1.setEnabled(true);
    services.advance(100);
    EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "Timer1_Timer"), 1);
    EXPECT_FALSE(form.loaded());
    EXPECT_EQ(services.liveTimers(), 0);
}

// The same on the system's real timer: the tick that unloads runs to its end on freed
// nothing (the sanitizer build proves it).
TEST(RealTimerLifecycleTest, AWindowMayUnloadFromItsOwnRealTimerTick)
{
    // The real timers, but no real quit: leaving the event loop would also end every
    // later modal loop in this test process.
    struct RealTimers : rt::QtServices {
        void quit() override {}
    } services;
    rt::Runtime runtime(services);
    auto form = std::make_unique<TestForm>(runtime);
    form->Show();
    form->unloadOnTick = true;
    form->Timer1.setEnabled(true);
    QElapsedTimer clock;
    clock.start();
    while (form->loaded() && clock.elapsed() < 30'000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    EXPECT_FALSE(form->loaded());
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    settle();
    EXPECT_EQ(std::count(form->log.begin(), form->log.end(), "Timer1_Timer"), 1);
}

} // namespace
