// A round on the clock: sixty seconds counted down, then one question; Yes plays again
// in the same window, No and the close box go back to the menu.
#include "egg_fixture.h"

#include "runtime/qt_services.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <optional>

namespace {

using egg_testing::EggTest;
using egg_testing::startHeights;
using testing_support::Question;

const QString prompt = "Čas už uplynul stihol si získať skóre: %1\rChceš opäť hrať?";
const QString title = "Hra už skončila chceš hrať znova?";

class EggRoundTest : public EggTest {
protected:
    // Every egg is placed in the rightmost column while the basket waits in the
    // leftmost: each one is missed, so the score only goes down.
    void missEverything()
    {
        for (int i = 0; i < 2000; ++i)
            scriptPlacing(7, i % 2);
    }
    // What the window shows, to see that nothing changes.
    struct Seen {
        QString score, time;
        float tops[4];
        float basket;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    Seen seen()
    {
        return {game.Label1.caption(), game.Label2.caption(),
                {egg(1).top(), egg(2).top(), egg(3).top(), egg(4).top()}, game.Image1.left()};
    }
};

TEST_F(EggRoundTest, SixtySecondsCountDownThenOneQuestionWithTheScore)
{
    missEverything();
    open();
    EXPECT_EQ(game.Label1.caption(), "Skóre: 0");
    EXPECT_EQ(game.Label2.caption(), "Čas: 60");
    for (int tick = 1; tick <= 60; ++tick) {
        services.advance(999);
        EXPECT_EQ(game.cas, 61 - tick) << "ticked early at " << tick;
        services.advance(1);
        EXPECT_EQ(game.cas, 60 - tick);
        EXPECT_EQ(game.Label2.caption(), QString::asprintf("Čas: %02d", 60 - tick));
    }
    EXPECT_EQ(game.Label2.caption(), "Čas: 00");
    EXPECT_TRUE(services.questions.empty());

    // The eggs go on falling and counting through the second that shows 00.
    const int score = game.skore;
    services.advance(999);
    EXPECT_LT(game.skore, score);
    EXPECT_TRUE(services.questions.empty());

    services.advance(1);
    ASSERT_EQ(services.questions.size(), 1u);
    const Question& q = services.questions.front();
    ASSERT_LT(game.skore, 0);
    EXPECT_EQ(q.prompt, prompt.arg(game.skore));
    EXPECT_TRUE(q.prompt.startsWith("Čas už uplynul stihol si získať skóre: -"));
    EXPECT_EQ(game.Label1.caption(), "Skóre: " + QString::number(game.skore));
    EXPECT_EQ(q.title, title);
    EXPECT_EQ(q.buttons, rt::YesNo + rt::QuestionIcon);
}

// Ticks keep coming while the question waits: the clock's do nothing, the eggs stand.
TEST_F(EggRoundTest, WhileTheQuestionWaitsNothingMovesAndNothingIsAskedAgain)
{
    open();
    game.Image1.setLeft(2400);
    std::optional<Seen> asked;
    services.answer = [&](const Question&) {
        asked = seen();
        EXPECT_EQ(services.runningTimers(), 1) << "only the clock runs";
        services.advance(5500);
        EXPECT_EQ(services.questions.size(), 1u);
        EXPECT_EQ(game.cas, 0);
        EXPECT_EQ(seen(), *asked);
        return rt::No;
    };
    services.advance(61'000);
    ASSERT_TRUE(asked.has_value());
    EXPECT_EQ(asked->time, "Čas: 00");
    EXPECT_EQ(services.questions.size(), 1u);
}

TEST_F(EggRoundTest, YesStartsANewRoundInTheSameWindowOnTheClocksOwnRhythm)
{
    open();
    for (int i = 0; i < 5; ++i)
        testing_support::typeKey(game, Qt::Key_Right);
    ASSERT_EQ(game.Image1.left(), 2400);
    QWidget* window = game.window();
    int draws = 0;
    services.answer = [&](const Question&) {
        services.advance(2500); // two clock ticks while the player thinks
        draws = services.drawCount;
        scriptPlacing(6, 1);
        scriptPlacing(1, 0);
        scriptPlacing(4, 0);
        scriptPlacing(0, 1);
        return rt::Yes;
    };
    services.advance(61'000); // the question, answered at 63.5 s

    EXPECT_EQ(game.window(), window);
    EXPECT_TRUE(game.loaded());
    EXPECT_EQ(services.randomizeCount, 2);
    EXPECT_EQ(services.drawCount, draws + 8);
    expectScore(0);
    EXPECT_EQ(game.cas, 60);
    EXPECT_EQ(game.Label2.caption(), "Čas: 60");
    EXPECT_EQ(egg(1).left(), 2880);
    EXPECT_EQ(egg(1).top(), -960);
    EXPECT_EQ(egg(2).left(), 480);
    EXPECT_EQ(egg(2).top(), -1440);
    EXPECT_EQ(egg(3).left(), 1920);
    EXPECT_EQ(egg(3).top(), -2400);
    EXPECT_EQ(egg(4).left(), 0);
    EXPECT_EQ(egg(4).top(), -3840);
    EXPECT_EQ(game.Image1.left(), 2400) << "the basket stays where the round left it";
    EXPECT_TRUE(game.Timer1.enabled());
    EXPECT_TRUE(game.kolizie.enabled());
    EXPECT_EQ(services.runningTimers(), 3);

    services.advance(10);
    EXPECT_EQ(egg(1).top(), -840) << "the eggs fall again";

    // The clock was not restarted: its next tick is on the whole second, 64 s.
    services.advance(489);
    EXPECT_EQ(game.Label2.caption(), "Čas: 60");
    services.advance(1);
    EXPECT_EQ(game.Label2.caption(), "Čas: 59");

    // The new round gets its own question, 61 ticks after it began.
    services.answer = nullptr;
    services.advance(59'999);
    EXPECT_EQ(game.Label2.caption(), "Čas: 00");
    EXPECT_EQ(services.questions.size(), 1u);
    services.advance(1);
    ASSERT_EQ(services.questions.size(), 2u);
    EXPECT_EQ(services.questions.back().prompt, prompt.arg(game.skore));
    EXPECT_FALSE(game.loaded()) << "answered No";
}

// No closes the window from inside the clock tick that asked; the menu comes back, and
// the next game starts afresh with the basket in the leftmost column.
TEST_F(EggRoundTest, NoClosesTheWindowFromItsOwnTickAndTheMenuReturns)
{
    open();
    testing_support::typeKey(game, Qt::Key_Right);
    testing_support::typeKey(game, Qt::Key_Right);
    QPointer<QWidget> window = game.window();
    services.advance(61'000); // answered No
    ASSERT_EQ(services.questions.size(), 1u);
    EXPECT_FALSE(game.loaded());
    EXPECT_EQ(loadedForm(), &program.Form1);
    EXPECT_TRUE(program.Form1.window()->isVisible());
    EXPECT_TRUE(program.Form1.Image1.visible()) << "a fresh menu, first preview";
    EXPECT_EQ(services.quits, 0);
    settle();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(services.liveTimers(), 0);

    services.advance(10'000);
    EXPECT_EQ(services.questions.size(), 1u);

    program.Form1.Command1_Click();
    settle();
    ASSERT_EQ(loadedForm(), &game);
    EXPECT_EQ(game.Image1.left(), 0);
    EXPECT_EQ(game.Image1.top(), 2880);
    expectScore(0);
    EXPECT_EQ(game.Label2.caption(), "Čas: 60");
    for (int n = 1; n <= 4; ++n)
        EXPECT_LE(egg(n).top(), -480);
}

TEST_F(EggRoundTest, TheCloseBoxMidRoundReturnsToTheMenuWithoutAQuestion)
{
    open();
    services.advance(30'500);
    QPointer<QWidget> window = game.window();
    testing_support::closeBox(game);
    EXPECT_FALSE(game.loaded());
    EXPECT_EQ(loadedForm(), &program.Form1);
    EXPECT_TRUE(program.Form1.window()->isVisible());
    services.advance(60'000);
    settle();
    EXPECT_TRUE(services.questions.empty());
    EXPECT_EQ(services.quits, 0);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(services.liveTimers(), 0);
}

// The same No on the real services: the kernel timer's tick opens a real message box,
// the player clicks No in it, and the window goes while that tick is still running.
// The sanitizer build shows that nothing freed is touched on the way out.
TEST(EggRoundRealTest, NoInTheRealBoxClosesTheWindowFromTheRealClockTick)
{
    rt::QtServices services;
    rt::Runtime runtime(services);
    menu::Program program(runtime);
    program.start();
    eggs::EggWindow& game = program.vendrila1;
    program.Form1.Command1_Click();
    ASSERT_TRUE(game.loaded());
    QPointer<QWidget> window = game.window();
    game.cas = 0; // the next clock tick ends the round

    QString text, boxTitle;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool yesIsDefault = false;
    int boxes = 0;
    QTimer player;
    QObject::connect(&player, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        ++boxes;
        text = box->text();
        boxTitle = box->windowTitle();
        icon = box->icon();
        yesIsDefault = static_cast<QAbstractButton*>(box->defaultButton()) == box->button(QMessageBox::Yes);
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    });
    player.start(5);

    QElapsedTimer clock;
    clock.start();
    while (game.loaded() && clock.elapsed() < 30'000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    player.stop();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_FALSE(game.loaded());
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(text, QString(prompt.arg(game.skore)).replace('\r', '\n'));
    EXPECT_EQ(boxTitle, title);
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_TRUE(yesIsDefault);
    EXPECT_TRUE(window.isNull());
    ASSERT_EQ(runtime.loadedForms().size(), 1u);
    EXPECT_EQ(runtime.loadedForms().front(), &program.Form1);
    EXPECT_TRUE(program.Form1.window()->isVisible());
}

} // namespace
