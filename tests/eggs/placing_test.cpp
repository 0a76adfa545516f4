// Placing an egg above the window: a random column, then one of the egg's own two
// start heights; two draws per egg, eight at the start of a round.
#include "egg_fixture.h"

#include "runtime/qt_services.h"

#include <cmath>
#include <set>

namespace {

using egg_testing::EggTest;
using egg_testing::startHeights;
using testing_support::pick;

class EggPlacingTest : public EggTest {};

TEST_F(EggPlacingTest, EachEggGetsTheDrawnColumnAndItsOwnHeightForTheRow)
{
    open();
    for (int n = 1; n <= 4; ++n) {
        for (int column = 0; column < 8; ++column) {
            for (int row = 0; row < 2; ++row) {
                SCOPED_TRACE(testing::Message() << "egg " << n << " column " << column << " row " << row);
                for (int other = 1; other <= 4; ++other)
                    put(egg(other), 1920, 1200);
                const int draws = services.drawCount;
                scriptPlacing(column, row);
                place(n);
                EXPECT_EQ(services.drawCount, draws + 2);
                EXPECT_EQ(egg(n).left(), column * 480.0f);
                EXPECT_EQ(egg(n).top(), startHeights[n - 1][row]);
                for (int other = 1; other <= 4; ++other) { // the others keep their place
                    if (other != n) {
                        EXPECT_EQ(egg(other).left(), 1920);
                        EXPECT_EQ(egg(other).top(), 1200);
                    }
                }
            }
        }
    }
}

// The extremes of the random source: 0 and the largest number below 1, and the numbers
// on either side of a column's and a row's boundary.
TEST_F(EggPlacingTest, DrawsAreTakenDownToWholeColumnsAndRows)
{
    open();
    const float belowOne = std::nextafter(1.0f, 0.0f);
    const struct {
        float columnDraw;
        float rowDraw;
        float left;
        int row;
    } cases[] = {
        {0.0f, 0.0f, 0, 0},
        {belowOne, belowOne, 3360, 1},
        {0.125f, 0.5f, 480, 1},
        {std::nextafter(0.125f, 0.0f), std::nextafter(0.5f, 0.0f), 0, 0},
        {0.875f, 0.25f, 3360, 0},
        {std::nextafter(0.875f, 0.0f), 0.75f, 2880, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "draws " << c.columnDraw << ", " << c.rowDraw);
        services.draws = {c.columnDraw, c.rowDraw};
        game.vajco3();
        EXPECT_EQ(game.vajicko3.left(), c.left);
        EXPECT_EQ(game.vajicko3.top(), startHeights[2][c.row]);
    }
}

TEST_F(EggPlacingTest, OpeningSeedsOnceAndPlacesTheFourEggsInOrder)
{
    scriptPlacing(3, 1);
    scriptPlacing(3, 0);
    scriptPlacing(0, 1);
    scriptPlacing(7, 0);
    open();
    EXPECT_EQ(services.randomizeCount, 1);
    EXPECT_EQ(services.drawCount, 8);
    EXPECT_EQ(game.vajicko1.left(), 1440);
    EXPECT_EQ(game.vajicko1.top(), -960);
    EXPECT_EQ(game.vajicko2.left(), 1440);
    EXPECT_EQ(game.vajicko2.top(), -1440);
    EXPECT_EQ(game.vajicko3.left(), 0);
    EXPECT_EQ(game.vajicko3.top(), -2880);
    EXPECT_EQ(game.vajicko4.left(), 3360);
    EXPECT_EQ(game.vajicko4.top(), -3360);
}

// The real generator, many times over: every place is on the grid and each egg's
// heights are its own; every column and both rows come up.
TEST(EggPlacingRealTest, EveryPlaceIsAColumnAndOneOfTheEggsTwoHeights)
{
    rt::QtServices services;
    rt::Runtime runtime(services);
    rt::Form menu(runtime, "Form1", {});
    eggs::EggWindow game(runtime, menu);
    rt::Image* eggs[] = {&game.vajicko1, &game.vajicko2, &game.vajicko3, &game.vajicko4};
    for (int n = 0; n < 4; ++n) {
        std::set<float> lefts;
        std::set<float> tops;
        for (int i = 0; i < 4000; ++i) {
            egg_testing::placeEgg(game, n + 1);
            const float left = eggs[n]->left();
            const float top = eggs[n]->top();
            lefts.insert(left);
            tops.insert(top);
            ASSERT_TRUE(left >= 0 && left <= 3360 && std::fmod(left, 480.0f) == 0)
                << "egg " << n + 1 << " at Left " << left;
            ASSERT_TRUE(top == startHeights[n][0] || top == startHeights[n][1])
                << "egg " << n + 1 << " at Top " << top;
        }
        EXPECT_EQ(lefts.size(), 8u) << "egg " << n + 1;
        EXPECT_EQ(tops.size(), 2u) << "egg " << n + 1;
    }
}

} // namespace
