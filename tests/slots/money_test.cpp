// Paying for spins, running out of money, and the question that follows.
#include "slot_fixture.h"

namespace {

using slot_testing::SlotTest;

// The exact prompt and title of the out-of-money question, compared as UTF-8 in expectTheQuestion.
const char* const Prompt = "Už nemáš žiadne peniaze aby si mohol roztočiť automat. Chceš hrať znova?";
const char* const Title = "Nemáš peniaze na roztočenie automatu";

class SlotMoneyTest : public SlotTest {
protected:
    // Plays down to 100 money after an early win, so the reset has something to undo.
    void runOut()
    {
        // A fresh game has 1200: the start costs 200 and reel 1 on 7 pays 500, so 1200 - 200 + 500
        // = 1500. Seven losing spins at 200 each then leave 100, below the 200 a start needs.
        spinTo(7, 0, 0); // 1500
        for (int i = 0; i < 7; ++i)
            loseSpin();
        // One win from the 7, but the last spin lost, so the last win shows 0.
        ASSERT_EQ(panel(), "Peniaze: 100|Výhier: 1|Vyhral si: 0");
        ASSERT_TRUE(services.questions.empty());
    }

    void expectTheQuestion(std::size_t count)
    {
        // ASSERT rather than EXPECT: back() on an empty vector would be undefined, so a wrong
        // count must end the test here.
        ASSERT_EQ(services.questions.size(), count);
        const testing_support::Question& q = services.questions.back();
        EXPECT_EQ(q.prompt, QString::fromUtf8(Prompt));
        EXPECT_EQ(q.title, QString::fromUtf8(Title));
        EXPECT_EQ(q.buttons, rt::YesNo + rt::InformationIcon);
    }
};

// A start needs 200 and takes exactly 200; with less it only asks.
TEST_F(SlotTest, AStartNeedsAtLeast200)
{
    const struct {
        int money;
        bool starts;
    } cases[] = {{0, false}, {100, false}, {200, true}, {300, true}};
    // Each case begins with a new game and then overwrites the money, so the earlier cases'
    // spending never carries over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        slot.Command2_Click();
        slot.peniaze = c.money;
        const std::size_t questions = services.questions.size();
        const int draws = services.drawCount;
        start(1, 3, 8);
        if (c.starts) {
            EXPECT_TRUE(spinning());
            EXPECT_EQ(slot.peniaze, c.money - 200);
            EXPECT_EQ(slot.Label4.caption(), "Peniaze: " + QString::number(c.money - 200));
            EXPECT_EQ(services.questions.size(), questions);
            // Stops the reels so the next case starts from an idle machine.
            slot.Command1_Click();
        } else {
            EXPECT_FALSE(spinning());
            EXPECT_FALSE(slot.Timer1.enabled());
            EXPECT_EQ(slot.peniaze, c.money);
            EXPECT_EQ(services.drawCount, draws) << "no digit is drawn";
            EXPECT_EQ(services.questions.size(), questions + 1);
        }
    }
}

TEST_F(SlotMoneyTest, SixLosingSpinsSpendEverythingAndTheSeventhStartAsks)
{
    // 1200 - 5 × 200 = 200, exactly the price of one more start.
    for (int i = 0; i < 5; ++i)
        loseSpin();
    EXPECT_EQ(panel(), "Peniaze: 200|Výhier: 0|Vyhral si: 0");
    // 4 4 4 pays nothing (only 2, 7 and 9 pay), so this stop leaves 0.
    start(4, 4, 4);
    EXPECT_TRUE(spinning()) << "exactly 200 allows a start";
    EXPECT_EQ(panel(), "Peniaze: 0|Výhier: 0|Vyhral si: 0");
    slot.Command1_Click();
    EXPECT_EQ(slot.peniaze, 0);
    EXPECT_EQ(panel(), "Peniaze: 0|Výhier: 0|Vyhral si: 0");
    EXPECT_TRUE(services.questions.empty());

    // With 0 the start only asks; the digits given are never drawn.
    start(1, 1, 1);
    expectTheQuestion(1);
    EXPECT_EQ(slot.peniaze, 0);
    EXPECT_FALSE(spinning());
}

TEST_F(SlotMoneyTest, NoChangesNothingAndTheNextStartAsksAgain)
{
    runOut();
    const std::string before = everything();
    const int draws = services.drawCount;
    const int beeps = services.beeps;
    // Nothing sets services.answer here, and each refused question must be the asked-th one
    // recorded, leaving state, draws, beeps and seeding as runOut left them.
    for (std::size_t asked = 1; asked <= 3; ++asked) {
        SCOPED_TRACE(asked);
        start(2, 2, 2);
        expectTheQuestion(asked);
        EXPECT_EQ(everything(), before);
        EXPECT_EQ(services.drawCount, draws);
        EXPECT_EQ(services.beeps, beeps);
        // The single seeding is the one from opening the window; a refusal does not reseed.
        EXPECT_EQ(services.randomizeCount, 1);
        services.advance(1000);
        EXPECT_EQ(everything(), before) << "the reels stay still";
    }
    EXPECT_TRUE(slot.loaded());
}

TEST_F(SlotMoneyTest, YesStartsAFreshGame)
{
    runOut();
    services.answer = [](const testing_support::Question&) { return rt::Yes; };
    const int draws = services.drawCount;
    start(2, 2, 2);
    expectTheQuestion(1);
    // Yes resets the game at once but does not start it, so drawCount stays unchanged.
    EXPECT_EQ(everything(), FreshGame);
    EXPECT_EQ(services.randomizeCount, 2) << "a new game reseeds";
    EXPECT_EQ(services.drawCount, draws);

    loseSpin();
    // The reset gives 1200, so one losing spin shows 1000 and raises no further question.
    EXPECT_EQ(panel(), "Peniaze: 1000|Výhier: 0|Vyhral si: 0");
    EXPECT_EQ(services.questions.size(), 1u);
}

} // namespace
