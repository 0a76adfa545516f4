// A window whose question is open takes no input at all, an access key's click included:
// access keys click within their own key event, so the keys pressed while the question
// waits go nowhere, and none clicks the window once it is answered.
#include "menu/program.h"
#include "runtime/qt_services.h"
#include "runtime/runtime.h"
#include "support/events.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

void settle()
{
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The real services: a real modal box, answered No by a player who reads it for a while.
class ModalQuestionTest : public ::testing::Test {
protected:
    ModalQuestionTest()
    {
        program.start();
        program.Form1.Command3.click();
        settle();
        active = testing_support::activate(slot.window());
        answerer.setInterval(10);
        QObject::connect(&answerer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                shown.invalidate();
                return;
            }
            if (!shown.isValid())
                shown.start();
            else if (shown.elapsed() > 300) {
                ++answered;
                box->button(QMessageBox::No)->click();
            } else if (duringQuestion) {
                auto keys = std::move(duringQuestion);
                keys();
            }
        });
        answerer.start();
    }
    ~ModalQuestionTest() override
    {
        answerer.stop();
        runtime.End();
        settle();
    }

    rt::QtServices services;
    rt::Runtime runtime{services};
    menu::Program program{runtime};
    slots::SlotWindow& slot = program.vendrila3;
    bool active = false;
    QTimer answerer;
    QElapsedTimer shown;
    int answered = 0;
    std::function<void()> duringQuestion; // sent once while the box is open
};

TEST_F(ModalQuestionTest, AccessKeysPressedWhileTheQuestionWaitsDoNotReachTheWindowThatAsks)
{
    ASSERT_TRUE(active);
    slot.peniaze = 100; // too little for a spin: a start asks instead
    // Alt+S asks at once, within its own key event; while the question is open, Alt+H
    // ("Znovu hrať") and Alt+S again are pressed on the window that asked.
    duringQuestion = [&] {
        QTest::keyClick(slot.window(), Qt::Key_H, Qt::AltModifier);
        QTest::keyClick(slot.window(), Qt::Key_S, Qt::AltModifier);
        slot.Command2.click();
    };
    QTest::keyClick(slot.window(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(answered, 1) << "the question was asked and answered within the key event";
    EXPECT_FALSE(duringQuestion) << "keys were pressed while it waited";
    settle();
    EXPECT_EQ(slot.peniaze, 100) << "a new game started while the question was open, and No changed the money";
    EXPECT_EQ(answered, 1);
}

} // namespace
