// The two Yes/No questions through the real question box: only "Áno" and "Nie" answer
// them, clicked or tapped. Escape and a close request leave the question open and change
// nothing; Enter presses the default "Áno" and Space the focused button; the box fits
// its title.
#include "support/events.h"
#include "support/fake_services.h"
#include "menu/program.h"
#include "runtime/runtime.h"

#include "runtime/question_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

void settle()
{
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A finger on the middle of one of the box's buttons.
void tapOn(QWidget* box, const QWidget* button)
{
    testing_support::tapAt(box, button->mapTo(box, button->rect().center()));
}

// The scripted services, but the real question box.
class RealQuestionServices : public testing_support::FakeServices {
public:
    int msgBox(QWidget* owner, const QString& prompt, int buttons, const QString& title) override
    {
        questions.push_back({prompt, buttons, title});
        return rt::ask(owner, prompt, buttons, title);
    }
};

enum class Answer { ClickYes, ClickNo, TapYes, TapNo, Enter, TabThenSpace };

struct Way {
    const char* what;
    Answer answer;
    int expected;
};

const Way ways[] = {
    {"a click on Áno", Answer::ClickYes, rt::Yes},
    {"a click on Nie", Answer::ClickNo, rt::No},
    {"a tap on Áno", Answer::TapYes, rt::Yes},
    {"a tap on Nie", Answer::TapNo, rt::No},
    {"Enter on the default", Answer::Enter, rt::Yes},
    {"Space after Tab to Nie", Answer::TabThenSpace, rt::No},
};

class QuestionTest : public ::testing::Test {
protected:
    QuestionTest()
        : runtime(services)
        , program(runtime)
    {
        program.start();
    }
    ~QuestionTest() override { settle(); }

    // While the box is open: Escape, a close request from the window manager and
    // Alt+F4's close event first, each leaving it open; then the answer.
    void answerWhenAsked(Answer answer)
    {
        open = false;
        survived = false;
        width = 0;
        title.clear();
        auto* poll = new QTimer;
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, [this, poll, answer] {
            auto* box = qobject_cast<rt::QuestionBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            poll->stop();
            poll->deleteLater();
            open = true;
            title = box->windowTitle();
            width = box->width();
            flags = box->windowFlags();
            QTest::keyClick(box, Qt::Key_Escape);
            box->windowHandle()->close();
            QCloseEvent close;
            QApplication::sendEvent(box, &close);
            survived = box->isVisible() && QApplication::activeModalWidget() == box;
            stateWhileOpen();
            switch (answer) {
            case Answer::ClickYes: QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); break;
            case Answer::ClickNo: QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton); break;
            case Answer::TapYes: tapOn(box, box->button(QMessageBox::Yes)); break;
            case Answer::TapNo: tapOn(box, box->button(QMessageBox::No)); break;
            case Answer::Enter: QTest::keyClick(box, Qt::Key_Return); break;
            case Answer::TabThenSpace:
                // Focus lives only in the active window, and the platform makes the box
                // active a moment after showing it: on a busy or slow machine (an arm64
                // build under emulation) after this poll saw it visible.
                EXPECT_TRUE(QTest::qWaitForWindowActive(box)) << "the box never became the active window";
                box->button(QMessageBox::Yes)->setFocus();
                // The box's own focus: the same widget once it is active, and a failed
                // expectation rather than a crash when it never was.
                QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
                QTest::keyClick(box->focusWidget(), Qt::Key_Space);
                break;
            }
        });
        poll->start();
    }

    RealQuestionServices services;
    rt::Runtime runtime;
    menu::Program program;
    bool open = false;
    bool survived = false;
    int width = 0;
    QString title;
    Qt::WindowFlags flags;
    std::function<void()> stateWhileOpen = [] {};

    // The question was asked with this title, in a box wide enough for it, and stayed
    // open through Escape and the close requests.
    void expectAskedAndKeptOpen(const char* expectedTitle)
    {
        ASSERT_TRUE(open);
        EXPECT_TRUE(survived) << "Escape or a close request answered the question";
        EXPECT_EQ(title, QString::fromUtf8(expectedTitle));
        EXPECT_GE(width, rt::QuestionBox::titleWidth(title));
        EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    }
};

TEST_F(QuestionTest, TheEggGamesEndOfRoundIsAnsweredOnlyByYesOrNo)
{
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        program.Form1.Command1_Click();
        auto& game = program.vendrila1;
        game.cas = 0;
        game.skore = 7;
        // Nothing of the round changes while the box waits, whatever reaches it.
        float basket = -1;
        int cas = -1;
        stateWhileOpen = [&] {
            basket = game.Image1.left();
            cas = game.cas;
        };
        answerWhenAsked(way.answer);
        services.advance(1000);
        expectAskedAndKeptOpen("Hra už skončila chceš hrať znova?");
        EXPECT_EQ(cas, 0);
        EXPECT_EQ(basket, 0.0f);
        if (way.expected == rt::Yes) {
            EXPECT_TRUE(game.loaded());
            EXPECT_EQ(game.cas, 60) << "a new round";
            game.Unload();
        } else {
            EXPECT_FALSE(game.loaded()) << "No closes the game";
        }
        settle();
        ASSERT_TRUE(program.Form1.loaded());
    }
}

TEST_F(QuestionTest, TheSlotMachinesEmptyPurseIsAnsweredOnlyByYesOrNo)
{
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        program.Form1.Command3_Click();
        auto& slot = program.vendrila3;
        slot.peniaze = 150;
        int money = -1;
        stateWhileOpen = [&] { money = slot.peniaze; };
        answerWhenAsked(way.answer);
        slot.Command1_Click();
        expectAskedAndKeptOpen("Nemáš peniaze na roztočenie automatu");
        EXPECT_EQ(money, 150);
        EXPECT_EQ(slot.peniaze, way.expected == rt::Yes ? 1200 : 150);
        EXPECT_TRUE(slot.loaded());
        slot.Unload();
        settle();
    }
}

// The box's width fits its title: a title wider than the prompt widens the box.
TEST_F(QuestionTest, ALongTitleWidensTheBox)
{
    const QString longTitle = QString::fromUtf8("Veľmi dlhý titulok otázky, ktorý je oveľa širší ako jej krátky text");
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<rt::QuestionBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        width = box->width();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(rt::ask(nullptr, "Áno?", rt::YesNo + rt::QuestionIcon, longTitle), rt::No);
    EXPECT_GE(width, rt::QuestionBox::titleWidth(longTitle));
    EXPECT_GT(rt::QuestionBox::titleWidth(longTitle), rt::QuestionBox::titleWidth("Áno?") + 200);
}

// Yes and No are all the box offers: a question asked for other buttons still shows
// exactly those two, and is answered by them.
TEST_F(QuestionTest, AQuestionForOtherButtonsStillOffersYesAndNo)
{
    for (int buttons : {0, 1, 3, 5}) {
        SCOPED_TRACE(buttons);
        QStringList offered;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<rt::QuestionBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* b : box->buttons())
                offered << b->text();
            box->button(QMessageBox::Yes)->click();
        });
        EXPECT_EQ(rt::ask(nullptr, "Otázka?", buttons, "Titulok"), rt::Yes);
        offered.sort();
        EXPECT_EQ(offered, (QStringList{QString::fromUtf8("Nie"), QString::fromUtf8("Áno")}));
    }
}

// Only the two answers take the keyboard's focus: a click on the question's text keeps it
// on the button that had it, and Tab goes from one answer to the other and back, never
// to the text (where Enter and Space would answer nothing).
TEST_F(QuestionTest, OnlyTheAnswersTakeTheFocus)
{
    std::vector<std::string> focused;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<rt::QuestionBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(box));
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        yes->setFocus();
        auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(text, nullptr);
        const auto name = [] {
            auto* b = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            return b ? b->text().toStdString() : std::string("not an answer");
        };
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(2, text->height() / 2));
        focused.push_back(name());
        const auto keyed = [box] { return QApplication::focusWidget() ? QApplication::focusWidget() : box; };
        for (int tab = 0; tab < 4; ++tab) {
            QTest::keyClick(keyed(), Qt::Key_Tab);
            focused.push_back(name());
        }
        QTest::keyClick(keyed(), Qt::Key_Backtab);
        focused.push_back(name());
        yes->click();
    });
    EXPECT_EQ(rt::ask(nullptr, "Otázka?", rt::YesNo + rt::QuestionIcon, "Titulok"), rt::Yes);
    const std::string yes = "Áno", no = "Nie";
    EXPECT_EQ(focused, (std::vector<std::string>{yes, no, yes, no, yes, no}));
}

// A question box whose owner goes away while it waits is not freed twice; the answer is No.
TEST_F(QuestionTest, AnOwnerDeletedWhileItsQuestionWaitsTakesTheBoxAlong)
{
    auto* owner = new QWidget;
    owner->show();
    QTimer::singleShot(0, [&] { delete owner; });
    EXPECT_EQ(rt::ask(owner, "Otázka?", rt::YesNo + rt::QuestionIcon, "Titulok"), rt::No);
}

} // namespace
