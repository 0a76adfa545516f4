// The checker sees a broken program: each fault planted here is one the monkey must
// report, in the state of a window or in the runtime under it.
#include "monkey/checker.h"
#include "monkey/monkey_services.h"

#include "runtime/runtime.h"
#include "support/events.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using monkey::Step;
using monkey::Window;

// Each test builds its own services, runtime, program and checker from the members below, in the
// order they are declared; the checker takes the other three by reference, so it has to stay
// declared last.
class CheckerTest : public ::testing::Test {
protected:
    CheckerTest()
    {
        // Every tick that reaches this hook is checked at once as a Tick step with its interval,
        // so a fault a handler makes fails the test on the tick that made it, and the failure
        // names that interval.
        services.afterTick = [this](int interval) {
            Step tick;
            tick.kind = Step::Tick;
            tick.interval = interval;
            EXPECT_EQ(checker.check(tick), std::vector<std::string>{}) << "a tick of " << interval << " ms";
        };
        // The program starts before the first check, so the Start step compares the checker's
        // fresh model with the menu the program now shows.
        program.start();
        Step start;
        start.kind = Step::Start;
        EXPECT_EQ(checker.check(start), std::vector<std::string>{});
    }
    // Ending the runtime first and then delivering the deferred deletes lets windows scheduled
    // with deleteLater be destroyed before the program and runtime members go away.
    ~CheckerTest() override
    {
        runtime.End();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens a game the way its menu button does, and checks the switch.
    void open(Window game)
    {
        menu::MenuWindow& m = program.Form1;
        // Anything other than Eggs or Hats falls through to Command3, so passing Window::Menu here
        // would click the slot machine's button.
        rt::Button& button = game == Window::Eggs ? m.Command1 : game == Window::Hats ? m.Command2 : m.Command3;
        button.click();
        Step click;
        click.kind = Step::Click;
        click.button = &button;
        // An ASSERT inside a helper returns only from open() itself, so a failed switch is
        // recorded but the calling test keeps running.
        ASSERT_EQ(checker.check(click), std::vector<std::string>{}) << "opening " << name(game);
    }

    // A Quiet step claims that nothing changed, so any difference between the checker's own count
    // and what the program holds or shows comes back as a violation.
    std::vector<std::string> quiet()
    {
        Step step;
        step.kind = Step::Quiet;
        return checker.check(step);
    }

    monkey::ManualClockServices services{1};
    rt::Runtime runtime{services};
    menu::Program program{runtime};
    monkey::Checker checker{program, runtime, services};
};

// A newline follows each line, so an empty list gives an empty string, and a search in it for a
// reported phrase fails.
std::string joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const auto& line : lines)
        all += line + "\n";
    return all;
}

TEST_F(CheckerTest, AProgramLeftAloneHasNoViolations)
{
    // Each game gets the same round trip: it is opened, checked quiet, unloaded from outside, and
    // closed with a step that expects the menu back.
    for (Window game : {Window::Eggs, Window::Hats, Window::Slots}) {
        open(game);
        EXPECT_EQ(quiet(), std::vector<std::string>{});
        form(program, game)->Unload();
        Step close;
        close.kind = Step::Input;
        close.close = true;
        // Unload from outside is what the close box does: the menu comes back.
        EXPECT_EQ(checker.check(close), std::vector<std::string>{}) << name(game);
    }
}

// One planted fault: the window it belongs to, a function that breaks the program's state
// directly, and a phrase that the checker's report must contain.
struct Planted {
    const char* fault;
    Window window;
    std::function<void(menu::Program&)> plant;
    const char* reported;
};

TEST_F(CheckerTest, EveryPlantedFaultIsReported)
{
    const Planted cases[] = {
        {"two previews", Window::Menu, [](menu::Program& p) { p.Form1.Image2.setVisible(true); }, "preview 1 expected"},
        {"a basket between columns", Window::Eggs, [](menu::Program& p) { p.vendrila1.Image1.setLeft(100); }, "basket"},
        {"an egg off the grid", Window::Eggs, [](menu::Program& p) { p.vendrila1.vajicko2.setTop(-1380); }, "egg 2 at"},
        {"61 seconds", Window::Eggs, [](menu::Program& p) { p.vendrila1.cas = 61; }, "cas is 61"},
        {"a score label behind", Window::Eggs, [](menu::Program& p) { p.vendrila1.skore = 3; }, "skore 3"},
        {"the eggs stopped", Window::Eggs, [](menu::Program& p) { p.vendrila1.Timer1.setEnabled(false); }, "timers"},
        {"an attempt lost", Window::Hats, [](menu::Program& p) { p.vendrila2.pokusy = 4; }, "pokusy 4"},
        {"a misspelt caption", Window::Hats,
         [](menu::Program& p) { p.vendrila2.Command1.setCaption(QString::fromUtf8("Hadat")); }, "the button reads"},
        {"a hat lifted alone", Window::Hats, [](menu::Program& p) { p.vendrila2.klobuk2.setTop(960); }, "hat 2 stands"},
        {"money from nowhere", Window::Slots, [](menu::Program& p) { p.vendrila3.peniaze = 1300; }, "peniaze 1300"},
        {"a digit 10", Window::Slots, [](menu::Program& p) { p.vendrila3.cislo3 = 10; }, "digit 10"},
        {"play again disabled while idle", Window::Slots,
         [](menu::Program& p) { p.vendrila3.Command2.setEnabled(false); }, "idle: Command1"},
        {"a win spot without a win", Window::Slots, [](menu::Program& p) { p.vendrila3.vyhra2.setVisible(true); },
         "win spot shown"},
        {"the reels turning while idle", Window::Slots, [](menu::Program& p) { p.vendrila3.Timer1.setEnabled(true); },
         "Timer1 on"},
        {"a second window loaded", Window::Hats, [](menu::Program& p) { p.vendrila3.Show(); }, "2 windows are loaded"},
        {"a label drawn out of step", Window::Slots, [](menu::Program& p) { p.vendrila3.Label4.setCaption("Peniaze: 0"); },
         "label Label4 holding"},
    };
    for (const Planted& c : cases) {
        SCOPED_TRACE(c.fault);
        // The game is opened before the fault is planted, so the checker's model already expects
        // that window; Menu cases plant on the menu as it stands after start.
        if (c.window != Window::Menu)
            open(c.window);
        c.plant(program);
        // Only a substring of the joined report is looked for, so any other violations the same
        // fault causes do not fail the case.
        const std::string found = joined(quiet());
        EXPECT_NE(found.find(c.reported), std::string::npos) << "reported:\n" << found;
        // Start the next case from a fresh program state.
        runtime.End();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The Start check after restarting shows that the checker's model was reset too, so one
        // case's fault cannot carry over into the next.
        program.start();
        Step start;
        start.kind = Step::Start;
        EXPECT_EQ(checker.check(start), std::vector<std::string>{}) << "after " << c.fault;
    }
}

TEST_F(CheckerTest, ATickMustBeAFallOrACatch)
{
    open(Window::Eggs);
    services.advance(1000); // honest ticks, checked one by one
    EXPECT_EQ(quiet(), std::vector<std::string>{});
    // An egg that jumps two steps in one tick.
    program.vendrila1.vajicko1.setTop(program.vendrila1.vajicko1.top() + 240);
    // The tick is reported by hand without advancing the clock, so the planted jump is the only
    // change the checker sees for it.
    Step tick;
    tick.kind = Step::Tick;
    tick.interval = 10;
    const std::string found = joined(checker.check(tick));
    EXPECT_NE(found.find("neither made the eggs fall nor caught them"), std::string::npos) << found;
}

// A window whose focus went nowhere takes no Space and no Tab: while it has a button
// that can take a click, the keyboard must be on one of its buttons.
TEST_F(CheckerTest, AWindowWithAButtonToTakeTheKeyboardKeepsItsFocusOnOne)
{
    open(Window::Hats);
    QWidget* window = program.vendrila2.window();
    ASSERT_TRUE(testing_support::activate(window));
    // kind keeps its default, Quiet; settled also asks for the runtime checks that need the loaded
    // window to be the active one.
    Step settled;
    settled.settled = true;
    EXPECT_EQ(checker.check(settled), std::vector<std::string>{});
    // This guards clearFocus against a null focus widget and confirms the first check passed with
    // the focus on something.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QApplication::focusWidget()->clearFocus();
    const std::string found = joined(checker.check(settled));
    EXPECT_NE(found.find("the focus is on nothing"), std::string::npos) << found;
}

TEST_F(CheckerTest, AQuestionFromAGameThatAsksNoneIsReported)
{
    open(Window::Hats);
    // The hat game asks no questions, so a BoxOpen step it owns is reported whatever its prompt,
    // title and buttons are.
    Step box;
    box.kind = Step::BoxOpen;
    box.owner = Window::Hats;
    box.prompt = "?";
    const std::string found = joined(checker.check(box));
    EXPECT_NE(found.find("which asks none"), std::string::npos) << found;
}

} // namespace
