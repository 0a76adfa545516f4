// Starting, stepping and stopping the reels, and what a stop pays.
#include "slot_fixture.h"

#include <cmath>
#include <vector>

namespace {

using slot_testing::SlotTest;
using testing_support::pick;

TEST_F(SlotTest, OpensOnAFreshIdleGame)
{
    ASSERT_EQ(loadedForm(), &slot);
    EXPECT_EQ(everything(), FreshGame);
    // Seeded once on opening, with nothing drawn until a start.
    EXPECT_EQ(services.randomizeCount, 1);
    EXPECT_EQ(services.drawCount, 0);
}

TEST_F(SlotTest, AStartDrawsThreeDigitsInReelOrderTakes200AndSpins)
{
    start(1, 5, 3);
    EXPECT_EQ(services.drawCount, 3);
    // The reels show the drawn digits at once, money is 1200 - 200, and Command2 is off with
    // Timer1 on while spinning.
    EXPECT_EQ(everything(), " 1| 5| 3\n"
                            "Peniaze: 1000|Výhier: 0|Vyhral si: 0\n"
                            "white white white\n"
                            "- - -\n"
                            "Sto&p / Command2 off / Timer1 on\n"
                            "1 5 3 peniaze=1000 vyhier=0 vyhra=0");
}

// Each digit is floor(r * 9): 0 to 8, split at the ninths, and never 9.
TEST_F(SlotTest, DrawnDigitsCoverZeroToEightAndNeverNine)
{
    // below(r) is the largest float under r, so below(1.0f) is the greatest draw allowed and must
    // give 8.
    const auto below = [](float r) { return std::nextafter(r, 0.0f); };
    struct Case {
        float r;
        int digit;
    };
    std::vector<Case> cases = {{0.0f, 0}, {below(1.0f), 8}};
    for (int k = 1; k <= 8; ++k) {
        // The least r with floor(r * 9) == k, and the float just under it.
        float least = static_cast<float>(k / 9.0);
        while (static_cast<double>(below(least)) * 9 >= k)
            least = below(least);
        while (static_cast<double>(least) * 9 < k)
            least = std::nextafter(least, 1.0f);
        cases.push_back({least, k});
        // The float just under that boundary must still give k - 1.
        cases.push_back({below(least), k - 1});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "r = " << c.r);
        // A new game for each of the 18 cases resets money to 1200; otherwise 18 starts at 200
        // each would run out.
        slot.Command2_Click();
        // Reels 1 and 3 share r while reel 2 draws 4, so a mix-up in draw order would show.
        services.draws = {c.r, pick(4, 9), c.r};
        slot.Command1_Click();
        EXPECT_EQ(reels(), digits(c.digit, 4, c.digit));
        EXPECT_EQ(slot.cislo1, c.digit);
        // Stops before any 50 ms step has run.
        slot.Command1_Click();
        EXPECT_EQ(reels(), digits(c.digit, 4, c.digit)) << "a stop at once keeps the drawn digits";
    }
}

TEST_F(SlotTest, AStopBeforeTheFirstStepKeepsTheDrawnDigits)
{
    start(8, 0, 4);
    // 49 ms is one short of the first step.
    services.advance(49);
    EXPECT_EQ(reels(), digits(8, 0, 4));
    slot.Command1_Click();
    EXPECT_EQ(reels(), digits(8, 0, 4));
    EXPECT_FALSE(spinning());
    services.advance(1000);
    EXPECT_EQ(reels(), digits(8, 0, 4)) << "no step after the stop";
    // The start cost 200 and 8 0 4 pays nothing, so 1000 remains.
    EXPECT_EQ(slot.peniaze, 1000);
}

// Every 50 ms all reels go up by one, 9 wrapping to 0, so they keep their distances.
TEST_F(SlotTest, ReelsStepTogetherEvery50MsAndNineWrapsToZero)
{
    start(8, 5, 0);
    services.advance(49);
    EXPECT_EQ(reels(), digits(8, 5, 0)) << "the first step comes 50 ms after the start";
    services.advance(1);
    EXPECT_EQ(reels(), digits(9, 6, 1));
    services.advance(50);
    // 8 5 0 → 9 6 1 → 0 7 2: each reel adds one modulo 10.
    EXPECT_EQ(reels(), digits(0, 7, 2)) << "9 becomes 0";
    // Two steps are already taken, so after this iteration's step a reel has moved n times from
    // its start.
    for (int n = 3; n <= 25; ++n) {
        steps(1);
        EXPECT_EQ(reels(), digits((8 + n) % 10, (5 + n) % 10, n % 10)) << "after " << n << " steps";
    }
    EXPECT_EQ(services.drawCount, 3) << "no draw while spinning";
    EXPECT_EQ(slot.peniaze, 1000);
    EXPECT_TRUE(spinning());
    slot.Command1_Click();
    // After 25 steps: (8 + 25) % 10 = 3, (5 + 25) % 10 = 0, 25 % 10 = 5.
    EXPECT_EQ(reels(), digits(3, 0, 5));
}

// A stop pays every reel on its own: 2 pays 200 with coins, 7 pays 500 with banknotes,
// 9 pays 300 with coins. Reel 1 shows its picture in the middle spot (vyhra2) and reel 2
// in the left one (vyhra1).
TEST_F(SlotTest, AStopPaysEachReelShowingTwoSevenOrNine)
{
    ASSERT_FALSE(slot.p1.picture().isNull());
    ASSERT_FALSE(slot.p2.picture().isNull());
    // p1 and p2 must be distinct non-null pictures, or spot() could not tell coins from banknotes.
    ASSERT_FALSE(slot.p1.picture() == slot.p2.picture());
    const struct {
        int a, b, c;
        int win;
        int wins;
        const char* spots; // vyhra1 vyhra2 vyhra3
        const char* colours;
    } cases[] = {
        {7, 7, 7, 1500, 3, "banknotes banknotes banknotes", "red red red"},
        {9, 9, 9, 900, 3, "coins coins coins", "red red red"},
        {2, 2, 2, 600, 3, "coins coins coins", "red red red"},
        {2, 7, 9, 1000, 3, "banknotes coins coins", "red red red"},
        {7, 0, 0, 500, 1, "- banknotes -", "red white white"},
        {0, 2, 0, 200, 1, "coins - -", "white red white"},
        {5, 6, 9, 300, 1, "- - coins", "white white red"},
        {1, 3, 8, 0, 0, "- - -", "white white white"},
        {0, 4, 6, 0, 0, "- - -", "white white white"},
    };
    // Each win is the sum of the paying reels. For 2 7 9 that is 200 + 500 + 300 = 1000 with 3
    // wins: reel 2's banknotes go in vyhra1, and reel 1's and reel 3's coins in vyhra2 and vyhra3.
    for (const auto& c : cases) {
        SCOPED_TRACE(digits(c.a, c.b, c.c));
        slot.Command2_Click();
        const int beeps = services.beeps;
        spinTo(c.a, c.b, c.c);
        EXPECT_EQ(panel(), "Peniaze: " + std::to_string(1000 + c.win) + "|Výhier: " + std::to_string(c.wins) +
                               "|Vyhral si: " + std::to_string(c.win));
        EXPECT_EQ(slot.vyhra, c.win);
        EXPECT_EQ(spots(), c.spots);
        EXPECT_EQ(colours(), c.colours);
        // One beep for a paying stop, however many reels pay, and none for a loss.
        EXPECT_EQ(services.beeps - beeps, c.win ? 1 : 0);
        EXPECT_EQ(reels(), digits(c.a, c.b, c.c));
        EXPECT_FALSE(spinning());
        EXPECT_TRUE(slot.Command2.enabled());
        EXPECT_FALSE(slot.Timer1.enabled());
    }
}

// The next start clears the last stop's marks and win but keeps its win count.
TEST_F(SlotTest, WinsAddUpAndASpinShowsReducedMoneyNoWinAndThePreviousCount)
{
    spinTo(2, 7, 9);
    // 1200 - 200 + 1000 = 2000.
    EXPECT_EQ(panel(), "Peniaze: 2000|Výhier: 3|Vyhral si: 1000");

    start(1, 3, 7);
    EXPECT_EQ(panel(), "Peniaze: 1800|Výhier: 3|Vyhral si: 0");
    EXPECT_EQ(spots(), "- - -");
    EXPECT_EQ(colours(), "white white white");
    // 1 3 7 plus four steps gives 5 7 1; reel 2 on 7 pays 500, so 1800 + 500 = 2300 and the win
    // count becomes 4.
    steps(4); // 5 7 1
    EXPECT_EQ(panel(), "Peniaze: 1800|Výhier: 3|Vyhral si: 0");
    slot.Command1_Click();
    EXPECT_EQ(reels(), digits(5, 7, 1));
    EXPECT_EQ(panel(), "Peniaze: 2300|Výhier: 4|Vyhral si: 500");
    EXPECT_EQ(spots(), "banknotes - -");
    EXPECT_EQ(colours(), "white red white");

    loseSpin();
    EXPECT_EQ(panel(), "Peniaze: 2100|Výhier: 4|Vyhral si: 0");
    // One beep for each of the two winning stops.
    EXPECT_EQ(services.beeps, 2);
}

TEST_F(SlotTest, WinningMarksLastUntilTheNextStartOrNewGame)
{
    const struct {
        const char* next;
        bool newGame;
    } cases[] = {{"start", false}, {"new game", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        slot.Command2_Click();
        spinTo(7, 0, 9);
        // Ten seconds pass with the timer off: the marks do not fade over time.
        services.advance(10'000);
        EXPECT_EQ(spots(), "- banknotes coins");
        EXPECT_EQ(colours(), "red white red");
        if (c.newGame)
            slot.Command2_Click();
        else
            start(1, 1, 1);
        EXPECT_EQ(spots(), "- - -");
        EXPECT_EQ(colours(), "white white white");
        // Only the start case leaves the reels spinning; stopping them lets the next case's new
        // game begin from rest.
        if (spinning())
            slot.Command1_Click();
    }
}

TEST_F(SlotTest, NewGameResetsEverythingAndReseeds)
{
    spinTo(7, 7, 7);
    loseSpin();
    // 7 7 7 pays 1500 and the loss costs 200, leaving 2300 with 3 wins, which differs from a fresh
    // game.
    ASSERT_NE(everything(), FreshGame);
    slot.Command2_Click();
    EXPECT_EQ(everything(), FreshGame);
    EXPECT_EQ(services.randomizeCount, 2);
}

// The button's whole caption, "&" included, picks what a click does; any other caption
// makes the click do nothing.
TEST_F(SlotTest, Command1ActsOnlyOnItsExactCaption)
{
    // Each caption misses "&Spustiť" or "Sto&p" by the ampersand, letter case, an accent, a
    // trailing space, or by being empty.
    for (const char* caption : {"Spustiť", "&spustiť", "&Spustit", "&Spustiť ", "Stop", "Sto&P", "&Stop", ""}) {
        SCOPED_TRACE(caption);
        slot.Command2_Click();
        const int draws = services.drawCount;

        slot.Command1.setCaption(QString::fromUtf8(caption));
        const std::string idle = everything();
        slot.Command1_Click();
        EXPECT_EQ(everything(), idle) << "a start";
        EXPECT_EQ(services.drawCount, draws);

        slot.Command1.setCaption(QString::fromUtf8("&Spustiť"));
        start(6, 6, 6);
        // One step from 6 6 6 rests on 7 7 7, so any stop here would pay and beep.
        steps(1); // 7 7 7
        slot.Command1.setCaption(QString::fromUtf8(caption));
        const std::string spinning = everything();
        slot.Command1_Click();
        EXPECT_EQ(everything(), spinning) << "a stop";
        // A stop on 7 7 7 would beep, and every earlier stop in this loop ended on 8 8 8, which
        // pays nothing.
        EXPECT_EQ(services.beeps, 0);
        steps(1);
        EXPECT_EQ(reels(), digits(8, 8, 8)) << "the reels still spin";

        // The real stop lands on 8 8 8, which pays nothing, so the next caption starts with no
        // beeps.
        slot.Command1.setCaption(QString::fromUtf8("Sto&p"));
        slot.Command1_Click();
    }
}

} // namespace
