// The slot machine played with real mouse clicks, access keys, Tab and Space, and closed
// with its close box.
#include "slot_fixture.h"

#include "support/events.h"

#include <functional>

namespace {

using slot_testing::SlotTest;
using testing_support::altKey;
using testing_support::click;
using testing_support::closeBox;
using testing_support::pick;

class SlotInputTest : public SlotTest {
protected:
    SlotInputTest()
    {
        activated = testing_support::activate(slot.window());
    }
    QWidget* focused() const { return QApplication::focusWidget(); }

    bool activated = false;
};

TEST_F(SlotInputTest, MouseClicksStartStopAndStartANewGame)
{
    services.draws = {pick(6, 9), pick(1, 9), pick(6, 9)};
    click(slot.Command1);
    EXPECT_TRUE(spinning());
    steps(1); // 7 2 7
    click(slot.Command2);
    EXPECT_EQ(slot.peniaze, 1000) << "play again is disabled while the reels spin";
    click(slot.Command1);
    EXPECT_FALSE(spinning());
    EXPECT_EQ(panel(), "Peniaze: 2200|Výhier: 3|Vyhral si: 1200");
    EXPECT_EQ(spots(), "coins banknotes banknotes");
    EXPECT_EQ(services.beeps, 1);
    click(slot.Command2);
    EXPECT_EQ(everything(), FreshGame);
}

// Each access key clicks within its own key event, as a mouse click does: the handler
// has run when the key returns. A disabled button's access key does nothing.
TEST_F(SlotInputTest, AccessKeysClickAtOnceAndOnlyEnabledButtons)
{
    ASSERT_TRUE(activated);
    services.draws = {pick(1, 9), pick(3, 9), pick(8, 9)};
    const struct {
        Qt::Key letter;
        const char* what;
        std::function<bool()> after;
    } keys[] = {
        {Qt::Key_S, "Alt+S starts", [&] { return spinning() && slot.peniaze == 1000; }},
        {Qt::Key_H, "Alt+H does nothing while the reels spin",
         [&] { return spinning() && slot.peniaze == 1000 && services.randomizeCount == 1; }},
        {Qt::Key_P, "Alt+P stops at once, on the digits drawn",
         [&] { return !spinning() && reels() == digits(1, 3, 8) && slot.Command2.enabled(); }},
        {Qt::Key_P, "Alt+P again does nothing: the button reads Spustiť", [&] { return !spinning(); }},
        {Qt::Key_H, "Alt+H starts a new game", [&] { return everything() == FreshGame && services.randomizeCount == 2; }},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.what);
        altKey(slot, k.letter);
        EXPECT_TRUE(k.after());
    }
}

// Only the two buttons take the focus; a disabled Command2 is skipped.
TEST_F(SlotInputTest, TabMovesBetweenTheButtonsAndSpaceClicksTheFocusedOne)
{
    ASSERT_TRUE(activated);
    ASSERT_EQ(focused(), slot.Command1.widget()) << "Command1 has the focus on opening";
    services.draws = {pick(0, 9), pick(0, 9), pick(0, 9)};
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_TRUE(spinning());
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), slot.Command1.widget()) << "Command2 is disabled while spinning";
    steps(2); // 2 2 2
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_FALSE(spinning());
    EXPECT_EQ(slot.peniaze, 1600);

    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), slot.Command2.widget());
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_EQ(everything(), FreshGame);
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), slot.Command1.widget());

    // A start by Alt+S from Command2 disables it under the focus: Space must still stop.
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_EQ(focused(), slot.Command2.widget());
    altKey(slot, Qt::Key_S);
    ASSERT_TRUE(spinning());
    EXPECT_EQ(focused(), slot.Command1.widget());
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_FALSE(spinning());
}

// Closing ends a spin without payout; the next opening is a fresh idle game whatever the
// last one left behind.
TEST_F(SlotTest, ClosingBringsTheMenuBackAndReopeningStartsAFreshGame)
{
    const struct {
        const char* when;
        bool spinning;
    } cases[] = {{"while spinning", true}, {"after a win", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        start(6, 6, 6);
        steps(1); // 7 7 7
        if (!c.spinning)
            slot.Command1_Click();
        const int money = slot.peniaze;
        const int beeps = services.beeps;

        closeBox(slot);
        settle();
        ASSERT_EQ(loadedForm(), &program.Form1);
        EXPECT_EQ(services.liveTimers(), 0) << "the reel timer went with the window";
        EXPECT_EQ(slot.peniaze, money) << "no payout on closing";
        EXPECT_EQ(services.beeps, beeps);
        EXPECT_EQ(services.quits, 0);

        const int seeds = services.randomizeCount;
        program.Form1.Command3.click();
        settle();
        ASSERT_EQ(loadedForm(), &slot);
        EXPECT_EQ(everything(), FreshGame);
        EXPECT_EQ(services.randomizeCount, seeds + 1);
        services.advance(1000);
        EXPECT_EQ(reels(), digits(0, 0, 0));
    }
    EXPECT_TRUE(services.questions.empty());
}

} // namespace
