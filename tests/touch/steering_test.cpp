// The basket by touch: a finger beside it is the arrow key of that side. A tap moves it
// one column; a finger held or dragged moves it column by column towards the finger, at
// the pace of a held key, and stops it under the finger; a cancelled touch moves it no
// more; nothing moves it while the end-of-round question is open; and a whole round is
// played by touch alone, to its question, answered by a tap.
#include "touch_support.h"

#include "eggs/egg_fixture.h"
#include "support/events.h"

#include "runtime/key_repeat.h"
#include "runtime/question_box.h"

#include <QAbstractButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>

namespace {

using egg_testing::EggTest;
using testing_support::tapAt;
using testing_support::touchDown;
using testing_support::touchMove;
using testing_support::touchUp;
using touch_testing::cancelTouch;

class SteeringTest : public EggTest {
protected:
    SteeringTest()
    {
        open();
        parkEggs();
    }
    QWidget* window() const { return game.window(); }
    int column() const { return static_cast<int>(game.Image1.left() / 480); }
    void putBasket(int column) { game.Image1.setLeft(static_cast<float>(column) * 480); }
    // A point in a column of the window: columns are 32 pixels wide.
    static QPoint inColumn(int column, int y = 100) { return {column * 32 + 16, y}; }

    // The pace of a held key on this desktop, as the window reads it.
    const rt::KeyRepeat pace = rt::keyRepeat();
};

TEST_F(SteeringTest, ATapBesideTheBasketMovesItOneColumnThatWay)
{
    // The basket is 32 pixels wide at the bottom, from y 192; an egg parked at column 6,
    // y 60 to 92.
    put(egg(1), 2880, 900);
    const struct {
        const char* what;
        int from;
        QPoint pixel;
        int to;
    } cases[] = {
        {"the top-left corner, over the labels", 3, {1, 1}, 2},
        {"just left of the basket", 3, {95, 200}, 2},
        {"on the basket's left edge", 3, {96, 200}, 3},
        {"on the basket's right edge", 3, {127, 223}, 3},
        {"just right of the basket", 3, {128, 200}, 4},
        {"the bottom-right corner", 3, {258, 233}, 4},
        {"on an egg", 3, {208, 76}, 4},
        {"above the basket", 3, {112, 10}, 3},
        {"right of the rightmost column", 7, {257, 200}, 7},
        {"right of the leftmost column", 0, {40, 200}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putBasket(c.from);
        tapAt(window(), c.pixel);
        EXPECT_EQ(column(), c.to);
        services.advance(2 * (pace.delayMs + pace.intervalMs));
        EXPECT_EQ(column(), c.to) << "a tap is one column";
    }
}

TEST_F(SteeringTest, AHeldFingerMovesItAtTheKeyRepeatPaceUntilItIsUnderTheFinger)
{
    ASSERT_GT(pace.delayMs, 1);
    ASSERT_GT(pace.intervalMs, 1);
    putBasket(0);
    touchDown(window(), inColumn(5));
    EXPECT_EQ(column(), 1) << "the finger came down";
    services.advance(pace.delayMs - 1);
    EXPECT_EQ(column(), 1) << "before the key would repeat";
    services.advance(1);
    EXPECT_EQ(column(), 2) << "the first repeat";
    for (int expected = 3; expected <= 5; ++expected) {
        services.advance(pace.intervalMs - 1);
        EXPECT_EQ(column(), expected - 1);
        services.advance(1);
        EXPECT_EQ(column(), expected);
    }
    services.advance(10 * pace.intervalMs);
    EXPECT_EQ(column(), 5) << "it stops under the finger";
    touchUp(window(), inColumn(5));
    services.advance(10 * pace.intervalMs);
    EXPECT_EQ(column(), 5);
}

TEST_F(SteeringTest, ADraggedFingerLeadsTheBasketColumnByColumn)
{
    putBasket(0);
    touchDown(window(), inColumn(0));
    EXPECT_EQ(column(), 0) << "a finger on the basket";
    for (int next : {1, 2, 3, 4, 5, 6, 7, 6, 5, 4}) {
        touchMove(window(), inColumn(next));
        EXPECT_EQ(column(), next);
    }
    touchMove(window(), inColumn(4) + QPoint(10, 60));
    EXPECT_EQ(column(), 4) << "a move within the basket's column";
    // A finger moved on faster than the basket: a step at once, then the held pace.
    touchMove(window(), inColumn(7));
    EXPECT_EQ(column(), 5);
    services.advance(pace.delayMs);
    EXPECT_EQ(column(), 6);
    services.advance(pace.intervalMs);
    EXPECT_EQ(column(), 7);
    touchUp(window(), inColumn(7));
}

TEST_F(SteeringTest, ACancelledTouchMovesItNoMoreAndTheNextTapMovesIt)
{
    putBasket(0);
    touchDown(window(), inColumn(6));
    EXPECT_EQ(column(), 1);
    cancelTouch(window());
    services.advance(pace.delayMs + 10 * pace.intervalMs);
    EXPECT_EQ(column(), 1) << "the cancelled finger held it on";
    tapAt(window(), inColumn(6));
    EXPECT_EQ(column(), 2);
    tapAt(window(), inColumn(0));
    EXPECT_EQ(column(), 1);
}

TEST_F(SteeringTest, NothingMovesItWhileTheQuestionIsOpen)
{
    putBasket(0);
    game.cas = 0;
    // Just before the clock's tick that asks, a finger far right.
    services.advance(990);
    touchDown(window(), inColumn(7));
    ASSERT_EQ(column(), 1);
    int whileAsked = -1;
    services.answer = [&](const testing_support::Question&) {
        services.advance(pace.delayMs + 10 * pace.intervalMs);
        tapAt(window(), inColumn(7));
        tapAt(window(), inColumn(0));
        whileAsked = column();
        return rt::No;
    };
    services.advance(10);
    ASSERT_EQ(services.questions.size(), 1u);
    EXPECT_EQ(whileAsked, 1);
}

// A player with a finger on the screen alone: it follows the lowest egg that the basket
// can still reach with the finger, lifting it when there is none, and answers the
// question with a tap.
TEST_F(SteeringTest, AWholeRoundIsPlayedByTouchAlone)
{
    game.Unload();
    settle();
    services.realQuestionBox = true;
    testing_support::tap(program.Form1.Command1);
    ASSERT_TRUE(game.loaded()) << "a tap on the menu's egg button";
    QString prompt;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<rt::QuestionBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        poll.stop();
        prompt = box->text();
        QAbstractButton* no = box->button(QMessageBox::No);
        tapAt(box, no->mapTo(box, no->rect().center()));
    });
    poll.start();

    std::set<int> columns;
    int caught = 0;
    std::optional<QPoint> finger;
    for (int ms = 0; ms <= 62000 && game.loaded(); ms += 10) {
        // The lowest egg that the basket can still reach before it passes: the first
        // column at once, the second after the repeat delay, the rest a repeat each.
        const auto reachable = [&](const rt::Image& egg) {
            const int columns = std::abs(static_cast<int>(egg.left() / 480) - column());
            const int msLeft = static_cast<int>((3480 - egg.top()) / 120) * 10;
            return columns <= 1 || pace.delayMs + (columns - 2) * pace.intervalMs <= msLeft;
        };
        const rt::Image* next = nullptr;
        for (int n = 1; n <= 4; ++n)
            if (egg(n).top() <= 3480 && reachable(egg(n)) && (!next || egg(n).top() > next->top()))
                next = &egg(n);
        const std::optional<QPoint> wanted
            = next ? std::optional(inColumn(static_cast<int>(next->left() / 480), 150)) : std::nullopt;
        if (wanted != finger) {
            if (wanted && finger)
                touchMove(window(), *wanted, 1);
            else if (wanted)
                touchDown(window(), *wanted, 1);
            else
                touchUp(window(), *finger, 1);
            finger = wanted;
        }
        columns.insert(column());
        const int before = game.skore;
        services.advance(10);
        if (game.loaded() && game.skore > before)
            caught += game.skore - before;
    }
    ASSERT_EQ(services.questions.size(), 1u);
    EXPECT_FALSE(game.loaded()) << "a tap on Nie closed the game";
    EXPECT_TRUE(program.Form1.loaded());
    EXPECT_TRUE(prompt.contains("skóre: " + QString::number(game.skore) + "\n")) << prompt.toStdString();
    EXPECT_GT(caught, 0);
    EXPECT_GE(columns.size(), 6u) << "the basket went across the window";
    std::printf("A round by touch: score %d, %d eggs caught, the basket in %zu columns\n", int(game.skore), caught,
                columns.size());
}

} // namespace
