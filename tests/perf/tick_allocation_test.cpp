// A tick of the egg game that changes no caption allocates nothing: the handlers only
// read and write control properties, and the runtime's own bookkeeping (delivering
// the tick, noting what to repaint) keeps nothing on the heap. Counted, not timed:
// the count is the same on every machine.
#include "allocation_counter.h"

#include "support/program_fixture.h"

#include <QWidget>

namespace {

using perf::AllocationCount;
using testing_support::ProgramTest;

class TickAllocationTest : public ProgramTest {
protected:
    TickAllocationTest()
    {
        program.Form1.Command1_Click(); // the egg game, its timers running
        settle();
    }

    eggs::EggWindow& game = program.vendrila1;
    rt::Image* eggs[4] = {&game.vajicko1, &game.vajicko2, &game.vajicko3, &game.vajicko4};
};

// Where the eggs are when the ticks start; none is caught or missed in the ticks that follow.
struct Scene {
    const char* what;
    float basket; // the basket's Left
    float lefts[4];
    float tops[4];
    int ticks;
};

const Scene scenes[] = {
    {"far above the window", 0, {480, 960, 1440, 1920}, {-9600, -8400, -7200, -6000}, 20},
    {"falling in view, in other columns", 0, {480, 2400, 1440, 3360}, {1020, 500, -20, -460}, 20},
    {"at the basket's height, next columns", 1440, {960, 1920, 960, 1920}, {2640, 2760, 2880, 3000}, 3},
    {"passing under the score and the clock", 0, {480, 960, 480, 960}, {-480, -360, 0, 120}, 5},
};

TEST_F(TickAllocationTest, FallAndCatchHandlersAllocateNothingWhenNoCaptionChanges)
{
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.what);
        game.Image1.setLeft(scene.basket);
        for (int n = 0; n < 4; ++n) {
            eggs[n]->setLeft(scene.lefts[n]);
            eggs[n]->setTop(scene.tops[n]);
        }
        game.flush();
        settle();
        const int score = game.skore;

        long long allocations = 0;
        {
            AllocationCount count;
            for (int i = 0; i < scene.ticks; ++i) {
                game.Timer1_Timer();
                game.kolizie_Timer();
            }
            allocations = count.count();
        }
        EXPECT_EQ(allocations, 0);
        EXPECT_EQ(game.skore, score) << "a catch or a miss would rewrite the score";
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(eggs[n]->top(), scene.tops[n] + 120.0f * static_cast<float>(scene.ticks)) << "egg " << n + 1;
    }
}

// The ticks as the runtime delivers them: the timer, the handler and the note of what
// to repaint. Qt's own repaint scheduling is left out (the window does not update),
// since ./bench reports it separately.
TEST_F(TickAllocationTest, DeliveringATickAllocatesNothing)
{
    const Scene& scene = scenes[1];
    for (int n = 0; n < 4; ++n) {
        eggs[n]->setLeft(scene.lefts[n]);
        eggs[n]->setTop(scene.tops[n]);
    }
    game.flush();
    settle();
    game.window()->setUpdatesEnabled(false);

    long long allocations = 0;
    {
        AllocationCount count;
        services.advance(10 * scene.ticks); // Timer1 and kolizie, every 10 ms
        allocations = count.count();
    }
    game.window()->setUpdatesEnabled(true);
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(game.vajicko1.top(), scene.tops[0] + 120.0f * static_cast<float>(scene.ticks));
    EXPECT_EQ(game.skore, 0);
}

// A tick that rewrites a caption allocates nothing in the handlers either: the new text
// takes the old one's place, and is measured after the handler.
TEST_F(TickAllocationTest, AMissThatRewritesTheScoreAllocatesNothing)
{
    for (rt::Image* egg : eggs)
        egg->setTop(-9600);
    for (int miss = 1; miss <= 12; ++miss) {
        SCOPED_TRACE(miss);
        game.vajicko2.setTop(3480);
        long long allocations = 0;
        {
            AllocationCount count;
            game.Timer1_Timer();
            allocations = count.count();
        }
        EXPECT_EQ(game.skore, -miss);
        EXPECT_EQ(game.Label1.caption(), QString::fromUtf8("Skóre: -%1").arg(miss));
        EXPECT_EQ(allocations, 0);
        game.flush();
        EXPECT_EQ(game.Label1.shownText(), game.Label1.caption()) << "measured after the handler";
    }
}

// The counter sees what it must: without this the zeros above could come from a
// counter that counts nothing.
TEST_F(TickAllocationTest, TheCounterCountsAStringBuiltForAQuestion)
{
    long long allocations = 0;
    {
        AllocationCount count;
        const QString prompt = "Skóre: " + rt::Str(game.skore) + "\rChceš opäť hrať?";
        allocations = count.count() + (prompt.isEmpty() ? 1 : 0);
    }
    EXPECT_GT(allocations, 0);
}

} // namespace
