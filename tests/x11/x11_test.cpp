// The windows as a real X server and window manager see them: caption, client size,
// fixed size, the title bar's buttons, the icon, the close box, the hand cursor, the
// question box, a key held down, and the key repeat that touch takes.
// Run by run-under-xvfb, which starts Xvfb and openbox.
#include "x_support.h"

#include "support/events.h"
#include "support/program_fixture.h"

#include "runtime/key_repeat.h"
#include "runtime/question_box.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <memory>
#include <vector>

namespace {

using testing_support::waitFor;
using namespace x11_testing;

struct WindowCase {
    const char* caption;
    int width;
    int height;
};

TEST_F(RealXTest, EveryWindowHasItsCaptionSizeIconAndOnlyACloseBox)
{
    const struct {
        rt::Form& form;
        WindowCase expected;
    } windows[] = {{program.Form1, {"Vendrily", 347, 232}},
                   {program.vendrila1, {"Vajíčka", 259, 234}},
                   {program.vendrila2, {"Klobúky", 195, 173}},
                   {program.vendrila3, {"Automat", 194, 123}}};
    for (const auto& c : windows) {
        SCOPED_TRACE(c.expected.caption);
        const Window w = shown(c.form);
        EXPECT_EQ(utf8Property(w, "_NET_WM_NAME"), QString::fromUtf8(c.expected.caption));

        Window root = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        XGetGeometry(display(), w, &root, &x, &y, &width, &height, &border, &depth);
        EXPECT_EQ(int(width), c.expected.width);
        EXPECT_EQ(int(height), c.expected.height);

        XSizeHints hints{};
        long supplied = 0;
        ASSERT_TRUE(XGetWMNormalHints(display(), w, &hints, &supplied));
        EXPECT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
        EXPECT_EQ(hints.min_width, c.expected.width);
        EXPECT_EQ(hints.max_width, c.expected.width);
        EXPECT_EQ(hints.min_height, c.expected.height);
        EXPECT_EQ(hints.max_height, c.expected.height);

        const auto allowed = property<Atom>(w, "_NET_WM_ALLOWED_ACTIONS", XA_ATOM);
        const auto offers = [&](const char* action) {
            return std::find(allowed.begin(), allowed.end(), atom(action)) != allowed.end();
        };
        EXPECT_TRUE(offers("_NET_WM_ACTION_CLOSE"));
        EXPECT_FALSE(offers("_NET_WM_ACTION_MAXIMIZE_HORZ"));
        EXPECT_FALSE(offers("_NET_WM_ACTION_MAXIMIZE_VERT"));
        EXPECT_FALSE(offers("_NET_WM_ACTION_RESIZE"));
        // The window asks for no minimize or maximize function or button. (openbox keeps
        // minimizing possible on every window whatever it asks, so that is read from the
        // request itself.)
        const auto motif = property<unsigned long>(w, "_MOTIF_WM_HINTS", atom("_MOTIF_WM_HINTS"));
        ASSERT_GE(motif.size(), 3u);
        constexpr unsigned long Functions = 1, Decorations = 2, FuncAll = 1, FuncMinimize = 8, FuncMaximize = 16,
                                DecorAll = 1, DecorMinimize = 32, DecorMaximize = 64;
        EXPECT_TRUE(motif[0] & Functions);
        EXPECT_EQ(motif[1] & (FuncAll | FuncMinimize | FuncMaximize), 0u);
        EXPECT_TRUE(motif[0] & Decorations);
        EXPECT_EQ(motif[2] & (DecorAll | DecorMinimize | DecorMaximize), 0u);

        const auto icon = property<unsigned long>(w, "_NET_WM_ICON", XA_CARDINAL);
        ASSERT_GE(icon.size(), 2u);
        EXPECT_EQ(icon[0], 32u);
        EXPECT_EQ(icon[1], 32u);
        c.form.Unload();
        settle();
    }
}

// The close box as the window manager works it: a _NET_CLOSE_WINDOW request, which
// the manager turns into WM_DELETE_WINDOW.
void closeThroughTheWindowManager(Window w)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = atom("_NET_CLOSE_WINDOW");
    e.xclient.format = 32;
    e.xclient.data.l[0] = CurrentTime;
    e.xclient.data.l[1] = 2; // from a pager or a task bar: always honoured
    XSendEvent(display(), DefaultRootWindow(display()), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(display());
}

TEST_F(RealXTest, TheCloseBoxReturnsFromEachGameAndEndsTheProgramFromTheMenu)
{
    for (rt::Form* game : {static_cast<rt::Form*>(&program.vendrila1), static_cast<rt::Form*>(&program.vendrila2),
                           static_cast<rt::Form*>(&program.vendrila3)}) {
        SCOPED_TRACE(game->name());
        shown(program.Form1);
        if (game == &program.vendrila1)
            program.Form1.Command1_Click();
        else if (game == &program.vendrila2)
            program.Form1.Command2_Click();
        else
            program.Form1.Command3_Click();
        const Window w = shown(*game);
        closeThroughTheWindowManager(w);
        EXPECT_TRUE(waitFor([&] { return !game->loaded(); }, 10000));
        EXPECT_TRUE(program.Form1.loaded());
        settle();
    }
    const Window menu = shown(program.Form1);
    closeThroughTheWindowManager(menu);
    EXPECT_TRUE(waitFor([&] { return services.quits > 0; }, 10000));
    EXPECT_TRUE(runtime.loadedForms().empty());
}

// The cursor the X server shows now: its size and hot spot.
QRect currentCursor()
{
    XFixesCursorImage* image = XFixesGetCursorImage(display());
    if (!image)
        return {};
    const QRect r(image->xhot, image->yhot, image->width, image->height);
    XFree(image);
    return r;
}

TEST_F(RealXTest, TheHandShowsOverAHatAndNotBesideIt)
{
    int base = 0, error = 0;
    ASSERT_TRUE(XFixesQueryExtension(display(), &base, &error));
    program.Form1.Command2_Click();
    auto& hats = program.vendrila2;
    shown(hats);
    QWidget* window = hats.window();
    const auto moveTo = [&](QPoint local) {
        const QPoint global = window->mapToGlobal(local);
        XWarpPointer(display(), None, DefaultRootWindow(display()), 0, 0, 0, 0, global.x(), global.y());
        XFlush(display());
    };
    const QRect hand(5, 0, 32, 32); // hot spot, then size
    for (rt::Image* hat : {&hats.klobuk1, &hats.klobuk2, &hats.klobuk3}) {
        SCOPED_TRACE(hat->name());
        moveTo(hat->pixelRect().center());
        EXPECT_TRUE(waitFor([&] { return currentCursor() == hand; }, 5000)) << "no hand over the hat";
        moveTo(QPoint(hat->pixelRect().center().x(), 160)); // the wood below the hats
        EXPECT_TRUE(waitFor([&] { return currentCursor() != hand; }, 5000)) << "the hand stayed beside the hat";
    }
}

// The question box asks for no close box and no minimize or maximize box, and ignores
// what the window manager offers anyway: Escape and a close request through the
// manager leave the question open.
TEST_F(RealXTest, TheQuestionBoxIgnoresEscapeAndTheWindowManagersClose)
{
    const Window menu = shown(program.Form1);
    Q_UNUSED(menu);
    bool stillOpen = false;
    std::vector<unsigned long> motif;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<rt::QuestionBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        const Window w = box->winId();
        ASSERT_TRUE(waitFor([&] { return managedByTheWindowManager(w); }, 10000));
        motif = property<unsigned long>(w, "_MOTIF_WM_HINTS", atom("_MOTIF_WM_HINTS"));
        XSetInputFocus(display(), w, RevertToParent, CurrentTime);
        XTestFakeKeyEvent(display(), XKeysymToKeycode(display(), XK_Escape), True, 0);
        XTestFakeKeyEvent(display(), XKeysymToKeycode(display(), XK_Escape), False, 0);
        closeThroughTheWindowManager(w);
        QTest::qWait(500);
        stillOpen = box->isVisible() && QApplication::activeModalWidget() == box;
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(rt::ask(program.Form1.window(), "Otázka?", rt::YesNo + rt::QuestionIcon, "Titulok otázky"), rt::No);
    EXPECT_TRUE(stillOpen);
    ASSERT_GE(motif.size(), 3u);
    constexpr unsigned long Functions = 1, FuncAll = 1, FuncMinimize = 8, FuncMaximize = 16, FuncClose = 32;
    EXPECT_TRUE(motif[0] & Functions);
    EXPECT_EQ(motif[1] & (FuncAll | FuncMinimize | FuncMaximize | FuncClose), 0u);
}

// A key held down repeats on the X server; the basket moves once, when the key is let
// go, however the repeats interleave with a busy machine's scheduling.
TEST_F(RealXTest, HoldingAnArrowKeyMovesTheBasketOnce)
{
    // Fast repeats, so that every hold brings many release and press pairs.
    XAutoRepeatOn(display());
    XkbSetAutoRepeatRate(display(), XkbUseCoreKbd, 100, 10);
    program.Form1.Command1_Click();
    auto& game = program.vendrila1;
    const Window w = shown(game);
    game.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(game.window()));
    XSetInputFocus(display(), w, RevertToParent, CurrentTime);
    XSync(display(), False);
    // Other processes keep every core busy, as when the player's machine is loaded: the
    // X server is then often interrupted between a repeat's release and its press.
    std::vector<std::unique_ptr<QProcess>> busy;
    for (int core = QThread::idealThreadCount(); core > 0; --core) {
        busy.push_back(std::make_unique<QProcess>());
        busy.back()->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
        ASSERT_TRUE(busy.back()->waitForStarted());
    }
    const KeyCode right = XKeysymToKeycode(display(), XK_Right);
    for (int hold = 1; hold <= 6; ++hold) {
        SCOPED_TRACE(hold);
        XTestFakeKeyEvent(display(), right, True, 0);
        XFlush(display());
        QElapsedTimer held;
        held.start();
        while (held.elapsed() < 1500)
            QTest::qWait(20); // the repeats arrive and are handled meanwhile
        XTestFakeKeyEvent(display(), right, False, 0);
        XSync(display(), False);
        QTest::qWait(200);
        EXPECT_EQ(game.Image1.left(), 480.0f * static_cast<float>(hold));
    }
    for (auto& process : busy) {
        process->kill();
        process->waitForFinished();
    }
}

// A finger held beside the basket moves it at the pace of a held key: the X keyboard's
// own, as the player set it (xset r rate), and once only where repeating is off.
TEST_F(RealXTest, TouchTakesTheKeyRepeatOfTheXKeyboard)
{
    const struct {
        int delayMs;
        int intervalMs;
        bool repeats;
    } settings[] = {{300, 25, true}, {660, 40, true}, {500, 33, false}};
    for (const auto& set : settings) {
        SCOPED_TRACE(testing::Message() << set.delayMs << " ms, then every " << set.intervalMs << " ms");
        if (set.repeats)
            XAutoRepeatOn(display());
        else
            XAutoRepeatOff(display());
        XkbSetAutoRepeatRate(display(), XkbUseCoreKbd, set.delayMs, set.intervalMs);
        XSync(display(), False);
        const rt::KeyRepeat pace = rt::keyRepeat();
        EXPECT_EQ(pace.delayMs, set.delayMs);
        EXPECT_EQ(pace.intervalMs, set.repeats ? set.intervalMs : 0);
    }
    XAutoRepeatOn(display());
    XSync(display(), False);
}

} // namespace
