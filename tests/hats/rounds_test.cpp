// The hat game's rounds through its handlers: phases, scoring, the end of a game and
// a new one, all on scripted draws.
#include "hat_fixture.h"

#include <cmath>

namespace {

using hats_testing::HatTest;
using hats_testing::Phase;
using hats_testing::WholeGame;

// One row of the phase table: the events are played on a freshly reopened window, and the other
// fields are what the window must show afterwards.
struct PhaseCase {
    const char* events;
    Phase phase;
    int pokusy;
    int body;
    const char* lifted;
    int ballUnder; // by the ball's Left; 0 when it has none yet
    // Counted from the moment of the reopen. The fixture's draw count keeps growing across
    // reopens, so only the difference is compared.
    int draws;
    const char* why;
};

// For example, "G2 3" hides the ball under hat 2 and picks hat 3. That costs one attempt (5 to 4)
// and one point (0 to -1), and lifts hat 3 as the pick and hat 2 as the hider. In "G2 G3" the
// second guess meets a disabled button, so only one draw is taken.
const PhaseCase phaseCases[] = {
    {"", Phase::Ready, 5, 0, "", 0, 0, "a newly opened window"},
    {"1 2 3", Phase::Ready, 5, 0, "", 0, 0, "hat clicks before the first guess"},
    {"G2", Phase::Picking, 5, 0, "", 2, 1, "the ball hides behind a resting hat"},
    {"G2 G3", Phase::Picking, 5, 0, "", 2, 1, "the button is disabled while picking"},
    {"G2 2", Phase::Shown, 4, 5, "2", 2, 1, "a right pick"},
    {"G2 3", Phase::Shown, 4, -1, "23", 2, 1, "a wrong pick"},
    {"G2 3 1", Phase::Shown, 4, -1, "23", 2, 1, "a second hat click before the next guess"},
    {"G2 3 3 2", Phase::Shown, 4, -1, "23", 2, 1, "lifted hats clicked again"},
    {"G2 3 G1", Phase::Picking, 4, -1, "", 1, 2, "a guess after a pick lowers the hats, keeps the score"},
    {"G2 3 G1 1", Phase::Shown, 3, 4, "1", 1, 2, "the second round"},
    {WholeGame, Phase::Over, 0, 19, "23", 2, 5, "the fifth pick"},
    {"G1 1 G2 2 G3 3 G1 1 G2 3 1 2 3", Phase::Over, 0, 19, "23", 2, 5, "hat clicks after the game"},
    {"G1 1 G2 2 G3 3 G1 1 G2 3 B", Phase::Ready, 5, 0, "", 2, 5, "play again; the ball stays hidden where it lay"},
    {"G1 1 G2 2 G3 3 G1 1 G2 3 B 1 2", Phase::Ready, 5, 0, "", 2, 5, "hat clicks in the new game before a guess"},
    {"G1 1 G2 2 G3 3 G1 1 G2 3 B G3 1", Phase::Shown, 4, -1, "13", 3, 6, "the new game plays on"},
};

TEST_F(HatTest, EventSequencesLeadThroughThePhases)
{
    for (const PhaseCase& c : phaseCases) {
        SCOPED_TRACE(testing::Message() << "'" << c.events << "': " << c.why);
        // Each row starts from a fresh game, so nothing from the previous row carries over.
        reopen();
        const int drawsBefore = services.drawCount;
        play(c.events);
        expectPhase(c.phase);
        expectScore(c.pokusy, c.body);
        EXPECT_EQ(lifted(), c.lifted);
        // A zero row skips this check, because the ball's Left before any guess need not match any
        // hat.
        if (c.ballUnder) {
            EXPECT_EQ(ballUnder(), c.ballUnder);
        }
        EXPECT_EQ(services.drawCount - drawsBefore, c.draws);
    }
}

// All nine pairings of hiding hat and picked hat, each on a fresh game.
TEST_F(HatTest, EveryPickLiftsThePickedHatAndTheOneThatHidTheBall)
{
    for (int hidden = 1; hidden <= 3; ++hidden) {
        for (int picked = 1; picked <= 3; ++picked) {
            SCOPED_TRACE(testing::Message() << "ball under " << hidden << ", picked " << picked);
            reopen();
            guess(hidden);
            clickHat(picked);
            const bool right = hidden == picked;
            // One attempt used. A right pick scores +5 and a wrong one -1.
            expectScore(4, right ? 5 : -1);
            for (int k = 1; k <= 3; ++k)
                EXPECT_EQ(hat(k).top(), k == hidden || k == picked ? 960 : 1320) << "hat " << k;
            // In full view just under the brim of the hat that hid it.
            EXPECT_TRUE(game.gulicka.visible());
            // The ball's Left is 120 past its hat's Left, the same offset that ballUnder uses to
            // find it.
            EXPECT_EQ(game.gulicka.left(), hat(hidden).left() + 120);
            // A lifted hat sits at top 960, so the ball's top equals the hat's bottom edge. The
            // intersection check below shows the two do not overlap.
            EXPECT_EQ(game.gulicka.top(), hat(hidden).top() + hat(hidden).height());
            EXPECT_FALSE(game.gulicka.pixelRect().intersects(hat(hidden).pixelRect()));
        }
    }
}

// Scores worked out by hand. The third game is one right and four wrong: 5 - 4 = 1. The fifth is
// right in rounds 2, 4 and 5: 15 - 2 = 13.
TEST_F(HatTest, WholeGamesScoreFivePerRightPickAndMinusOnePerWrongOne)
{
    const struct {
        int hidden[5];
        int picked[5];
        int body;
    } games[] = {
        {{1, 2, 3, 1, 2}, {2, 3, 1, 3, 1}, -5},
        {{3, 1, 2, 2, 3}, {3, 1, 2, 2, 3}, 25},
        {{1, 1, 1, 1, 1}, {1, 2, 3, 2, 3}, 1},
        {{2, 2, 2, 2, 2}, {1, 3, 1, 3, 2}, 1},
        {{3, 3, 1, 2, 1}, {1, 3, 2, 2, 1}, 13},
    };
    for (const auto& g : games) {
        SCOPED_TRACE(testing::Message() << "ending at " << g.body);
        reopen();
        // The running total is kept so that the labels can be checked after every pick, not just
        // at the end.
        int body = 0;
        for (int round = 0; round < 5; ++round) {
            guess(g.hidden[round]);
            clickHat(g.picked[round]);
            body += g.hidden[round] == g.picked[round] ? 5 : -1;
            // Negative points show with the minus sign right before the digits.
            expectScore(4 - round, body);
        }
        EXPECT_EQ(body, g.body);
        expectPhase(Phase::Over);
    }
}

TEST_F(HatTest, AfterTheFifthPickOnlyPlayAgainCounts)
{
    play(WholeGame);
    expectPhase(Phase::Over);
    expectScore(0, 19);
    // Label1 keeps the colour from its style.
    EXPECT_EQ(game.Label1.foreColor(), game.Label1.style().foreColor) << "only the points turn red";

    // The snapshot includes draw and randomize counts, so it would also catch a hat click that
    // drew or reseeded.
    const hats_testing::Snapshot over = snapshot();
    play("1 2 3");
    EXPECT_EQ(snapshot(), over);

    // With the caption now "Znovu hrať", this press starts a new game rather than drawing.
    press();
    expectPhase(Phase::Ready);
    expectScore(5, 0);
    EXPECT_EQ(services.randomizeCount, over.randomizes + 1) << "a new game reseeds";
    EXPECT_EQ(services.drawCount, over.draws) << "a new game hides no ball yet";
}

// The fixture's constructor has already opened the game once, so one reseed is counted before the
// test body runs.
TEST_F(HatTest, OpeningReseedsAndGuessingDraws)
{
    EXPECT_EQ(services.randomizeCount, 1);
    EXPECT_EQ(services.drawCount, 0);
    guess(3);
    EXPECT_EQ(services.randomizeCount, 1);
    EXPECT_EQ(services.drawCount, 1);
}

// The handler is called directly with the ball shown. Each near-miss caption (a missing diacritic,
// a change of case, an extra space, an ampersand, empty) must leave everything unchanged except
// the caption itself.
TEST_F(HatTest, TheButtonActsOnlyOnItsTwoExactCaptions)
{
    play("G1 2");
    const hats_testing::Snapshot shown = snapshot();
    for (const char* caption : {"Hadat", "hádať", "HÁDAŤ", "Hádať ", "&Hádať", "Znovu hrat", "znovu hrať",
                                "Znovu  hrať", ""}) {
        SCOPED_TRACE(caption);
        game.Command1.setCaption(QString::fromUtf8(caption));
        hats_testing::Snapshot expected = shown;
        // setCaption really changes the caption, so the expected snapshot carries the new caption
        // too.
        expected.caption = QString::fromUtf8(caption);
        game.Command1_Click();
        EXPECT_EQ(snapshot(), expected);
    }
}

// The draw r is split into thirds: [0, 1/3) gives hat 1, [1/3, 2/3) gives hat 2, [2/3, 1) gives
// hat 3. nextafter yields the largest float just below each boundary, and the ball's Left is the
// hat's Left plus 120.
TEST_F(HatTest, EachThirdOfTheDrawsHidesTheBallUnderItsHat)
{
    const struct {
        float r;
        int hat;
        float ballLeft;
    } draws[] = {
        {0.0f, 1, 480},
        {std::nextafter(1.0f / 3, 0.0f), 1, 480},
        {1.0f / 3, 2, 1320},
        {0.5f, 2, 1320},
        {std::nextafter(2.0f / 3, 0.0f), 2, 1320},
        {2.0f / 3, 3, 2160},
        {std::nextafter(1.0f, 0.0f), 3, 2160},
    };
    for (const auto& d : draws) {
        SCOPED_TRACE(testing::Message() << "r = " << d.r);
        // Exactly one draw is queued. The queue being empty afterwards shows that the click
        // consumed exactly one draw.
        services.draws = {d.r};
        game.Command1_Click();
        EXPECT_TRUE(services.draws.empty());
        EXPECT_EQ(game.gulicka.left(), d.ballLeft);
        EXPECT_EQ(ballUnder(), d.hat);
        // Guessing only hides the ball; it is shown only after a pick.
        EXPECT_FALSE(game.gulicka.visible());
    }
}

TEST_F(HatTest, TheBallsLeftAloneSaysWhichHatHidesIt)
{
    // Moving the ball after the guess moves the right answer with it.
    guess(1);
    // The ball is moved under hat 3 after the draw. Picking hat 3 then scores +5 and lifts only
    // hat 3, so the answer is read from the ball's Left at pick time.
    game.gulicka.setLeft(hat(3).left() + 120);
    clickHat(3);
    expectScore(4, 5);
    EXPECT_EQ(lifted(), "3");
}

} // namespace
