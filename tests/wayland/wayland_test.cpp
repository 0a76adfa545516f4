// The windows on a real Wayland compositor: each drawn whole on screen, opening and
// after a second of play, the questions too; keys as on X (a held arrow moves once,
// Space, Enter, Tab, Alt+letter and Escape on windows and questions); the application
// id, fixed sizes and a question modal over its window.
// Run by run-under-sway, which starts sway on its headless backend; keys go in through
// wtype, screenshots come out through grim and windows are read through swaymsg.
#include "support/events.h"
#include "support/pixels.h"
#include "support/program_fixture.h"

#include "menu/application.h"
#include "runtime/question_box.h"

#include <QAbstractButton>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <optional>

namespace {

using testing_support::ProgramTest;
using testing_support::waitFor;

// Runs a tool to its end while the program goes on handling its events; its output.
QByteArray run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForStarted(10000)) {
        ADD_FAILURE() << tool.toStdString() << " did not start";
        return {};
    }
    waitFor([&] { return process.state() == QProcess::NotRunning; }, 30000);
    if (process.state() != QProcess::NotRunning || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " " << arguments.join(' ').toStdString() << " failed: "
                      << process.readAllStandardError().toStdString();
        process.kill();
        process.waitForFinished();
    }
    return process.readAllStandardOutput();
}

// Keys through a virtual keyboard, as wtype takes them. Its keyboard is new to the
// program, which needs a moment to learn its layout before the first key.
void type(const QStringList& keys) { run(QStringLiteral("wtype"), QStringList{"-s", "1000"} + keys); }

// A window as the compositor shows it.
struct View {
    QString title;
    QString appId;
    QRect content; // the client area, in logical screen pixels
    bool floating = false;
    bool focused = false;
};

void collect(const QJsonObject& node, bool floating, std::vector<View>& views)
{
    if (node.contains(QLatin1String("app_id")) && !node.value(QLatin1String("app_id")).isNull()) {
        const QJsonObject rect = node.value(QLatin1String("rect")).toObject();
        const QJsonObject inner = node.value(QLatin1String("window_rect")).toObject();
        views.push_back({node.value(QLatin1String("name")).toString(), node.value(QLatin1String("app_id")).toString(),
                         QRect(rect.value(QLatin1String("x")).toInt() + inner.value(QLatin1String("x")).toInt(),
                               rect.value(QLatin1String("y")).toInt() + inner.value(QLatin1String("y")).toInt(),
                               inner.value(QLatin1String("width")).toInt(),
                               inner.value(QLatin1String("height")).toInt()),
                         floating, node.value(QLatin1String("focused")).toBool()});
    }
    for (const QJsonValue child : node.value(QLatin1String("nodes")).toArray())
        collect(child.toObject(), floating, views);
    for (const QJsonValue child : node.value(QLatin1String("floating_nodes")).toArray())
        collect(child.toObject(), true, views);
}

std::vector<View> views()
{
    std::vector<View> out;
    collect(QJsonDocument::fromJson(run(QStringLiteral("swaymsg"), {"-r", "-t", "get_tree"})).object(), false, out);
    return out;
}

std::optional<View> view(const QString& title)
{
    for (const View& v : views())
        if (v.title == title)
            return v;
    return std::nullopt;
}

// The screen's pixels over `area` (logical pixels), at the output's scale.
QImage screenshot(const QRect& area)
{
    const QString geometry = QStringLiteral("%1,%2 %3x%4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
    return QImage::fromData(run(QStringLiteral("grim"), {"-g", geometry, "-"}), "PNG").convertToFormat(QImage::Format_RGB32);
}

// A screenshot of another size than the drawing differs everywhere.
int differing(const QImage& a, const QImage& b)
{
    return a.size() == b.size() ? testing_support::differingPixels(a, b) : a.width() * a.height() + 1;
}

class RealWaylandTest : public ProgramTest {
protected:
    static void SetUpTestSuite()
    {
        // The program's own names, before any window is made: the application id.
        menu::setUpApplication();
        // The pointer rests in the screen's corner, over no window: a button under it
        // would be drawn as hovered, which a fresh drawing need not show the same.
        run(QStringLiteral("swaymsg"), {"seat", "-", "cursor", "set", "0", "0"});
    }

    // The window shown and mapped by the compositor, which gives a new window the
    // keyboard's focus.
    View shown(QWidget* window)
    {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        std::optional<View> v;
        EXPECT_TRUE(waitFor([&] { return (v = view(window->windowTitle())) && v->focused; }, 15000))
            << window->windowTitle().toStdString() << " is not on screen with the focus";
        EXPECT_TRUE(waitFor([&] { return window->isActiveWindow(); }, 5000));
        return v.value_or(View{});
    }

    // Pixels on screen that differ from a fresh drawing of the window's state, once the
    // compositor shows its latest frame; also saved, for a person to look at.
    int stale(QWidget* window, const QString& shot)
    {
        shown(window);
        QImage screen, fresh;
        int n = -1;
        // The compositor may still be placing a new window: its place is read afresh.
        waitFor([&] {
            const std::optional<View> v = view(window->windowTitle());
            screen = v ? screenshot(v->content) : QImage();
            fresh = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
            return (n = differing(screen, fresh)) == 0;
        }, 5000);
        if (const QByteArray folder = qgetenv("SHOTS"); !folder.isEmpty()) {
            const QDir dir(QString::fromLocal8Bit(folder));
            screen.save(dir.filePath(shot + QStringLiteral(".png")));
            if (n)
                fresh.save(dir.filePath(shot + QStringLiteral("-fresh.png")));
        }
        std::printf("%s: %d pixels differ from the offscreen drawing\n", qPrintable(shot), n);
        return n;
    }

    static QString scale() { return QString::number(qApp->devicePixelRatio()); }
};

// Each window and each question drawn whole: opening, after a second of play (the
// eggs falling, the reels turning, a hat lifted), and the menu again when the game
// closes. The application id is the launcher entry's, and a window of fixed size
// floats, as a dialog does.
TEST_F(RealWaylandTest, EveryWindowIsDrawnWholeOpeningAndPlaying)
{
    auto& menu = program.Form1;
    auto& eggs = program.vendrila1;
    auto& hats = program.vendrila2;
    auto& slots = program.vendrila3;
    const QString at = QStringLiteral("-x") + scale();
    EXPECT_EQ(stale(menu.window(), "menu" + at), 0);
    const struct {
        const char* name;
        rt::Form& game;
        std::function<void()> open;
        std::function<void()> play;
    } games[] = {
        {"eggs", eggs, [&] { menu.Command1_Click(); }, [] {}},
        {"hats", hats, [&] { menu.Command2_Click(); }, [&] { hats.klobuk2.click(); }},
        {"slots", slots, [&] { menu.Command3_Click(); }, [&] { slots.Command1_Click(); }},
    };
    for (const auto& g : games) {
        SCOPED_TRACE(g.name);
        g.open();
        QWidget* window = g.game.window();
        const View v = shown(window);
        EXPECT_EQ(v.appId, QStringLiteral("sk.vendrily.Vendrily"));
        EXPECT_TRUE(v.floating) << "a window of fixed size floats";
        EXPECT_EQ(v.content.size(), window->size());
        EXPECT_EQ(window->minimumSize(), window->maximumSize());
        EXPECT_EQ(stale(window, g.name + at), 0) << "opening";
        g.play();
        // A second of play, each tick painted as it comes.
        for (int tick = 0; tick < 100 && g.game.loaded(); ++tick) {
            services.advance(10);
            QTest::qWait(5);
        }
        EXPECT_EQ(stale(window, g.name + at + "-playing"), 0) << "after a second of play";
        g.game.Unload();
        settle();
        EXPECT_EQ(stale(menu.window(), "menu" + at + "-again"), 0) << "the menu again";
    }
}

// A question over its window: modal, floating, with its whole title, drawn whole,
// answered by keys. Escape answers nothing, Tab moves to "Nie", Enter answers it.
TEST_F(RealWaylandTest, BothQuestionsAreDrawnWholeAndAnsweredByKeys)
{
    auto& menu = program.Form1;
    auto& eggs = program.vendrila1;
    auto& slots = program.vendrila3;
    const QString at = QStringLiteral("-x") + scale();
    QString shot;
    QStringList keys;
    int answers = 0;
    QWidget* owner = nullptr;
    services.answer = [&](const testing_support::Question& q) {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<rt::QuestionBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            const View v = shown(box);
            EXPECT_EQ(v.title, q.title) << "the whole title";
            EXPECT_TRUE(v.floating);
            EXPECT_EQ(box->windowHandle()->transientParent(), owner->windowHandle());
            EXPECT_GE(box->width(), rt::QuestionBox::titleWidth(q.title));
            EXPECT_EQ(stale(box, shot), 0);
            // The whole screen too, where a person can see the title bar.
            if (const QByteArray folder = qgetenv("SHOTS"); !folder.isEmpty())
                QImage::fromData(run(QStringLiteral("grim"), {"-"}), "PNG")
                    .save(QDir(QString::fromLocal8Bit(folder)).filePath(shot + QStringLiteral("-screen.png")));
            type(keys);
        });
        ++answers;
        return rt::ask(owner, q.prompt, q.buttons, q.title);
    };

    menu.Command1_Click();
    owner = eggs.window();
    shown(owner);
    shot = "egg-question" + at;
    keys = {"-k", "Escape", "-s", "300", "-k", "Tab", "-s", "300", "-k", "Return"};
    services.advance(61000);
    ASSERT_TRUE(waitFor([&] { return !eggs.loaded(); }, 15000)) << "No was not answered";
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(menu.loaded());
    settle();

    menu.Command3_Click();
    owner = slots.window();
    shown(owner);
    slots.peniaze = 0;
    shot = "slot-question" + at;
    keys = {"-k", "Escape", "-s", "300", "-k", "Return"};
    slots.Command1_Click();
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(slots.peniaze, 1200) << "Yes, the default answer, starts again";
}

// Wayland leaves repeating a held key to the program: Qt makes releases and presses
// marked as repeated. The basket moves once, when the key is let go.
TEST_F(RealWaylandTest, HoldingRightMovesTheBasketOnce)
{
    program.Form1.Command1_Click();
    auto& game = program.vendrila1;
    shown(game.window());
    int repeats = 0;
    struct Counter : QObject {
        int& repeats;
        explicit Counter(int& r)
            : repeats(r)
        {
        }
        bool eventFilter(QObject* o, QEvent* e) override
        {
            // The window's platform window passes each key on to the widget: count it once.
            if (o->isWidgetType() && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->isAutoRepeat())
                ++repeats;
            return false;
        }
    } counter(repeats);
    QApplication::instance()->installEventFilter(&counter);
    const float start = game.Image1.left();
    type({"-P", "Right", "-s", "1500", "-p", "Right"});
    waitFor([&] { return game.Image1.left() != start; }, 5000);
    QTest::qWait(500);
    QApplication::instance()->removeEventFilter(&counter);
    std::printf("held Right for 1.5 s: %d repeated presses, the basket moved %g steps\n", repeats,
                double((game.Image1.left() - start) / 480.0f));
    EXPECT_GT(repeats, 0) << "the key was not held long enough to repeat";
    EXPECT_EQ(game.Image1.left(), start + 480.0f);
}

// The keys a player uses on the windows: Space and Enter on the focused button, Tab to
// the next one, Alt with a button's letter, and Escape, which closes nothing.
TEST_F(RealWaylandTest, KeysWorkTheWindowsAsOnX)
{
    auto& menu = program.Form1;
    const struct {
        const char* what;
        QStringList keys;
        rt::Form& opens;
    } cases[] = {
        {"Space on the first game's button", {"-k", "space"}, program.vendrila1},
        {"Tab to the second game's button, then Enter", {"-k", "Tab", "-k", "Return"}, program.vendrila2},
        {"Tab twice, Escape, then the keypad's Enter", {"-k", "Tab", "-k", "Tab", "-k", "Escape", "-k", "KP_Enter"},
         program.vendrila3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shown(menu.window());
        menu.Command1.widget()->setFocus();
        type(c.keys);
        EXPECT_TRUE(waitFor([&] { return c.opens.loaded(); }, 5000));
        if (&c.opens == &program.vendrila3) {
            // Alt with the access letter of "&Spustiť" spins the reels.
            auto& slots = program.vendrila3;
            shown(slots.window());
            const int before = slots.peniaze;
            type({"-M", "alt", "-k", "s", "-m", "alt"});
            EXPECT_TRUE(waitFor([&] { return slots.peniaze != before; }, 5000)) << "Alt+S spun nothing";
        }
        c.opens.Unload();
        settle();
    }
}

} // namespace
