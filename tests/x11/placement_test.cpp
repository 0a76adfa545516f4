// Where the windows open on a real X server with openbox: each whole on its screen where
// the screen has room for it, its caption and top-left corner on the screen where it
// has not; a game and its question on the monitor that holds the menu, and the menu back
// there. Each frame is printed as the X server has it, in device pixels. Run on the
// desktop of the other real-X tests, on a 640 × 480 screen at scale 2 and on two monitors.
#include "x_support.h"

#include "runtime/question_box.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <array>
#include <cstdio>
#include <functional>

namespace {

using namespace x11_testing;
using testing_support::closeBox;

// The frame that the window manager put around a window: the root's child that holds it.
QRect frameOnServer(Window w)
{
    Window frame = w;
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display(), frame, &root, &parent, &children, &count))
            break;
        if (children)
            XFree(children);
        if (!parent || parent == root)
            break;
        frame = parent;
    }
    XWindowAttributes attributes{};
    XGetWindowAttributes(display(), frame, &attributes);
    const int border = 2 * attributes.border_width;
    return {attributes.x, attributes.y, attributes.width + border, attributes.height + border};
}

// The part of a screen that windows may take, in device pixels.
QRect deviceArea(const QScreen& screen)
{
    const QRect area = screen.availableGeometry();
    const qreal ratio = screen.devicePixelRatio();
    return {(QPointF(area.topLeft()) * ratio).toPoint(), (QSizeF(area.size()) * ratio).toSize()};
}

std::string text(const QRect& r)
{
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+"
         + std::to_string(r.y());
}

class RealXPlacementTest : public RealXTest {
protected:
    // The window is framed and placed: the manager has said how wide its frame is.
    static Window framed(QWidget* window)
    {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        const Window id = window->winId();
        EXPECT_TRUE(waitFor([&] { return property<long>(id, "_NET_FRAME_EXTENTS", XA_CARDINAL).size() == 4; }, 10000));
        // And the program has heard of it, as it has long before a question comes.
        EXPECT_TRUE(waitFor([&] { return !window->windowHandle()->frameMargins().isNull(); }, 10000));
        return id;
    }

    // The frame lies whole in the available area of the window's screen; a frame larger
    // than that area has its top-left corner in it, the caption with it. Returns the frame.
    static QRect expectOnItsScreen(const char* what, QWidget* window)
    {
        const QRect frame = frameOnServer(framed(window));
        const QRect area = deviceArea(*window->screen());
        std::printf("%s: frame %s on a screen of %s\n", what, text(frame).c_str(), text(area).c_str());
        EXPECT_TRUE(area.contains(frame.topLeft())) << what << ": " << text(frame) << " on " << text(area);
        if (frame.width() <= area.width()) {
            EXPECT_TRUE(frame.left() >= area.left() && frame.right() <= area.right())
                << what << ": " << text(frame) << " beyond the sides of " << text(area);
        }
        if (frame.height() <= area.height()) {
            EXPECT_TRUE(frame.top() >= area.top() && frame.bottom() <= area.bottom())
                << what << ": " << text(frame) << " beyond the top or bottom of " << text(area);
        }
        return frame;
    }

    // The egg game's end-of-round question, in the real box; `measure` runs while it is
    // open, then Nie closes the game.
    void askTheEggQuestion(const std::function<void(rt::QuestionBox&)>& measure)
    {
        services.realQuestionBox = true;
        program.vendrila1.cas = 0;
        bool asked = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<rt::QuestionBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            asked = true;
            framed(box);
            measure(*box);
            box->button(QMessageBox::No)->click();
        });
        services.advance(1000);
        EXPECT_TRUE(asked);
        services.realQuestionBox = false;
    }

    struct Game {
        const char* caption;
        rt::Button& button;
        rt::Form& form;
    };
    std::array<Game, 3> games()
    {
        auto& menu = program.Form1;
        return {{{"Vajíčka", menu.Command1, program.vendrila1},
                 {"Klobúky", menu.Command2, program.vendrila2},
                 {"Automat", menu.Command3, program.vendrila3}}};
    }

    // Opens the game from the loaded menu with its button, as the player does; `opened`
    // sees the game's frame, `asked` the egg game's question and the game's frame. Then
    // the game is closed (Nie for the egg game, the close box for the others), and the
    // menu is back.
    void playThrough(const Game& game, const std::function<void(QRect)>& opened,
                     const std::function<void(rt::QuestionBox&, QRect)>& asked)
    {
        game.button.click();
        ASSERT_TRUE(game.form.loaded());
        const QRect frame = expectOnItsScreen(game.caption, game.form.window());
        opened(frame);
        if (&game.form == &program.vendrila1) {
            askTheEggQuestion([&](rt::QuestionBox& box) { asked(box, frame); });
            settle();
        } else {
            closeBox(game.form);
        }
        ASSERT_TRUE(waitFor([&] { return !game.form.loaded() && program.Form1.loaded(); }, 10000));
    }
};

TEST_F(RealXPlacementTest, EveryWindowOpensWholeOrWithItsCaptionOnItsScreen)
{
    auto& menu = program.Form1;
    shown(menu);
    expectOnItsScreen("Vendrily", menu.window());
    for (const Game& game : games()) {
        SCOPED_TRACE(game.caption);
        playThrough(
            game, [](QRect) {}, [](rt::QuestionBox& box, QRect) { expectOnItsScreen("the question", &box); });
        expectOnItsScreen("Vendrily again", menu.window());
    }
}

TEST_F(RealXPlacementTest, AGameAndItsQuestionOpenOnTheMonitorThatHoldsTheMenu)
{
    const QList<QScreen*> monitors = QGuiApplication::screens();
    if (monitors.size() < 2)
        GTEST_SKIP() << "one monitor here";
    auto& menu = program.Form1;
    shown(menu);
    for (QScreen* monitor : monitors) {
        SCOPED_TRACE(monitor->name().toStdString());
        // The player drags the menu onto the monitor.
        QWidget* window = menu.window();
        window->move(monitor->availableGeometry().center() - window->rect().center());
        const auto arrived = [&] {
            return window->screen() == monitor && deviceArea(*monitor).contains(frameOnServer(window->winId()));
        };
        ASSERT_TRUE(waitFor(arrived, 10000));
        expectOnItsScreen("Vendrily, moved", window);
        const QRect area = deviceArea(*monitor);
        for (const Game& game : games()) {
            SCOPED_TRACE(game.caption);
            const auto centred = [&](QRect frame) {
                EXPECT_EQ(game.form.window()->screen(), monitor);
                // Centred, to the pixel that halving an odd size leaves.
                EXPECT_LE((frame.center() - area.center()).manhattanLength(), 2)
                    << text(frame) << " not centred on " << text(area);
            };
            const auto overTheGame = [&](rt::QuestionBox& box, QRect frame) {
                const QRect question = expectOnItsScreen("the question", &box);
                EXPECT_EQ(box.screen(), monitor);
                EXPECT_LE((question.center() - frame.center()).manhattanLength(), 2)
                    << "the question is not over the game's middle";
            };
            playThrough(game, centred, overTheGame);
            window = menu.window();
            expectOnItsScreen("Vendrily again", window);
            EXPECT_EQ(window->screen(), monitor) << "the menu came back elsewhere";
        }
    }
}

} // namespace
