// Taps: a finger does what a mouse click does, on the drawn controls and on the buttons,
// so that the menu, the hats and the slot machine are played by taps; a touch the system
// takes back clicks nothing, and the next tap works; a window whose question is open
// takes no tap.
#include "touch_support.h"

#include "hats/hat_fixture.h"
#include "runtime/test_form.h"
#include "slots/slot_fixture.h"
#include "support/events.h"
#include "support/fake_services.h"

#include "runtime/runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::tapAt;
using testing_support::touchDown;
using testing_support::touchMove;
using testing_support::touchUp;
using touch_testing::cancelTouch;

class TapTest : public ::testing::Test {
protected:
    TapTest() { form.Show(); }
    ~TapTest() override
    {
        if (form.loaded())
            form.Unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The clicks the form has seen since the last look.
    std::vector<std::string> clicks()
    {
        std::vector<std::string> seen;
        for (const std::string& entry : form.log)
            if (entry.ends_with("_Click"))
                seen.push_back(entry);
        form.log.clear();
        return seen;
    }
    QWidget* window() const { return form.window(); }

    testing_support::FakeServices services;
    rt::Runtime runtime{services};
    TestForm form{runtime};
};

using Clicks = std::vector<std::string>;

// The form is 200 × 160 pixels: Image1 at 0..100, Image2 over it at 50..150, Label1 at
// (8, 120), the buttons Command2 at (100, 80) and Command1 at (100, 120).
struct Spot {
    const char* what;
    QPoint pixel;
    Clicks expected;
};

const Spot spots[] = {
    {"Image1 alone", {20, 20}, {"Image1_Click"}},
    {"Image2 over Image1", {70, 70}, {"Image2_Click"}},
    {"Label1", {20, 128}, {"Label1_Click"}},
    {"the button Command1", {140, 132}, {"Command1_Click"}},
    {"the button Command2", {140, 92}, {"Command2_Click"}},
    {"no control", {180, 20}, {}},
};

TEST_F(TapTest, ATapClicksTheControlUnderTheFinger)
{
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.what);
        tapAt(window(), spot.pixel);
        EXPECT_EQ(clicks(), spot.expected);
    }
}

// A click is a finger put down and lifted on one control, as a mouse's is a press and a
// release on one.
TEST_F(TapTest, AFingerLiftedElsewhereClicksNothing)
{
    const struct {
        const char* what;
        QPoint down;
        QPoint up;
    } cases[] = {
        {"off Image1", {20, 20}, {180, 20}},
        {"from Image1 onto Label1", {20, 20}, {20, 128}},
        {"from nothing onto Image1", {180, 20}, {20, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        touchDown(window(), c.down);
        touchMove(window(), c.up);
        touchUp(window(), c.up);
        EXPECT_EQ(clicks(), Clicks{});
    }
}

// A touch the system takes back (a gesture of the desktop's, or of the phone's) clicks
// nothing, and leaves no finger behind: the next tap clicks, on the same control and on
// another, and so does the one after it.
TEST_F(TapTest, ACancelledTouchClicksNothingAndTheNextTapsWork)
{
    for (const Spot& cancelled : spots) {
        SCOPED_TRACE(cancelled.what);
        touchDown(window(), cancelled.pixel);
        cancelTouch(window());
        EXPECT_EQ(clicks(), Clicks{});
        for (const Spot& next : {cancelled, spots[0], spots[3]}) {
            SCOPED_TRACE(next.what);
            tapAt(window(), next.pixel);
            EXPECT_EQ(clicks(), next.expected);
        }
    }
}

// While the window's question is open its input gate is closed: a tap clicks nothing.
TEST_F(TapTest, NoTapPassesWhileTheQuestionIsOpen)
{
    services.answer = [&](const testing_support::Question&) {
        for (const Spot& spot : spots)
            tapAt(window(), spot.pixel);
        return rt::No;
    };
    EXPECT_EQ(form.ask(), rt::No);
    EXPECT_EQ(clicks(), Clicks{});
    tapAt(window(), spots[0].pixel);
    EXPECT_EQ(clicks(), spots[0].expected);
}

class HatTapTest : public hats_testing::HatTest {
protected:
    void tapHat(int k) { testing_support::tap(hat(k)); }
    void tapButton() { testing_support::tap(game.Command1); }
};

// A whole hat game by taps: the button, the hats, and the button again for a new game.
TEST_F(HatTapTest, AWholeGameIsPlayedByTaps)
{
    const int hidden[] = {1, 2, 3, 1, 2};
    const int picked[] = {1, 2, 3, 1, 3};
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        services.draws.push_back(testing_support::pick(hidden[round] - 1, 3));
        tapButton();
        EXPECT_FALSE(game.Command1.enabled()) << "the tap on Hádať hid the ball";
        tapHat(picked[round]);
    }
    expectScore(0, 19);
    expectPhase(hats_testing::Phase::Over);
    tapButton();
    expectScore(5, 0);
    expectPhase(hats_testing::Phase::Ready);
}

// The menu opens each game by a tap on its picture button, and a tap on a game's name
// shows its preview.
TEST_F(HatTapTest, TheMenuOpensEveryGameByATap)
{
    game.Unload();
    settle();
    auto& menu = program.Form1;
    const struct {
        rt::Label& name;
        rt::Image& preview;
        rt::Button& button;
        rt::Form& game;
    } games[] = {{menu.Label1, menu.Image1, menu.Command1, program.vendrila1},
                 {menu.Label2, menu.Image2, menu.Command2, program.vendrila2},
                 {menu.Label3, menu.Image3, menu.Command3, program.vendrila3}};
    for (const auto& g : games) {
        SCOPED_TRACE(g.game.name());
        ASSERT_TRUE(menu.loaded());
        testing_support::tap(g.name);
        EXPECT_TRUE(g.preview.visible());
        testing_support::tap(g.button);
        EXPECT_TRUE(g.game.loaded());
        EXPECT_FALSE(menu.loaded());
        g.game.Unload();
        settle();
    }
}

class SlotTapTest : public slot_testing::SlotTest {};

// A spin started and stopped by taps on the machine's buttons, and a new game by a tap.
TEST_F(SlotTapTest, SpinsAreStartedAndStoppedByTaps)
{
    services.draws = {testing_support::pick(1, 9), testing_support::pick(6, 9), testing_support::pick(8, 9)};
    testing_support::tap(slot.Command1);
    EXPECT_TRUE(spinning());
    steps(1);
    testing_support::tap(slot.Command1);
    EXPECT_FALSE(spinning());
    EXPECT_EQ(reels(), digits(2, 7, 9));
    EXPECT_EQ(slot.vyhra, 1000);
    EXPECT_EQ(slot.peniaze, 2000);
    testing_support::tap(slot.Command2);
    EXPECT_EQ(slot.peniaze, 1200) << "a tap on the new-game button";
}

} // namespace
