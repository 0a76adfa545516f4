// Assistive technology sees every control a player uses, with its role and its Slovak
// name, and can press the buttons, hats included.
#include "support/events.h"
#include "support/program_fixture.h"

#include "runtime/qt_services.h"

#include <QAccessible>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QMessageBox>
#include <QTimer>

namespace {

using testing_support::ProgramTest;
using testing_support::click;

// An entry of the flattened accessibility tree: the node's name and role at the time it was
// collected, and its live interface for later queries and actions.
struct Node {
    QString name;
    QAccessible::Role role;
    QAccessibleInterface* iface;
};

// Walks the tree depth first, each node before its children, so the window's own node is always
// first. An invalid or null node is skipped together with everything under it.
void collect(QAccessibleInterface* iface, std::vector<Node>& out)
{
    if (!iface || !iface->isValid())
        return;
    out.push_back({iface->text(QAccessible::Name), iface->role(), iface});
    for (int i = 0; i < iface->childCount(); ++i)
        collect(iface->child(i), out);
}

std::vector<Node> tree(QObject* window)
{
    std::vector<Node> nodes;
    collect(QAccessible::queryAccessibleInterface(window), nodes);
    return nodes;
}

// Returns the first node that matches both the exact name and the role, or null. Names are
// compared with any '&' they contain.
const Node* find(const std::vector<Node>& nodes, const QString& name, QAccessible::Role role)
{
    for (const Node& n : nodes)
        if (n.name == name && n.role == role)
            return &n;
    return nullptr;
}

void press(const Node& node)
{
    // gtest's ASSERT_NE in a void helper only returns from the helper; the calling test still
    // records the failure.
    QAccessibleActionInterface* action = node.iface->actionInterface();
    ASSERT_NE(action, nullptr) << node.name.toStdString();
    action->doAction(QAccessibleActionInterface::pressAction());
}

class AccessibilityTest : public ProgramTest {};

TEST_F(AccessibilityTest, TheMenuNamesItsButtonsAfterTheGames)
{
    const auto nodes = tree(program.Form1.window());
    for (const char* name : {"Vajíčka", "Klobúky", "Automat", "Koniec"})
        EXPECT_NE(find(nodes, QString::fromUtf8(name), QAccessible::Button), nullptr) << name;
    for (const char* name : {"Vendrila1 - Vajíčka", "Vendrila2 - Klobúky", "Vendrila3 - Automat"})
        EXPECT_NE(find(nodes, QString::fromUtf8(name), QAccessible::StaticText), nullptr) << name;
    // The root, collected first, is the menu window itself.
    EXPECT_EQ(nodes.front().name, "Vendrily");
    EXPECT_EQ(nodes.front().role, QAccessible::Window);
}

TEST_F(AccessibilityTest, PressingAGameButtonOpensTheGame)
{
    const Node* slots = find(tree(program.Form1.window()), "Automat", QAccessible::Button);
    ASSERT_NE(slots, nullptr);
    press(*slots);
    // A pressed push button clicks after a short visible press, as with its access key.
    EXPECT_TRUE(testing_support::waitFor([&] { return program.vendrila3.loaded(); }));
    settle();
    EXPECT_EQ(loadedForm(), &program.vendrila3);
}

TEST_F(AccessibilityTest, TheHatsAreThreeButtonsThatCanBePressed)
{
    program.Form1.Command2_Click();
    auto& hats = program.vendrila2;
    // The queued draw puts the ball under the second hat, as the expectation's message below says.
    // It is pushed before the press that makes the draw.
    services.draws.push_back(testing_support::pick(1, 3));
    const Node* guess = find(tree(hats.window()), "Hádať", QAccessible::Button);
    ASSERT_NE(guess, nullptr);
    press(*guess);
    // The press clicks after a short delay, so the test waits until Hádať is disabled, which means
    // the ball has been hidden.
    ASSERT_TRUE(testing_support::waitFor([&] { return !hats.Command1.enabled(); }));

    const auto nodes = tree(hats.window());
    for (const char* name : {"Klobúk 1", "Klobúk 2", "Klobúk 3"}) {
        const Node* hat = find(nodes, QString::fromUtf8(name), QAccessible::Button);
        ASSERT_NE(hat, nullptr) << name;
        EXPECT_FALSE(hat->iface->state().invisible);
        EXPECT_EQ(hat->iface->rect().size(), QSize(32, 32));
    }
    press(*find(nodes, "Klobúk 2", QAccessible::Button));
    EXPECT_EQ(hats.body, 5) << "the press picked the second hat, which hid the ball";
    EXPECT_EQ(hats.pokusy, 4);
}

// A whole hat game without the mouse: Space on "Hádať", each hat pressed through
// assistive technology. After every pick "Hádať" has the focus back, so Space works on.
TEST_F(AccessibilityTest, AWholeHatGameByKeyboardAndAccessibilityPresses)
{
    program.Form1.Command2_Click();
    auto& hats = program.vendrila2;
    QWidget* window = hats.window();
    ASSERT_TRUE(testing_support::activate(window));
    const int picks[] = {1, 3, 2, 2, 1};
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        // Each round starts with Hádať focused: Space goes to whatever widget has the focus.
        ASSERT_EQ(QApplication::focusWidget(), hats.Command1.widget()) << "Space would go nowhere";
        // Draws go round hats 1, 2, 3, 1, 2 over the rounds against picks 1, 3, 2, 2, 1. Only
        // round 0 matches, so one pick of five finds the ball.
        services.draws.push_back(testing_support::pick(round % 3, 3));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        ASSERT_FALSE(hats.Command1.enabled()) << "Space did not hide the ball";
        const QString name = QString::fromUtf8("Klobúk %1").arg(picks[round]);
        const Node* hat = find(tree(window), name, QAccessible::Button);
        ASSERT_NE(hat, nullptr);
        press(*hat);
        // The tries start at 5 and fall by one with each pick.
        EXPECT_EQ(hats.pokusy, 4 - round);
        EXPECT_TRUE(hats.Command1.enabled());
    }
    EXPECT_EQ(hats.Command1.caption(), QString::fromUtf8("Znovu hrať"));
    EXPECT_EQ(hats.body, 5 * 1 - 4) << "one pick of five found the ball";
    ASSERT_EQ(QApplication::focusWidget(), hats.Command1.widget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(hats.pokusy, 5) << "Space on Znovu hrať starts a new game";
}

TEST_F(AccessibilityTest, LabelsExposeTheirCurrentText)
{
    program.Form1.Command3_Click();
    auto& slot = program.vendrila3;
    // Sets the reel's value and its caption directly, bypassing any handler, to show that the node
    // reads the caption as it is now.
    slot.cislo2 = 7;
    slot.Label2.setCaption(" 7");
    const auto nodes = tree(slot.window());
    for (const char* text : {" 0", " 7", "Peniaze: 1200", "Výhier: 0", "Vyhral si: 0", "&Spustiť"})
        EXPECT_TRUE(find(nodes, QString::fromUtf8(text), QAccessible::StaticText)
                    || find(nodes, QString::fromUtf8(text).remove('&'), QAccessible::Button))
            << text;

    slot.Unload();
    settle();
    program.Form1.Command1_Click();
    const auto eggs = tree(program.vendrila1.window());
    EXPECT_NE(find(eggs, "Skóre: 0", QAccessible::StaticText), nullptr);
    EXPECT_NE(find(eggs, "Čas: 60", QAccessible::StaticText), nullptr);
}

// A screen reader follows the money, the wins and the points: a caption change is
// announced as a new name of the label's node, once the handler that made it is over.
std::vector<QString>* announced = nullptr;

// installUpdateHandler takes a plain function, so the vector to fill is reached through the global
// pointer, and nothing is recorded while that pointer is null.
void recordNameChanges(QAccessibleEvent* event)
{
    if (announced && event->type() == QAccessible::NameChanged)
        if (QAccessibleInterface* iface = event->accessibleInterface())
            announced->push_back(iface->text(QAccessible::Name));
}

TEST_F(AccessibilityTest, ACaptionChangeIsAnnounced)
{
    program.Form1.Command3_Click();
    auto& slot = program.vendrila3;
    std::vector<QString> names;
    announced = &names;
    // As a screen reader does when it starts: the platform's accessibility goes active.
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    ASSERT_NE(platform, nullptr);
    // Qt only sends accessibility updates while the platform's accessibility is active, so the
    // handler would see nothing without this.
    platform->setActive(true);
    QAccessible::installUpdateHandler(recordNameChanges);
    services.draws = {testing_support::pick(6, 9), testing_support::pick(1, 9), testing_support::pick(2, 9)};
    click(slot.Command1); // the reels show 6 1 2 and the money falls to 1000
    // The handler is removed and the pointer cleared before `names` goes out of scope, so no later
    // event can write into a dead vector.
    QAccessible::installUpdateHandler(nullptr);
    platform->setActive(false);
    announced = nullptr;
    // Spinning from 1200 costs 200, which gives the expected 1000.
    for (const char* name : {" 6", " 1", " 2", "Peniaze: 1000"})
        EXPECT_NE(std::find(names.begin(), names.end(), QString::fromUtf8(name)), names.end()) << name;
    const auto nodes = tree(slot.window());
    EXPECT_NE(find(nodes, "Peniaze: 1000", QAccessible::StaticText), nullptr);
}

// A screen reader that builds its view from what is announced (the browser's does) learns
// of the labels and hats a window draws as the window opens, not only of its buttons:
// each game opened from the menu, and the menu again after each game.
std::vector<const QAccessibleInterface*>* shown = nullptr;

void recordShows(QAccessibleEvent* event)
{
    if (shown && event->type() == QAccessible::ObjectShow)
        shown->push_back(event->accessibleInterface());
}

TEST_F(AccessibilityTest, AnOpeningWindowAnnouncesTheControlsItDraws)
{
    // Each game is paired with the menu handler that opens it, called through a pointer to member.
    const std::pair<void (menu::MenuWindow::*)(), rt::Form*> games[] = {
        {&menu::MenuWindow::Command1_Click, &program.vendrila1},
        {&menu::MenuWindow::Command2_Click, &program.vendrila2},
        {&menu::MenuWindow::Command3_Click, &program.vendrila3},
    };
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    ASSERT_NE(platform, nullptr);
    platform->setActive(true);
    QAccessible::installUpdateHandler(recordShows);
    for (auto [open, game] : games) {
        // Checks each window twice: the game as it opens, then the menu as it shows again once the
        // game is unloaded.
        for (rt::Form* form : {game, static_cast<rt::Form*>(&program.Form1)}) {
            std::vector<const QAccessibleInterface*> events;
            shown = &events;
            if (form == game)
                (program.Form1.*open)();
            else
                game->Unload();
            settle();
            shown = nullptr;
            SCOPED_TRACE(form->name());
            int drawn = 0;
            for (const Node& node : tree(form->window())) {
                // Only nodes with no QObject behind them are counted: the controls the window
                // draws itself. Each one must be found among the ObjectShow events by its
                // interface pointer.
                if (node.iface->object() || node.iface->state().invisible)
                    continue; // a widget, which Qt announces itself, or hidden
                ++drawn;
                EXPECT_NE(std::find(events.begin(), events.end(), node.iface), events.end()) << node.name.toStdString();
            }
            // Ensures the check above covered at least one drawn control rather than passing on
            // none.
            EXPECT_GT(drawn, 0);
        }
    }
    QAccessible::installUpdateHandler(nullptr);
    platform->setActive(false);
}

TEST_F(AccessibilityTest, TheQuestionBoxReadsItsTextAndOffersYesAndNo)
{
    // A real service, not the fixture's, so a real modal box opens and its accessibility tree can
    // be read.
    rt::QtServices real;
    QString seen;
    bool hasYes = false;
    // msgBox blocks in the box's own event loop, so the zero-delay timer runs only once the box is
    // open, and pressing Nie in it ends that loop.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        const auto nodes = tree(box);
        seen += nodes.front().name + '|';
        for (const Node& n : nodes)
            if (n.role == QAccessible::StaticText || n.role == QAccessible::Dialog)
                seen += n.name + '|' + n.iface->text(QAccessible::Value) + '|';
        hasYes = find(nodes, "Áno", QAccessible::Button) != nullptr;
        const Node* no = find(nodes, "Nie", QAccessible::Button);
        ASSERT_NE(no, nullptr);
        press(*no);
    });
    const int answer = real.msgBox(program.Form1.window(), "Prvý riadok\rDruhý riadok", rt::YesNo + rt::QuestionIcon,
                                   "Otázka");
    EXPECT_EQ(answer, rt::No);
    EXPECT_TRUE(hasYes);
    // The '\r' in the text passed to the box is expected to read as a newline on the label's node.
    EXPECT_TRUE(seen.contains("Prvý riadok\nDruhý riadok")) << seen.toStdString();
    EXPECT_TRUE(seen.contains("Otázka")) << seen.toStdString();
}

} // namespace
