// Assistive technology sees every control a player uses, with its role and its Slovak
// name, and can press the buttons, hats included.
#include "support/events.h"
#include "support/program_fixture.h"

#include "runtime/qt_services.h"

#include <QAccessible>
#include <QMessageBox>
#include <QTimer>

namespace {

using testing_support::ProgramTest;

struct Node {
    QString name;
    QAccessible::Role role;
    QAccessibleInterface* iface;
};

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

const Node* find(const std::vector<Node>& nodes, const QString& name, QAccessible::Role role)
{
    for (const Node& n : nodes)
        if (n.name == name && n.role == role)
            return &n;
    return nullptr;
}

void press(const Node& node)
{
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
    services.draws.push_back(testing_support::pick(1, 3));
    const Node* guess = find(tree(hats.window()), "Hádať", QAccessible::Button);
    ASSERT_NE(guess, nullptr);
    press(*guess);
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

TEST_F(AccessibilityTest, LabelsExposeTheirCurrentText)
{
    program.Form1.Command3_Click();
    auto& slot = program.vendrila3;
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

TEST_F(AccessibilityTest, TheQuestionBoxReadsItsTextAndOffersYesAndNo)
{
    rt::QtServices real;
    QString seen;
    bool hasYes = false;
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
    EXPECT_TRUE(seen.contains("Prvý riadok\nDruhý riadok")) << seen.toStdString();
    EXPECT_TRUE(seen.contains("Otázka")) << seen.toStdString();
}

} // namespace
