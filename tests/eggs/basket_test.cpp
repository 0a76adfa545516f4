// The basket: one column per released arrow key, never out of the eight columns.
#include "egg_fixture.h"

#include <QKeyEvent>

namespace {

using egg_testing::EggTest;
using testing_support::typeKey;

// The constructor opens the egg game from the menu, and the basket's position is Image1's Left in
// twips.
class EggBasketTest : public EggTest {
protected:
    EggBasketTest() { open(); }
    float basket() const { return game.Image1.left(); }
};

TEST_F(EggBasketTest, ArrowKeysMoveOneColumnWithinTheBounds)
{
    // Columns are 480 twips apart, so Left runs from 0 for column 0 to 3360 for column 7; from and
    // to are Left values.
    const struct {
        float from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        float to;
    } cases[] = {
        {0, Qt::Key_Right, {}, 480},
        {2880, Qt::Key_Right, {}, 3360},
        {3360, Qt::Key_Right, {}, 3360},
        {480, Qt::Key_Left, {}, 0},
        {3360, Qt::Key_Left, {}, 2880},
        {0, Qt::Key_Left, {}, 0},
        {1440, Qt::Key_Right, Qt::ShiftModifier, 1920},
        {1440, Qt::Key_Left, Qt::ControlModifier, 960},
        {1440, Qt::Key_Right, Qt::AltModifier, 1920},
        {1440, Qt::Key_Right, Qt::KeypadModifier, 1920},
        {1440, Qt::Key_Up, {}, 1440},
        {1440, Qt::Key_Down, {}, 1440},
        {1440, Qt::Key_Space, {}, 1440},
        {1440, Qt::Key_Return, {}, 1440},
        {1440, Qt::Key_A, {}, 1440},
        {1440, Qt::Key_D, {}, 1440},
        {1440, Qt::Key_Home, {}, 1440},
        {1440, Qt::Key_End, {}, 1440},
        {0, Qt::Key_Up, {}, 0},
        {3360, Qt::Key_Down, {}, 3360},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << QKeySequence(c.key).toString().toStdString() << " from "
                                        << c.from);
        // Each case sets its own starting Left, so the cases don't depend on one another's
        // results.
        game.Image1.setLeft(c.from);
        typeKey(game, c.key, c.modifiers);
        EXPECT_EQ(basket(), c.to);
        // The basket's Top stays at 2880 whatever key is typed.
        EXPECT_EQ(game.Image1.top(), 2880);
    }
}

TEST_F(EggBasketTest, OnlyTheLeftAndRightArrowCodesMoveIt)
{
    // Raw codes 0 to 255 reach the key-up handler with shift state 0. Only 37 and 39, the Windows
    // virtual-key codes for the left and right arrows, may move it, to 960 or 1920.
    for (int code = 0; code <= 0xFF; ++code) {
        game.Image1.setLeft(1440);
        game.Form_KeyUp(code, 0);
        const float expected = code == 37 ? 960 : code == 39 ? 1920 : 1440;
        EXPECT_EQ(basket(), expected) << "virtual-key code " << code;
    }
}

TEST_F(EggBasketTest, WalksAcrossTheEightColumnsAndBack)
{
    // The game opens with the basket at 0. Ten rights reach 3360 on the seventh press and then
    // stay there, so min(column, 7) × 480 traces it.
    for (float column = 1; column <= 10; ++column) {
        typeKey(game, Qt::Key_Right);
        EXPECT_EQ(basket(), std::min(column, 7.0f) * 480);
    }
    // The counter runs from 6 down to -3 for ten lefts from column 7; max(column, 0) × 480 reaches
    // 0 on the seventh press and stays.
    for (float column = 6; column >= -3; --column) {
        typeKey(game, Qt::Key_Left);
        EXPECT_EQ(basket(), std::max(column, 0.0f) * 480);
    }
}

// The basket moves when the key comes up: a press alone, or a key held down with its
// repeats, moves it nothing until the release, and then by one column.
TEST_F(EggBasketTest, OneMovePerRelease)
{
    QWidget* window = game.window();
    QTest::keyPress(window, Qt::Key_Right);
    EXPECT_EQ(basket(), 0) << "moved on the press";
    for (int i = 0; i < 5; ++i) {
        // The final true marks these as auto-repeat events, as a held key sends them in
        // release-press pairs.
        QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QKeyEvent repeatPress(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(window, &repeatRelease);
        QApplication::sendEvent(window, &repeatPress);
    }
    EXPECT_EQ(basket(), 0) << "moved while the key was held";
    QTest::keyRelease(window, Qt::Key_Right);
    // The real release moves the basket one column, from 0 to 480.
    EXPECT_EQ(basket(), 480);
}

} // namespace
