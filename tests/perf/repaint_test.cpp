// What a tick repaints is drawn from the window's state: the grass or the back colour
// comes back where an egg was, and the egg shows where it went. Read from the window's
// backing store, so that it is the repaint of the tick itself that is seen, not a fresh
// drawing of the whole window.
#include "support/program_fixture.h"

#include "runtime/controls.h"

#include <QImage>

#include <QScreen>
#include <QWidget>

namespace {

using testing_support::ProgramTest;

// What the screen shows of a window: its backing store on the offscreen platform.
QImage shown(const rt::Form& form)
{
    QWidget* window = form.window();
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage picture(const char* path) { return QImage(QString::fromUtf8(path)).convertToFormat(QImage::Format_ARGB32); }

// A window with a back colour and no background picture, and one picture that moves.
class PlainForm : public rt::Form {
public:
    explicit PlainForm(rt::Runtime& runtime)
        : rt::Form(runtime, "PlainForm", {.caption = "Skúška", .width = 3000, .height = 2400, .backColor = {20, 120, 200}})
    {
    }
    rt::Image egg{*this, "egg", {600, 600, 480, 480}, {.picture = ":/eggs/egg.ico"}};
    rt::Line across{*this, "across", {150, 1800, 1500, 0}, {255, 255, 255}};
    rt::Line down{*this, "down", {2700, 150, 0, 1500}, {255, 255, 255}};
};

class TickRepaintTest : public ProgramTest {
protected:
    // Moves the picture down by one fall step and lets the repaint run.
    static void fall(rt::Form& form, rt::Image& image)
    {
        image.setTop(image.top() + 120);
        form.flush();
        settle();
    }
    // The strip of `image`'s old place that it left: 8 pixels high, its full width.
    static QRect vacated(const rt::Image& image)
    {
        const QRect now = image.pixelRect();
        return {now.left(), now.top() - 8, now.width(), 8};
    }
};

TEST_F(TickRepaintTest, GrassComesBackWhereAnEggWasAndTheEggShowsWhereItWent)
{
    program.Form1.Command1_Click();
    settle();
    eggs::EggWindow& game = program.vendrila1;
    for (rt::Image* egg : {&game.vajicko1, &game.vajicko2, &game.vajicko3, &game.vajicko4})
        egg->setTop(-9600);
    game.vajicko1.setLeft(1440);
    game.vajicko1.setTop(1200);
    game.flush();
    settle();

    fall(game, game.vajicko1);
    const QImage screen = shown(game);
    const QImage grass = picture(":/eggs/grass.jpg");
    const QRect strip = vacated(game.vajicko1);
    for (int y = strip.top(); y <= strip.bottom(); ++y)
        for (int x = strip.left(); x <= strip.right(); ++x)
            ASSERT_EQ(screen.pixel(x, y) & 0xffffff, grass.pixel(x, y) & 0xffffff) << "at " << x << ", " << y;
    const QImage egg = picture(":/eggs/egg.ico");
    const QRect place = game.vajicko1.pixelRect();
    int opaque = 0, same = 0;
    for (int y = 0; y < egg.height(); ++y)
        for (int x = 0; x < egg.width(); ++x)
            if (qAlpha(egg.pixel(x, y)) == 255) {
                ++opaque;
                same += (screen.pixel(place.left() + x, place.top() + y) & 0xffffff) == (egg.pixel(x, y) & 0xffffff);
            }
    ASSERT_GT(opaque, 0);
    EXPECT_EQ(same, opaque);
}

TEST_F(TickRepaintTest, TheBackColourComesBackWhereNoPictureCoversTheWindow)
{
    PlainForm form(runtime);
    form.Show();
    settle();
    fall(form, form.egg);
    const QImage screen = shown(form);
    const QRect strip = vacated(form.egg);
    for (int y = strip.top(); y <= strip.bottom(); ++y)
        for (int x = strip.left(); x <= strip.right(); ++x)
            ASSERT_EQ(screen.pixel(x, y) & 0xffffff, 0x1478c8u) << "at " << x << ", " << y;
    form.Unload();
    settle();
}

// A line is one pixel thick although its rectangle has no height (or no width): hiding
// or moving it, with nothing else changing, must still change its pixels on screen.
TEST_F(TickRepaintTest, HidingOrMovingALineAloneChangesItsPixels)
{
    PlainForm form(runtime);
    form.Show();
    settle();
    const QRgb back = qRgb(20, 120, 200), white = qRgb(255, 255, 255);
    const auto count = [&](const QRect& pixels, QRgb colour) {
        const QImage screen = shown(form);
        int n = 0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                n += screen.pixel(x, y) == colour;
        return n;
    };
    for (rt::Line* line : {&form.across, &form.down}) {
        SCOPED_TRACE(line->name());
        const QRect place = line->paintRect();
        ASSERT_EQ(place.width() * place.height(), 100);
        EXPECT_EQ(count(place, white), 100);
        line->setVisible(false);
        form.flush();
        settle();
        EXPECT_EQ(count(place, back), 100) << "hidden";
        line->setVisible(true);
        form.flush();
        settle();
        EXPECT_EQ(count(place, white), 100) << "shown again";
        line->setLeft(line->left() + 150);
        line->setTop(line->top() + 150);
        form.flush();
        settle();
        EXPECT_EQ(count(line->paintRect(), white), 100) << "moved";
        EXPECT_EQ(count(place, back), 100) << "where it was";
    }
    form.Unload();
    settle();
}

} // namespace
