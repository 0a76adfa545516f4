// Found by the monkey: an access key's click that was still on its way when a question
// opened reached the window that asked. Qt's modal box blocks mouse and keys, but the
// click of Alt with a letter comes from a timer a moment after the key.
#include "menu/program.h"
#include "runtime/qt_services.h"
#include "runtime/runtime.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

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
        QApplication::setActiveWindow(slot.window());
        active = QTest::qWaitForWindowActive(slot.window());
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
};

TEST_F(ModalQuestionTest, AnAccessKeyClickOnItsWayDoesNotReachTheWindowThatAsks)
{
    ASSERT_TRUE(active);
    slot.peniaze = 100; // too little for a spin: a start asks instead
    // Alt+S, then Alt+H at once: the start asks, and while the question is open the
    // click of "Znovu hrať" comes due.
    QTest::keyClick(slot.window(), Qt::Key_S, Qt::AltModifier);
    QTest::keyClick(slot.window(), Qt::Key_H, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered == 1 && !QApplication::activeModalWidget(); }, 10000));
    QTest::qWait(200);
    EXPECT_EQ(slot.peniaze, 100) << "a new game started while the question was open, and No changed the money";
    EXPECT_EQ(answered, 1);
}

} // namespace
