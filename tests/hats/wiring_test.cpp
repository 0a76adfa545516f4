// The hat game under real input: mouse clicks on the hats and the button, clicks that
// must not count, the close box, and the hand cursor.
#include "hat_fixture.h"

#include "support/events.h"

#include <QCursor>
#include <QImage>
#include <QPushButton>

namespace {

using hats_testing::HatTest;
using hats_testing::Phase;
using hats_testing::WholeGame;
using testing_support::click;
using testing_support::clickAt;
using testing_support::closeBox;

// The text the label control reports as displayed, used beside the model's caption to check what
// the player sees.
QString shownText(const rt::Label& label) { return label.shownText(); }

// Whether the window shows the label's text in `colour`: the bold strokes have pixels
// wholly covered by the text colour.
bool showsColour(const rt::Label& label, QColor colour)
{
    // The whole window is grabbed and only the label's paint rectangle is scanned. The scan
    // returns at the first pixel that exactly matches, since anti-aliased edge pixels blend with
    // the background and never match.
    const QImage shot = label.form().window()->grab().toImage();
    const QRect area = label.paintRect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (QColor(shot.pixel(x, y)) == colour)
                return true;
    return false;
}

// The text of the underlying Qt push button, which is what appears on screen.
QString shownText(const rt::Button& button) { return qobject_cast<QPushButton*>(button.widget())->text(); }

// The fixture's window is unloaded first so that the game is opened with a real mouse click on the
// menu's button.
TEST_F(HatTest, AWholeGamePlayedWithTheMouse)
{
    game.Unload();
    settle();
    click(program.Form1.Command2);
    settle();
    ASSERT_EQ(loadedForm(), &game);

    const struct {
        int hidden;
        int picked;
    } rounds[] = {{1, 1}, {2, 1}, {3, 3}, {1, 2}, {2, 2}};
    int body = 0;
    int pokusy = 5;
    for (const auto& r : rounds) {
        SCOPED_TRACE(testing::Message() << "attempts left " << pokusy);
        // One draw is queued per round. The queue being empty after the click shows that the
        // button's real click drew it.
        services.draws.push_back(testing_support::pick(r.hidden - 1, 3));
        click(game.Command1);
        EXPECT_TRUE(services.draws.empty());
        // The widget itself is disabled while a hat is being picked, not only the model's flag.
        EXPECT_FALSE(game.Command1.widget()->isEnabled());
        EXPECT_EQ(ballUnder(), r.hidden);

        click(hat(r.picked));
        body += r.hidden == r.picked ? 5 : -1;
        --pokusy;
        expectScore(pokusy, body);
        EXPECT_EQ(shownText(game.Label1), "Pokusy: " + QString::number(pokusy));
        EXPECT_EQ(shownText(game.Label2), "Body: " + QString::number(body));
        EXPECT_TRUE(game.Command1.widget()->isEnabled());
        EXPECT_TRUE(game.gulicka.visible());
    }
    expectPhase(Phase::Over);
    EXPECT_EQ(shownText(game.Command1), "Znovu hrať");
    // The colour 192,0,0 is the fixture's DarkRed, the points colour once the game is over.
    EXPECT_TRUE(showsColour(game.Label2, QColor(192, 0, 0)));

    click(game.Command1);
    expectPhase(Phase::Ready);
    expectScore(5, 0);
    EXPECT_EQ(shownText(game.Command1), "Hádať");
    EXPECT_TRUE(showsColour(game.Label2, QColor(0, 0, 0)));
    // Both checks are needed: black text present and no red pixel left over from the finished
    // game.
    EXPECT_FALSE(showsColour(game.Label2, QColor(192, 0, 0)));

    // Closing the game returns to the menu; zero quits shows the program keeps running.
    closeBox(game);
    settle();
    EXPECT_EQ(loadedForm(), &program.Form1);
    EXPECT_EQ(services.quits, 0);
}

// Each state is set up on a fresh window. The snapshot is then compared after clicks on every
// control that must ignore them.
TEST_F(HatTest, ClicksThatDoNotCountChangeNothing)
{
    const struct {
        const char* events;
        const char* why;
    } states[] = {{"", "before the first guess"},
                  {"G2", "while picking"},
                  {"G2 3", "with the ball shown"},
                  {WholeGame, "after the game"}};
    for (const auto& s : states) {
        SCOPED_TRACE(s.why);
        reopen();
        QWidget* window = game.window();
        play(s.events);
        const hats_testing::Snapshot before = snapshot();
        click(game.Label1);
        click(game.Label2);
        click(game.Image1);
        // A pixel of bare window background that no control covers.
        clickAt(window, {4, 130}); // bare wood
        if (game.gulicka.visible())
            click(game.gulicka);
        // While picking, hat clicks would count, so only the disabled button is clicked. In every
        // other phase the hats are clicked instead.
        if (!game.Command1.enabled())
            click(game.Command1);
        else // Outside picking every hat click is ignored.
            for (int k = 1; k <= 3; ++k)
                click(hat(k));
        EXPECT_EQ(snapshot(), before);
    }
}

// No reopen between rows: each row plays on the game reopened at the end of the previous row, and
// the first row uses the window the fixture opened.
TEST_F(HatTest, ClosingAtAnyPointAndReopeningStartsAFreshGame)
{
    const struct {
        const char* events;
        const char* why;
    } closings[] = {{"", "before the first guess"},
                    {"G2", "with the ball hidden"},
                    {"G2 3", "with the ball shown"},
                    {WholeGame, "after the game"}};
    for (const auto& c : closings) {
        SCOPED_TRACE(c.why);
        play(c.events);
        closeBox(game);
        settle();
        ASSERT_EQ(loadedForm(), &program.Form1);
        EXPECT_FALSE(game.loaded());

        // Reopening must reseed once, whatever state the game was closed in.
        const int randomizes = services.randomizeCount;
        click(program.Form1.Command2);
        settle();
        ASSERT_EQ(loadedForm(), &game);
        EXPECT_EQ(services.randomizeCount, randomizes + 1);
        expectPhase(Phase::Ready);
        expectScore(5, 0);
        EXPECT_FALSE(game.gulicka.visible());
        EXPECT_TRUE(game.Command1.widget()->isEnabled());
        EXPECT_EQ(shownText(game.Label1), "Pokusy: 5");
        EXPECT_EQ(shownText(game.Label2), "Body: 0");

        // And it plays.
        play("G3 3");
        // A right pick on the fresh game: one attempt used, five points.
        expectScore(4, 5);
    }
    EXPECT_EQ(services.quits, 0);
}

// The cursor shown at a pixel of the window, after a real mouse move there.
QCursor cursorAt(QWidget* window, QPoint pixel)
{
    // Moving to where the pointer already is sends nothing: come from elsewhere.
    const QPoint away = pixel == QPoint(2, 130) ? QPoint(4, 130) : QPoint(2, 130);
    // Two moves ensure a real move event arrives at the target pixel, even if the pointer was
    // already there.
    QTest::mouseMove(window, away);
    QTest::mouseMove(window, pixel);
    // The cursor comes from the child widget under the pixel, or from the window itself over bare
    // background.
    QWidget* under = window->childAt(pixel);
    return (under ? under : window)->cursor();
}

// The hand is recognised as a 32×32 bitmap cursor with its hot spot at (5,0).
bool isHand(const QCursor& cursor)
{
    return cursor.shape() == Qt::BitmapCursor && cursor.hotSpot() == QPoint(5, 0)
        && cursor.pixmap().size() == QSize(32, 32);
}

// Each phase starts from a fresh window, which must be exposed before real mouse moves can reach
// it.
TEST_F(HatTest, TheHandShowsOverEveryHatInEveryPhaseAndNowhereElse)
{
    const struct {
        const char* events;
        Phase phase;
    } phases[] = {{"", Phase::Ready}, {"G2", Phase::Picking}, {"G2 3", Phase::Shown}, {WholeGame, Phase::Over}};
    for (const auto& p : phases) {
        SCOPED_TRACE(hats_testing::name(p.phase));
        reopen();
        QWidget* window = game.window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        play(p.events);
        expectPhase(p.phase);
        for (int k = 1; k <= 3; ++k) {
            const QRect place = hat(k).pixelRect();
            // The centre and both corners of each hat's pixel rectangle, so the hand must cover
            // the whole hat.
            for (QPoint pixel : {place.center(), place.topLeft(), place.bottomRight()})
                EXPECT_TRUE(isHand(cursorAt(window, pixel))) << "hat " << k << " at " << pixel.x() << "," << pixel.y();
        }
        // Points over every other control and over bare wood, where the ordinary cursor must show.
        std::vector<std::pair<const char*, QPoint>> elsewhere = {
            {"wood", {4, 130}},
            {"title", game.Image1.pixelRect().center()},
            {"attempts", game.Label1.pixelRect().center()},
            {"points", game.Label2.pixelRect().center()},
            {"button", game.Command1.pixelRect().center()},
        };
        // The ball is checked only while it is shown, since a hidden ball cannot be under the
        // pointer.
        if (game.gulicka.visible())
            elsewhere.push_back({"ball", game.gulicka.pixelRect().center()});
        for (const auto& [what, pixel] : elsewhere)
            EXPECT_FALSE(isHand(cursorAt(window, pixel))) << "over the " << what;
    }
}

} // namespace
