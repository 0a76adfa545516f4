// The eggs fall and are caught or missed: the catch window at the basket, the miss
// below it, several eggs in one tick, and the two fast timers driving it all.
#include "egg_fixture.h"

namespace {

using egg_testing::EggTest;
using egg_testing::startHeights;

class EggMotionTest : public EggTest {
protected:
    EggMotionTest() { open(); }
};

enum class Tick { Catch, Fall };

struct CatchCase {
    const char* what;
    float basket;  // the basket's Left
    float left;    // the egg's Left and Top before the tick
    float top;
    Tick tick;
    int score;     // change of the score
    bool placed;   // the egg went back above the window
};

const CatchCase catchCases[] = {
    {"one step short of the basket", 1440, 1440, 2520, Tick::Catch, 0, false},
    {"first height in reach", 1440, 1440, 2640, Tick::Catch, +1, true},
    {"in reach", 1440, 1440, 3000, Tick::Catch, +1, true},
    {"last height in reach", 1440, 1440, 3480, Tick::Catch, +1, true},
    {"leftmost column", 0, 0, 2640, Tick::Catch, +1, true},
    {"rightmost column", 3360, 3360, 3480, Tick::Catch, +1, true},
    {"next column, in reach", 1440, 1920, 2640, Tick::Catch, 0, false},
    {"other column, last height", 1440, 0, 3480, Tick::Catch, 0, false},
    {"other column, rightmost", 0, 3360, 3000, Tick::Catch, 0, false},
    {"fall to the last height", 1440, 1440, 3360, Tick::Fall, 0, false},
    {"fall past the basket in its column", 1440, 1440, 3480, Tick::Fall, -1, true},
    {"fall past the bottom elsewhere", 1440, 3360, 3480, Tick::Fall, -1, true},
};

TEST_F(EggMotionTest, CatchWindowAndMissForEveryEgg)
{
    for (const CatchCase& c : catchCases) {
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE(testing::Message() << c.what << ", egg " << n);
            parkEggs();
            game.Image1.setLeft(c.basket);
            put(egg(n), c.left, c.top);
            const int before = game.skore;
            const int draws = services.drawCount;
            scriptPlacing(5, 1);
            if (c.tick == Tick::Catch)
                game.kolizie_Timer();
            else
                game.Timer1_Timer();
            expectScore(before + c.score);
            if (c.placed) {
                EXPECT_EQ(services.drawCount, draws + 2);
                EXPECT_EQ(egg(n).left(), 2400);
                EXPECT_EQ(egg(n).top(), startHeights[n - 1][1]) << "placed by another egg's procedure";
            } else {
                EXPECT_EQ(services.drawCount, draws);
                EXPECT_EQ(egg(n).left(), c.left);
                EXPECT_EQ(egg(n).top(), c.top + (c.tick == Tick::Fall ? 120 : 0));
                services.draws.clear();
            }
            EXPECT_EQ(game.Image1.left(), c.basket) << "the basket never moves by itself";
            EXPECT_EQ(game.Image1.top(), 2880);
        }
    }
}

// An egg falling from its start height, with a catch tick after every fall step as the
// two timers give them: in the basket's column it is caught on the step that brings it
// to 2640, elsewhere it is missed on the step that takes it past the bottom.
TEST_F(EggMotionTest, StepsFromTheStartHeightToTheCatchOrTheMiss)
{
    const struct {
        int egg;
        int row;
        bool inBasketColumn;
        int steps;
        int score;
    } cases[] = {
        {1, 0, true, 26, +1}, {1, 1, true, 30, +1}, {2, 0, true, 34, +1}, {4, 1, true, 54, +1},
        {1, 0, false, 34, -1}, {3, 1, false, 54, -1}, {4, 1, false, 62, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "egg " << c.egg << " row " << c.row << (c.inBasketColumn ? " caught" : " missed"));
        parkEggs();
        game.Image1.setLeft(1920);
        const float start = startHeights[c.egg - 1][c.row];
        put(egg(c.egg), c.inBasketColumn ? 1920 : 2400, start);
        const int before = game.skore;
        int steps = 0;
        while (game.skore == before && steps < 100) {
            game.Timer1_Timer();
            ++steps;
            if (game.skore == before)
                game.kolizie_Timer();
        }
        EXPECT_EQ(steps, c.steps);
        expectScore(before + c.score);
        EXPECT_LE(egg(c.egg).top(), -480) << "counted, so placed back above the window";
    }
}

TEST_F(EggMotionTest, TwoEggsCaughtInOneTickAreCountedInEggOrder)
{
    parkEggs();
    game.Image1.setLeft(1440);
    put(egg(1), 960, 3000); // in reach, other columns
    put(egg(2), 1440, 2640);
    put(egg(3), 1920, 3480);
    put(egg(4), 1440, 3480);
    scriptPlacing(1, 0); // for egg 2
    scriptPlacing(6, 1); // for egg 4
    game.kolizie_Timer();
    expectScore(2);
    EXPECT_EQ(egg(2).left(), 480);
    EXPECT_EQ(egg(2).top(), -1440);
    EXPECT_EQ(egg(4).left(), 2880);
    EXPECT_EQ(egg(4).top(), -3840);
    EXPECT_EQ(egg(1).top(), 3000);
    EXPECT_EQ(egg(3).top(), 3480);
}

TEST_F(EggMotionTest, ThreeMissesAtTheStartOfARoundGoBelowZero)
{
    expectScore(0);
    game.Image1.setLeft(0);
    put(egg(1), 480, 3480);
    put(egg(2), 3360, 3480);
    put(egg(3), 0, 3480); // in the basket's column, but the fall comes first
    put(egg(4), 960, 3360);
    scriptPlacing(2, 1); // egg 1
    scriptPlacing(3, 0); // egg 2
    scriptPlacing(4, 1); // egg 3
    game.Timer1_Timer();
    EXPECT_EQ(game.skore, -3);
    EXPECT_EQ(game.Label1.caption(), "Skóre: -3");
    EXPECT_EQ(egg(1).left(), 960);
    EXPECT_EQ(egg(1).top(), -960);
    EXPECT_EQ(egg(2).left(), 1440);
    EXPECT_EQ(egg(2).top(), -1440);
    EXPECT_EQ(egg(3).left(), 1920);
    EXPECT_EQ(egg(3).top(), -2880);
    EXPECT_EQ(egg(4).top(), 3480) << "egg 4 only fell";
}

TEST_F(EggMotionTest, ACaughtEggIsNeverAlsoMissed)
{
    parkEggs();
    game.Image1.setLeft(2880);
    put(egg(3), 2880, 3480);
    game.kolizie_Timer();
    for (int i = 0; i < 20; ++i)
        game.Timer1_Timer();
    expectScore(1);
}

TEST_F(EggMotionTest, TheBasketArrivingUnderAFallingEggCatchesIt)
{
    parkEggs();
    game.Image1.setLeft(480);
    put(egg(2), 960, 3120);
    game.kolizie_Timer();
    expectScore(0);
    testing_support::typeKey(game, Qt::Key_Right);
    ASSERT_EQ(game.Image1.left(), 960);
    game.kolizie_Timer();
    expectScore(1);
}

// The timers themselves: every 10 ms all eggs drop 120 twips and the catch test runs,
// so an egg crosses the window in about a third of a second.
using EggTimersTest = EggTest;

TEST_F(EggTimersTest, TheFastTimersDropTheEggsEveryTenMilliseconds)
{
    scriptPlacing(7, 0); // egg 1 from -480, away from the basket: missed after 34 steps
    scriptPlacing(0, 1); // egg 2 from -1920, above the basket: caught after 38 steps
    scriptPlacing(7, 0); // eggs 3 and 4 stay out of the way for longer
    scriptPlacing(7, 0);
    open();
    ASSERT_EQ(game.Image1.left(), 0);

    services.advance(10);
    EXPECT_EQ(egg(1).top(), -360);
    EXPECT_EQ(egg(2).top(), -1800);
    EXPECT_EQ(egg(3).top(), -2280);
    EXPECT_EQ(egg(4).top(), -3240);

    services.advance(320); // 330 ms: egg 1 on its last height
    EXPECT_EQ(egg(1).top(), 3480);
    expectScore(0);
    services.advance(10); // 340 ms: gone past the bottom
    expectScore(-1);
    EXPECT_LE(egg(1).top(), -480);

    services.advance(30); // 370 ms: egg 2 one step short of the basket
    EXPECT_EQ(egg(2).top(), 2520);
    expectScore(-1);
    services.advance(20); // by 390 ms the catch tick has found it
    expectScore(0);
    EXPECT_LE(egg(2).top(), -480);
    EXPECT_EQ(game.Label2.caption(), "Čas: 60") << "the clock has not ticked yet";
}

} // namespace
