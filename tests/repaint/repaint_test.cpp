// Whatever changes, event after event, the screen shows what a fresh drawing of the
// window's state shows: the small repaints leave nothing stale and nothing blank behind,
// on every window, whatever the platform's backing store keeps between paints. Run
// offscreen at several scales, on X and on Wayland.
#include "support/pixels.h"
#include "support/program_fixture.h"

#include "eggs/egg_window.h"
#include "runtime/controls.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <qpa/qplatformbackingstore.h>

#include <cmath>
#include <cstdio>
#include <random>

namespace {

using testing_support::ProgramTest;

// What the screen shows of the window: the X server's pixels, or offscreen the backing
// store; a Wayland client cannot read the screen, so there it is what the backing store
// hands to the compositor.
QImage shown(QWidget* window)
{
    const QImage image = QGuiApplication::platformName() == QLatin1String("wayland")
        ? window->backingStore()->handle()->toImage()
        : window->screen()->grabWindow(window->winId()).toImage();
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage fresh(QWidget* window) { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Over the part both hold: a fractional scale may round the backing store up by a pixel.
int differing(const QImage& screen, const QImage& drawn) { return testing_support::differingPixels(screen, drawn); }

class StirredWindowTest : public ProgramTest {
protected:
    // One random change of the kind the games make: a control moves, shows or hides, a
    // caption grows or shrinks, a text changes colour.
    static void stir(rt::Form& form, std::mt19937& random)
    {
        const auto below = [&](int n) { return int(random() % unsigned(n)); };
        const auto& controls = form.controls();
        auto* placed = dynamic_cast<rt::Placed*>(controls[size_t(below(int(controls.size())))]);
        if (!placed)
            return; // a timer
        auto* label = dynamic_cast<rt::Label*>(placed);
        switch (below(label ? 6 : 4)) {
        case 0:
            placed->setLeft(float(below(int(form.style().width) / 60) * 60 - 240));
            placed->setTop(float(below(int(form.style().height) / 60) * 60 - 240));
            break;
        case 1:
            placed->setTop(placed->top() + 120);
            break;
        case 2:
            placed->setLeft(placed->left() + float(below(3) - 1) * 15);
            break;
        case 3:
            placed->setVisible(below(4) != 0);
            break;
        case 4:
            label->setCaption("Skóre: " + rt::Str(below(2) ? below(10) : -below(100000)));
            break;
        default:
            label->setForeColor(below(2) ? rt::Rgb{255, 255, 255} : rt::Rgb{255, 0, 0});
            break;
        }
    }

    // Stirs each window in turn and holds what the screen shows to a fresh drawing after
    // every few changes.
    static void stirEveryWindow(menu::Program& program)
    {
        // Offscreen every repaint is done when the events are; a real display paints when
        // it is ready for the next frame.
        const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
        const int steps = offscreen ? 150 : 60;
        std::mt19937 random(7);
        for (rt::Form* form :
             {static_cast<rt::Form*>(&program.Form1), static_cast<rt::Form*>(&program.vendrila1),
              static_cast<rt::Form*>(&program.vendrila2), static_cast<rt::Form*>(&program.vendrila3)}) {
            SCOPED_TRACE(form->name());
            form->Show();
            QWidget* window = form->window();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            // The pixels that differ once the screen caught up, or after three seconds.
            const auto stale = [&] {
                int n = differing(shown(window), fresh(window));
                if (n && !offscreen)
                    (void)QTest::qWaitFor([&] { return (n = differing(shown(window), fresh(window))) == 0; }, 3000);
                return n;
            };
            const int opening = stale();
            EXPECT_EQ(opening, 0) << "opening";
            int changed = 0, step = 0;
            for (; step < steps && changed == 0; ++step) {
                SCOPED_TRACE(step);
                for (int changes = 1 + int(random() % 4); changes > 0; --changes)
                    stir(*form, random);
                form->flush();
                settle();
                changed = stale();
                EXPECT_EQ(changed, 0) << "pixels on screen that a fresh drawing does not show";
            }
            std::printf("%s on %s at %g: %d pixels differ opening, %d after %d changes\n", form->name(),
                        qPrintable(QGuiApplication::platformName()), window->devicePixelRatio(), opening, changed,
                        step);
            form->Unload();
            settle();
        }
    }
};

TEST_F(StirredWindowTest, TheScreenAlwaysShowsTheWindowsState) { stirEveryWindow(program); }

// A compositor that calls a frame back later than Qt waits for (a loaded machine): Qt
// takes the window for hidden until the call comes, then for shown again, and drops the
// update request it held meanwhile. Waiting for no more than a millisecond, it does so
// at almost every frame.
class LateFrames {
protected:
    LateFrames() { qputenv("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT", "1"); }
    ~LateFrames() { qunsetenv("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT"); }
};

// Made before the program's windows, which read the variable as they are made.
class LateFramesTest : private LateFrames, public StirredWindowTest {};

TEST_F(LateFramesTest, TheScreenCatchesUpWhenTheCompositorsFramesComeLate)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        GTEST_SKIP() << "only a Wayland compositor calls frames back";
    stirEveryWindow(program);
}

// Adds up the window pixels that each paint of a window is asked for.
class PaintedPixels : public QObject {
public:
    explicit PaintedPixels(QWidget* window) { window->installEventFilter(this); }
    long long pixels = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                pixels += static_cast<long long>(r.width()) * r.height();
        return false;
    }
};

using SmallRepaintTest = ProgramTest;

// On X the server is handed what changed and no more: every pixel of it goes over the
// connection.
TEST_F(SmallRepaintTest, OnXChangesFarApartRepaintTheirPlacesNotTheBoxAroundThem)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "elsewhere the box around the changes is repainted, or the whole window";
    eggs::EggWindow& form = program.vendrila1;
    form.Show();
    QWidget* window = form.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const qreal ratio = window->devicePixelRatio();
    if (ratio != std::floor(ratio))
        GTEST_SKIP() << "at a fractional scale the whole window is repainted";
    // An egg in the top right corner; the basket starts in the bottom left one.
    form.vajicko1.setLeft(3360);
    form.vajicko1.setTop(600);
    form.flush();
    QTest::qWait(200); // the window's paints so far are done
    settle();
    PaintedPixels painted(window);

    // The egg and the basket step 8 pixels: each repaints its old and new place, 32 x 40
    // pixels, where the box around both is about 256 x 184.
    form.vajicko1.setTop(form.vajicko1.top() + 120);
    form.Image1.setLeft(form.Image1.left() + 120);
    form.flush();
    ASSERT_TRUE(QTest::qWaitFor([&] { return painted.pixels > 0; }, 3000));
    settle();
    std::printf("repainted %lld window pixels for two changes far apart on %s at %g\n", painted.pixels,
                qPrintable(QGuiApplication::platformName()), ratio);
    EXPECT_GE(painted.pixels, 2 * 32 * 40);
    EXPECT_LE(painted.pixels, 2 * 34 * 42) << "more than the two places that changed, and a pixel round them";
}

} // namespace
