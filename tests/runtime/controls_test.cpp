// Controls take real clicks and keys, and read their properties back exactly.
#include "test_form.h"

#include "support/events.h"
#include "support/fake_services.h"

#include "runtime/runtime.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testing_support::click;
using testing_support::clickAt;

class ControlsTest : public ::testing::Test {
protected:
    ControlsTest() { form.Show(); }
    ~ControlsTest() override
    {
        if (form.loaded())
            runtime.End();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    testing_support::FakeServices services;
    rt::Runtime runtime{services};
    TestForm form{runtime};
};

TEST_F(ControlsTest, CaptionsReadBackWithTheirAccessMarker)
{
    for (const char* caption : {"Sto&p", "&Spustiť", "Znovu &hrať", "Hádať", "", "a && b"}) {
        form.Command1.setCaption(QString::fromUtf8(caption));
        EXPECT_EQ(form.Command1.caption(), QString::fromUtf8(caption));
        form.Label1.setCaption(QString::fromUtf8(caption));
        EXPECT_EQ(form.Label1.caption(), QString::fromUtf8(caption));
    }
}

TEST_F(ControlsTest, LabelsShowTheirCaptionAsPlainText)
{
    form.Label1.setCaption("Skóre: <b>&1</b>");
    auto* label = qobject_cast<QLabel*>(form.Label1.widget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Skóre: <b>&1</b>");
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

TEST_F(ControlsTest, RealClicksReachTheirHandlers)
{
    click(form.Command1);
    click(form.Label1);
    clickAt(form.window(), {10, 10});   // Image1 alone
    clickAt(form.window(), {90, 90});   // Image1 and Image2 overlap: the one in front
    EXPECT_EQ(form.log, (std::vector<std::string>{"Form_Load", "Command1_Click", "Label1_Click", "Image1_Click",
                                                  "Image2_Click"}));
}

TEST_F(ControlsTest, HiddenImagesTakeNoClick)
{
    form.Image2.setVisible(false);
    clickAt(form.window(), {90, 90});
    EXPECT_EQ(form.log.back(), "Image1_Click");
}

TEST_F(ControlsTest, ADisabledButtonIsGreyedAndTakesNoClick)
{
    form.Command1.setEnabled(false);
    EXPECT_FALSE(form.Command1.widget()->isEnabled());
    click(form.Command1);
    form.Command1.click();
    EXPECT_EQ(form.log, std::vector<std::string>{"Form_Load"});
    QApplication::setActiveWindow(form.window());
    testing_support::altKey(form, Qt::Key_S);
    // Alt+P on the enabled button clicks after the same short delay: once its click has
    // come, a click from Alt+S would have come before it.
    testing_support::altKey(form, Qt::Key_P);
    ASSERT_TRUE(testing_support::waitFor([&] { return form.log.back() == "Command2_Click"; }));
    EXPECT_EQ(form.log, (std::vector<std::string>{"Form_Load", "Command2_Click"}));
    form.Command1.setEnabled(true);
    click(form.Command1);
    EXPECT_EQ(form.log.back(), "Command1_Click");
}

TEST_F(ControlsTest, AltWithTheAccessLetterClicksTheButton)
{
    QWidget* window = form.window();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The access letter is matched case-blind: "Sto&p" takes Alt+P.
    testing_support::altKey(form, Qt::Key_P);
    EXPECT_TRUE(testing_support::waitFor([&] { return form.log.back() == "Command2_Click"; }));
    testing_support::altKey(form, Qt::Key_S);
    EXPECT_TRUE(testing_support::waitFor([&] { return form.log.back() == "Command1_Click"; }));
    EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "Command1_Click"), 1);
}

TEST_F(ControlsTest, ButtonsShowTheAccessMarkerAsAnUnderline)
{
    auto* button = qobject_cast<QPushButton*>(form.Command2.widget());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Sto&p");
}

TEST_F(ControlsTest, APictureCanBePutIntoAnotherImage)
{
    rt::Picture egg = rt::Picture::load(":/eggs/egg.ico");
    form.Image1.setPicture(egg);
    form.Image2.setPicture(form.Image1.picture());
    EXPECT_EQ(form.Image2.picture().size(), QSize(32, 32));
    form.Image2.setPicture(rt::Picture());
    EXPECT_TRUE(form.Image2.picture().isNull());
}

TEST_F(ControlsTest, KeyReleasesOnTheWindowRaiseKeyUpWithVirtualKeyCodes)
{
    auto* bare = new TestForm(runtime, "Bare");
    // Focus-taking buttons would swallow the keys; this window's buttons are hidden.
    bare->Show();
    bare->Command1.setVisible(false);
    bare->Command2.setVisible(false);
    QWidget* window = bare->window();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int code;
        int shift;
    } cases[] = {{Qt::Key_Left, {}, 37, 0},          {Qt::Key_Up, {}, 38, 0},
                 {Qt::Key_Right, {}, 39, 0},         {Qt::Key_Down, {}, 40, 0},
                 {Qt::Key_Right, Qt::ShiftModifier, 39, 1}, {Qt::Key_A, {}, 65, 0},
                 {Qt::Key_Space, {}, 32, 0},         {Qt::Key_Left, Qt::ControlModifier, 37, 2}};
    for (const auto& c : cases) {
        bare->keys.clear();
        QTest::keyRelease(window, c.key, c.modifiers);
        // A modifier's own release follows the key's; the key comes first.
        ASSERT_FALSE(bare->keys.empty());
        EXPECT_EQ(bare->keys[0].first, c.code);
        EXPECT_EQ(bare->keys[0].second, c.shift);
    }
    // Auto-repeat sends releases too; only the real release counts.
    bare->keys.clear();
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(window, &repeat);
    EXPECT_TRUE(bare->keys.empty());
    bare->Unload();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete bare;
}

} // namespace
