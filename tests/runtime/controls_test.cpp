// Controls take real clicks and keys, and read their properties back exactly.
#include "test_form.h"

#include "support/events.h"
#include "support/fake_services.h"

#include "runtime/keys.h"
#include "runtime/runtime.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QImage>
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
    // Read as markup, the caption would draw as a short "Č 1" with no "&" marker.
    const QString caption = QString::fromUtf8("Č <b>&1</b>");
    form.Label1.setCaption(caption);
    form.flush();
    EXPECT_EQ(form.Label1.shownText(), caption);
    const QImage shot = form.window()->grab().toImage();
    const QRect row = form.Label1.paintRect();
    int first = -1, last = -1;
    for (int x = row.left(); x <= row.right(); ++x)
        for (int y = row.top(); y <= row.bottom(); ++y)
            if (qGray(shot.pixel(x, y)) < 128) {
                first = first < 0 ? x : first;
                last = x;
            }
    ASSERT_GE(first, 0);
    EXPECT_GE(last - first + 3, QFontMetrics(form.Label1.font()).horizontalAdvance(caption));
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

// While the window's question waits for its answer, nothing the player does reaches the
// window: no click on any kind of control, no key, no access key, no press by assistive
// technology, not even one that arrives a moment late.
TEST_F(ControlsTest, AnOpenQuestionClosesTheWindowToAllInput)
{
    QWidget* window = form.window();
    ASSERT_TRUE(testing_support::activate(window));
    std::vector<std::string> during;
    services.answer = [&](const testing_support::Question&) {
        click(form.Command1);
        click(form.Label1);
        clickAt(window, {10, 10});
        QTest::keyClick(window, Qt::Key_Right);
        testing_support::altKey(form, Qt::Key_P);
        for (QObject* target : {static_cast<QObject*>(window), static_cast<QObject*>(form.Command2.widget())}) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(target);
            for (int i = 0; iface && i <= iface->childCount(); ++i) {
                QAccessibleInterface* node = i < iface->childCount() ? iface->child(i) : iface;
                if (QAccessibleActionInterface* action = node ? node->actionInterface() : nullptr)
                    action->doAction(QAccessibleActionInterface::pressAction());
            }
        }
        // Delayed clicks (a pressed button's animation) come while the box is still open.
        QTest::qWait(300);
        during = form.log;
        return rt::Yes;
    };
    form.log.clear();
    form.keys.clear();
    EXPECT_EQ(form.ask(), rt::Yes);
    EXPECT_EQ(during, std::vector<std::string>{});
    EXPECT_TRUE(form.keys.empty());
    QTest::qWait(300);
    EXPECT_EQ(form.log, std::vector<std::string>{}) << "nothing arrives late either";
    // With the question answered, the same input reaches the window again.
    click(form.Label1);
    clickAt(window, {10, 10});
    EXPECT_EQ(form.log, (std::vector<std::string>{"Label1_Click", "Image1_Click"}));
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
    ASSERT_TRUE(testing_support::activate(form.window()));
    testing_support::altKey(form, Qt::Key_S);
    testing_support::altKey(form, Qt::Key_P);
    EXPECT_EQ(form.log, (std::vector<std::string>{"Form_Load", "Command2_Click"}));
    form.Command1.setEnabled(true);
    click(form.Command1);
    EXPECT_EQ(form.log.back(), "Command1_Click");
}

TEST_F(ControlsTest, AltWithTheAccessLetterClicksTheButton)
{
    QWidget* window = form.window();
    ASSERT_TRUE(testing_support::activate(window));
    // The access letter is matched case-blind: "Sto&p" takes Alt+P. The click has come
    // when the key returns, and the button has the focus.
    testing_support::altKey(form, Qt::Key_P);
    EXPECT_EQ(form.log.back(), "Command2_Click");
    EXPECT_EQ(QApplication::focusWidget(), form.Command2.widget());
    testing_support::altKey(form, Qt::Key_S);
    EXPECT_EQ(form.log.back(), "Command1_Click");
    QTest::qWait(200); // and no second, late click follows
    EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "Command1_Click"), 1);
    EXPECT_EQ(std::count(form.log.begin(), form.log.end(), "Command2_Click"), 1);
}

// The focused button answers Space, Enter and the keypad's Enter with one click, held
// down or not, and takes every key release: none reaches the window's Form_KeyUp.
TEST_F(ControlsTest, AFocusedButtonClicksOnSpaceOrEnterAndKeepsItsKeys)
{
    QWidget* button = form.Command2.widget();
    button->setFocus();
    const auto send = [&](QEvent::Type type, Qt::Key key, bool repeated = false) {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), repeated);
        QApplication::sendEvent(button, &event);
    };
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        form.log.clear();
        send(QEvent::KeyPress, key);
        // Held down: the platform repeats it as releases and presses marked so.
        for (int repeat = 0; repeat < 3; ++repeat) {
            send(QEvent::KeyRelease, key, true);
            send(QEvent::KeyPress, key, true);
        }
        send(QEvent::KeyRelease, key);
        EXPECT_EQ(form.log, std::vector<std::string>{"Command2_Click"});
    }
    // With a modifier, Enter is no click.
    form.log.clear();
    QKeyEvent altEnter(QEvent::KeyPress, Qt::Key_Return, Qt::AltModifier);
    QApplication::sendEvent(button, &altEnter);
    EXPECT_TRUE(form.log.empty());
    form.keys.clear();
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Return, Qt::Key_Escape, Qt::Key_A, Qt::Key_Tab}) {
        send(QEvent::KeyPress, key);
        send(QEvent::KeyRelease, key);
    }
    EXPECT_TRUE(form.keys.empty()) << "a release reached Form_KeyUp, first code " << form.keys.front().first;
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

// A key with no Windows virtual key of its own in Qt's list is known by its place on the
// keyboard: Shift+1 is still VK_1, and a letter of another layout the key it sits on.
TEST(VirtualKeyTest, KeysAreNamedByCharacterOrElseByPlace)
{
    const struct {
        const char* what;
        int qtKey;
        quint32 scanCode;
        int code;
    } cases[] = {
        {"Right", Qt::Key_Right, 114, 39},
        {"A", Qt::Key_A, 38, 'A'},
        {"Z on a QWERTZ layout, where Y sits elsewhere", Qt::Key_Z, 29, 'Z'},
        {"Shift+1", Qt::Key_Exclam, 10, '1'},
        {"Shift+0", Qt::Key_ParenRight, 19, '0'},
        {"the Slovak ľ on the 2 key", 0x013D /* Ľ */, 11, '2'},
        {"a Cyrillic letter in the place of Q", 0x0419 /* Й */, 24, 'Q'},
        {"a Cyrillic letter in the place of M", 0x0418 /* И */, 58, 'M'},
        {"the Slovak ô, outside the letters' places", Qt::Key_Ocircumflex, 47, 0},
        {"a key with no place known", Qt::Key_Exclam, 0, 0},
    };
    for (const auto& c : cases) {
        const QKeyEvent event(QEvent::KeyRelease, c.qtKey, Qt::NoModifier, c.scanCode, 0, 0);
        EXPECT_EQ(rt::virtualKey(event), c.code) << c.what;
    }
}

// Twips become the nearest whole pixel, halves away from zero, for every position a
// control can take: the same as lroundf.
TEST(TwipsTest, PixelsAreTheNearestWholePixelHalvesAwayFromZero)
{
    for (float twips : {0.0f, 7.4f, 7.5f, -7.5f, -7.6f, 22.5f, -22.5f, 1234.5f, -3840.0f, 3360.0f, 1e7f, -1e7f})
        EXPECT_EQ(rt::toPixels(twips), std::lround(twips / rt::TwipsPerPixel)) << twips;
    for (int tenth = -100000; tenth <= 100000; ++tenth) {
        const float twips = static_cast<float>(tenth) / 10.0f;
        ASSERT_EQ(rt::toPixels(twips), std::lround(twips / rt::TwipsPerPixel)) << twips;
    }
}

} // namespace
