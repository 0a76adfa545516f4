// The menu: previews, opening the games, coming back, and ending the program.
#include "support/events.h"
#include "support/program_fixture.h"

namespace {

using testing_support::ProgramTest;
using testing_support::click;
using testing_support::closeBox;

// Each test starts from the fixture's program, in which Form1 is the only loaded form.
class MenuTest : public ProgramTest {
protected:
    // Bound once when the fixture is constructed. It stays valid across reloads because it names
    // the program's member, not a window.
    menu::MenuWindow& menu = program.Form1;

    // Which preview is shown, as 1..3, checking that images and lines agree.
    int preview()
    {
        const bool images[] = {menu.Image1.visible(), menu.Image2.visible(), menu.Image3.visible()};
        const bool lines[] = {menu.Line1.visible(), menu.Line2.visible(), menu.Line3.visible()};
        // shown stays 0 when no preview is visible. If two are visible, a failure is recorded and
        // the later index is returned.
        int shown = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(images[i], lines[i]) << "image and line " << i + 1 << " disagree";
            if (images[i]) {
                EXPECT_EQ(shown, 0) << "two previews visible";
                shown = i + 1;
            }
        }
        return shown;
    }
    // Any value other than 1 or 2 maps to Command3. The same holds for gameWindow below.
    rt::Button& gameButton(int game)
    {
        return game == 1 ? menu.Command1 : game == 2 ? menu.Command2 : menu.Command3;
    }
    rt::Form& gameWindow(int game)
    {
        return game == 1 ? static_cast<rt::Form&>(program.vendrila1)
            : game == 2  ? static_cast<rt::Form&>(program.vendrila2)
                         : static_cast<rt::Form&>(program.vendrila3);
    }
};

TEST_F(MenuTest, StartsAloneWithTheFirstPreview)
{
    ASSERT_EQ(loadedForm(), &menu);
    EXPECT_TRUE(menu.window()->isVisible());
    EXPECT_EQ(menu.window()->windowTitle(), "Vendrily");
    EXPECT_EQ(preview(), 1);
}

// Label3 is clicked twice in a row to show that clicking the current preview again keeps it. Going
// back to Label1 shows the first preview can return.
TEST_F(MenuTest, ClickingAGameNameShowsItsPreview)
{
    const struct {
        rt::Label& label;
        int preview;
    } cases[] = {{menu.Label2, 2}, {menu.Label3, 3}, {menu.Label1, 1}, {menu.Label3, 3}, {menu.Label3, 3}};
    for (const auto& c : cases) {
        click(c.label);
        EXPECT_EQ(preview(), c.preview) << "after clicking " << c.label.name();
    }
}

// A label takes clicks within its own rectangle, even where its text runs past it:
// "Vendrila2 - Klobúky" is wider than its label.
TEST_F(MenuTest, AGameNameClicksWithinItsRectangleOnly)
{
    const QRect label = menu.Label2.pixelRect();
    // This is a precondition for the overflow case: if the painted text did not run past
    // pixelRect, the point just right of the label would prove nothing.
    ASSERT_GT(menu.Label2.paintRect().right(), label.right()) << "the text runs past the label";
    const struct {
        QPoint at;
        bool clicks;
    } cases[] = {
        {label.topLeft(), true},
        {label.bottomRight(), true},
        {{label.right() + 1, label.center().y()}, false}, // on the overflowing text
        {{label.right(), label.bottom() + 1}, false}, // clear of the hat button below
        {{label.right(), label.top() - 1}, false},
        {{label.left() - 1, label.center().y()}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << ", " << c.at.y());
        // The first preview is restored before every click. A hit then shows preview 2, and a miss
        // leaves preview 1.
        menu.Label1_Click();
        testing_support::clickAt(menu.window(), c.at);
        EXPECT_EQ(preview(), c.clicks ? 2 : 1);
    }
}

// For each game, the menu is left on preview 3 before opening the game. This lets the test see
// that the menu returns fresh on preview 1. The menu must be unloaded with no window while the
// game runs, and closing the game must never quit.
TEST_F(MenuTest, EachButtonSwapsTheMenuForItsGameAndTheCloseBoxBringsAFreshMenu)
{
    for (int game = 1; game <= 3; ++game) {
        SCOPED_TRACE(game);
        click(menu.Label3); // a preview other than the first, to see it start over
        click(gameButton(game));
        settle();
        ASSERT_EQ(loadedForm(), &gameWindow(game));
        EXPECT_FALSE(menu.loaded());
        EXPECT_EQ(menu.window(), nullptr);
        EXPECT_TRUE(gameWindow(game).window()->isVisible());

        closeBox(gameWindow(game));
        settle();
        ASSERT_EQ(loadedForm(), &menu);
        EXPECT_EQ(preview(), 1);
        EXPECT_TRUE(menu.window()->isVisible());
        EXPECT_EQ(services.quits, 0);
    }
    EXPECT_TRUE(services.questions.empty());
}

// A QPointer turns null once its widget is deleted. A null pointer after closing therefore shows
// the hat window was destroyed, and no timer may stay alive.
TEST_F(MenuTest, GameWindowsAreFreedWhenClosed)
{
    click(menu.Command2);
    QPointer<QWidget> hats = program.vendrila2.window();
    closeBox(program.vendrila2);
    settle();
    EXPECT_TRUE(hats.isNull());
    EXPECT_EQ(services.liveTimers(), 0);
}

// Command4 must end the program at once: exactly one quit, no loaded forms and no question asked.
TEST_F(MenuTest, KoniecEndsAtOnceWithoutQuestions)
{
    click(menu.Command4);
    settle();
    EXPECT_TRUE(runtime.ended());
    EXPECT_EQ(services.quits, 1);
    EXPECT_TRUE(runtime.loadedForms().empty());
    EXPECT_TRUE(services.questions.empty());
}

TEST_F(MenuTest, TheMenuCloseBoxEndsTheProgram)
{
    QPointer<QWidget> window = menu.window();
    closeBox(menu);
    settle();
    EXPECT_EQ(services.quits, 1);
    EXPECT_TRUE(runtime.loadedForms().empty());
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(services.questions.empty());
}

// Ending from inside a game must not fall back to the menu's reload path. No form may stay loaded,
// and no timer may stay live.
TEST_F(MenuTest, EndFromAGameUnloadsEverythingWithoutReturningToTheMenu)
{
    click(menu.Command1);
    runtime.End();
    settle();
    EXPECT_TRUE(runtime.loadedForms().empty());
    EXPECT_FALSE(menu.loaded());
    EXPECT_EQ(services.liveTimers(), 0);
}

// Activation must succeed first, or the key event would not reach the focused button.
TEST_F(MenuTest, SpaceOnTheFocusedFirstButtonOpensTheEggGame)
{
    ASSERT_TRUE(testing_support::activate(menu.window()));
    QTest::keyClick(menu.Command1.widget(), Qt::Key_Space);
    settle();
    EXPECT_EQ(loadedForm(), &program.vendrila1);
}

// Focus is read back from QApplication after each Tab. The fourth Tab must wrap from Command4 back
// to Command1.
TEST_F(MenuTest, TabWalksTheFourButtonsInOrder)
{
    ASSERT_TRUE(testing_support::activate(menu.window()));
    EXPECT_EQ(QApplication::focusWidget(), menu.Command1.widget()) << "focus starts on the first button";
    for (rt::Button* next : {&menu.Command2, &menu.Command3, &menu.Command4, &menu.Command1}) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next->widget()) << "expected focus on " << next->name();
    }
}

} // namespace
