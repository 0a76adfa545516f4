// The real-desktop monkey's own rules: the input file a replay reads, and what a gesture
// must do, which decides what it reports as a violation.
#include "monkey/x_expect.h"
#include "monkey/x_gesture.h"

#include "support/program_fixture.h"

#include <QMessageBox>

#include <gtest/gtest.h>

namespace {

using monkey::Expectation;
using monkey::Gesture;
using monkey::Observed;
using monkey::Outcome;
using monkey::Situation;
using monkey::XInput;

// Every kind of input goes through toText and back through parseInput and must return equal in
// every field. The negative y shows that a sign survives the round trip.
TEST(XMonkeyInputTest, AReplayReadsBackTheInputAsItWasSent)
{
    const XInput sent[] = {XInput::move(QPoint(415, -2)), XInput::button(3, true),     XInput::button(1, false),
                           XInput::key("KP_Enter", true), XInput::key("Alt_L", false), XInput::close(XInput::Box),
                           XInput::close(XInput::Loaded), XInput::wait(1324)};
    for (const XInput& in : sent) {
        SCOPED_TRACE(toText(in));
        const std::optional<XInput> back = monkey::parseInput(toText(in));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->kind, in.kind);
        EXPECT_EQ(back->at, in.at);
        EXPECT_EQ(back->number, in.number);
        EXPECT_EQ(back->keysym, in.keysym);
        EXPECT_EQ(back->down, in.down);
        EXPECT_EQ(back->target, in.target);
    }
    // Each line breaks one rule: empty, an unknown kind letter (E, S), a key or button without d
    // or u, a close target that is neither box nor loaded, a move without its y.
    for (const char* line : {"", "E 12 key space", "S 3", "K space", "B 1 x", "C window", "M 4"})
        EXPECT_FALSE(monkey::parseInput(line)) << line;
}

// Wraps raw inputs unchanged, for shapes the press and click helpers cannot build.
Gesture gesture(std::vector<XInput> inputs)
{
    Gesture g;
    g.what = "test";
    g.inputs = std::move(inputs);
    return g;
}

// press gives the modifiers down, the key down and up, then the modifiers up in reverse. With one
// modifier that is the four-key shape the expectation reads as a modified key.
Gesture key(const std::string& name, const std::vector<std::string>& modifiers = {})
{
    Gesture g;
    g.what = name;
    g.press(name, modifiers);
    return g;
}

// Move, left down, left up: the one-place left click the expectation recognises.
Gesture click(QPoint at)
{
    Gesture g;
    g.what = "click";
    g.click(at);
    return g;
}

// The question's box as the player sees it, "Nie" holding the focus.
TEST(XMonkeyExpectTest, OnlyTheQuestionsOwnButtonsAndKeysAnswerIt)
{
    // The box only has to exist: the expectation checks the pointer for null and works from the
    // rectangles and the focus.
    QMessageBox box;
    Situation s;
    s.box = &box;
    s.client = QRect(100, 100, 200, 150);
    s.yes = QRect(150, 300, 60, 25);
    // QRect includes its right and bottom edges, so Nie spans x 220 to 279 and y 300 to 324. The
    // click at (279, 324) below is its last pixel. (120, 120) lies in the client area but on
    // neither button.
    s.no = QRect(220, 300, 60, 25);
    // With the focus on 1, Tab must move it to 1 - 1 = 0, and Enter or Space must answer 1.
    s.boxFocus = 1;
    s.free = true;
    using Box = Expectation::Box;
    const struct {
        const char* what;
        Gesture gesture;
        Box box;
        int button;
    } cases[] = {
        {"Escape", key("Escape"), Box::Stays, 1},
        {"the window manager's close", gesture({XInput::close(XInput::Box)}), Box::Stays, 1},
        {"Alt+F4", key("F4", {"Alt_L"}), Box::Stays, 1},
        {"the window under it", click(QPoint(120, 120)), Box::Stays, 1},
        {"reading", gesture({XInput::wait(800)}), Box::Stays, 1},
        {"Tab", key("Tab"), Box::Focus, 0},
        {"Shift+Tab", key("Tab", {"Shift_L"}), Box::Focus, 0},
        {"Enter", key("Return"), Box::Answer, 1},
        {"Enter on the keypad", key("KP_Enter"), Box::Answer, 1},
        {"Space", key("space"), Box::Answer, 1},
        {"a click on Áno", click(QPoint(160, 310)), Box::Answer, 0},
        {"a click on Nie", click(QPoint(279, 324)), Box::Answer, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Expectation e = monkey::expect(c.gesture, s);
        ASSERT_TRUE(e.armed);
        EXPECT_EQ(e.box, c.box);
        EXPECT_EQ(e.boxButton, c.button);
    }
    s.free = false; // a key held from before: its repeats go to the box too
    // expect returns before it looks at the gesture, so the result stays unarmed.
    EXPECT_FALSE(monkey::expect(key("Return"), s).armed);
}

TEST(XMonkeyExpectTest, WhatWasSeenIsHeldToWhatWasExpected)
{
    using Box = Expectation::Box;
    // These expectations are built by hand, so verify is tested apart from expect.
    Expectation clickStart;
    clickStart.armed = true;
    clickStart.clicks = {"vendrila3.Command1"};
    // Releases are known here, but none are listed. A seen click with no release therefore agrees.
    clickStart.releasesKnown = true;
    Expectation holdLeft;
    holdLeft.armed = true;
    holdLeft.arrowUps = 1;
    Expectation stays;
    stays.armed = true;
    stays.box = Box::Stays;
    stays.boxButton = 0;
    Expectation answerYes = stays;
    answerYes.box = Box::Answer;
    Expectation released;
    released.armed = true;
    released.releasesKnown = true;
    // "?" accepts whatever control the one release fell on, but the counts must still match, so
    // seeing no release fails.
    released.releases = {"?"};

    Observed clicked;
    clicked.clicks = {"vendrila3.Command1"};
    Observed clickedTwice = clicked;
    clickedTwice.clicks.push_back("vendrila3.Command1");
    Observed askedMeanwhile = clicked;
    askedMeanwhile.asked = true;
    // This release would not match, but verify stops after the clicks once a question was asked,
    // so the case still passes.
    askedMeanwhile.releases = {"-"};
    Observed twoArrows;
    twoArrows.arrowUps = 2;
    Observed oneArrow;
    oneArrow.arrowUps = 1;
    Observed answeredYes;
    answeredYes.answers = {0};
    Observed answeredNo;
    answeredNo.answers = {1};
    Observed nothing;
    Observed oneRelease;
    oneRelease.releases = {"vendrila1.vajicko2"};

    // Each Outcome gives whether the box is open, then the button holding its focus.
    const Outcome open{true, 0};
    const Outcome focusMoved{true, 1};
    const Outcome closed{false, -1};
    const struct {
        const char* what;
        const Expectation& expected;
        const Observed& seen;
        Outcome outcome;
        bool right;
    } cases[] = {
        {"the click came", clickStart, clicked, closed, true},
        {"the click came twice", clickStart, clickedTwice, closed, false},
        {"no click came", clickStart, nothing, closed, false},
        {"a question took the rest of the input", clickStart, askedMeanwhile, closed, true},
        {"one key-up for a held arrow", holdLeft, oneArrow, closed, true},
        {"two key-ups for a held arrow", holdLeft, twoArrows, closed, false},
        {"the question stayed", stays, nothing, open, true},
        {"the question was answered", stays, answeredNo, closed, false},
        {"the focus moved", stays, nothing, focusMoved, false},
        {"the answer expected", answerYes, answeredYes, closed, true},
        {"the other answer", answerYes, answeredNo, closed, false},
        {"no answer", answerYes, nothing, open, false},
        {"a release on whatever moved there", released, oneRelease, closed, true},
        {"no release", released, nothing, closed, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(monkey::verify(c.expected, c.seen, c.outcome).empty(), c.right);
    }
}

// The slot machine as the player sees it: which button a click, Space or an access key
// clicks, and what a disabled button does with a click.
class XMonkeyWindowTest : public testing_support::ProgramTest {
protected:
    XMonkeyWindowTest()
    {
        // The window under test is vendrila3, reached after Form1.Command3 is clicked and the
        // events settle.
        program.Form1.Command3.click();
        settle();
        s.form = &slot;
        // The client area is placed at (300, 200) with the window's own size, so a control's
        // screen point is that offset plus its position in the window.
        s.client = QRect(QPoint(300, 200), slot.window()->size());
        s.free = true;
    }
    std::vector<std::string> clicks(const Gesture& g) { return monkey::expect(g, s).clicks; }
    // Adds the client origin to the centre of the control's pixel rectangle, giving the screen
    // point a click must reach.
    QPoint centre(const rt::Placed& control) const { return s.client.topLeft() + control.pixelRect().center(); }

    slots::SlotWindow& slot = program.vendrila3;
    Situation s;
};

TEST_F(XMonkeyWindowTest, AGestureClicksTheButtonItFallsOnOrNamesByItsAccessKey)
{
    using Clicks = std::vector<std::string>;
    EXPECT_EQ(clicks(click(centre(slot.Command1))), Clicks{"vendrila3.Command1"});
    // The letter finds the button whose caption has & before it, in either case.
    EXPECT_EQ(clicks(key("s", {"Alt_L"})), Clicks{"vendrila3.Command1"});
    EXPECT_EQ(clicks(key("h", {"Alt_L"})), Clicks{"vendrila3.Command2"});
    EXPECT_EQ(clicks(key("s")), Clicks{}) << "without Alt a letter is no access key";
    // Both name whichever button holds the focus, so they agree without the test knowing which one
    // it is.
    EXPECT_EQ(clicks(key("Return")), clicks(key("space"))) << "Enter presses the focused button, as Space does";
    EXPECT_EQ(clicks(key("KP_Enter")), clicks(key("space")));

    const Expectation onLabel = monkey::expect(click(centre(slot.Label4)), s);
    EXPECT_EQ(onLabel.releases, std::vector<std::string>{"vendrila3.Label4"});

    slot.Command1.click(); // the reels spin: "Znovu hrať" is disabled, a timer runs
    // Mirrors the running timer, so a release that does not land on a button is expected as "?".
    s.moving = true;
    // The disabled button is still the widget under the pointer: it is found but cannot be
    // clicked, and since it is a button no release is expected of the window either.
    const Expectation onDisabled = monkey::expect(click(centre(slot.Command2)), s);
    EXPECT_TRUE(onDisabled.armed);
    EXPECT_EQ(onDisabled.clicks, Clicks{});
    EXPECT_EQ(onDisabled.releases, std::vector<std::string>{}) << "a disabled button passes no click on";
    EXPECT_EQ(clicks(key("h", {"Alt_L"})), Clicks{});
    EXPECT_EQ(monkey::expect(click(centre(slot.Label4)), s).releases, std::vector<std::string>{"?"})
        << "while a timer runs, what lies under the pointer may move";
    // One pixel above the client's corner lies on the frame, outside the client area, so the click
    // is disarmed.
    EXPECT_FALSE(monkey::expect(click(s.client.topLeft() - QPoint(0, 1)), s).armed) << "the frame is the window manager's";
}

} // namespace
