// Each window draws its pictures where its layout puts them: grabbed offscreen and
// compared pixel by pixel with the pictures themselves.
#include "support/program_fixture.h"

#include <QImage>

#include <functional>
#include <vector>
#include <QWidget>

namespace {

using testing_support::ProgramTest;

QImage picture(const char* path)
{
    QImage image(QString::fromUtf8(path), QByteArray(path).endsWith(".cur") ? "ico" : nullptr);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The share of the picture's opaque pixels inside `area` (window pixels) that the window
// shows unchanged, with the picture's top-left corner at `origin`.
double shownShare(const QImage& shot, const QImage& pic, QPoint origin, QRect area)
{
    int opaque = 0, same = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QPoint at(x - origin.x(), y - origin.y());
            if (!pic.valid(at) || !shot.valid(x, y) || qAlpha(pic.pixel(at)) != 255)
                continue;
            ++opaque;
            same += (shot.pixel(x, y) & 0xffffff) == (pic.pixel(at) & 0xffffff);
        }
    return opaque ? double(same) / opaque : 0;
}

class RenderTest : public ProgramTest {
protected:
    QImage shoot(rt::Form& form)
    {
        form.Show();
        form.flush();
        return form.window()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
};

TEST_F(RenderTest, TheMenuShowsTheSkyTheFirstPreviewAndTheGamePictures)
{
    const QImage shot = shoot(program.Form1);
    ASSERT_EQ(shot.size(), QSize(347, 232));
    // Sky in the bottom-right corner, beside "Koniec".
    EXPECT_GT(shownShare(shot, picture(":/menu/sky.gif"), {0, 0}, {300, 228, 47, 4}), 0.99);
    // The basket centred on the first button (49 x 41 pixels at 8, 24).
    EXPECT_GT(shownShare(shot, picture(":/eggs/basket.ico"), {8 + (49 - 32) / 2, 24 + (41 - 32) / 2},
                         {8, 24, 49, 41}), 0.99);
    // The egg preview stretched over its control: mostly grass green, not sky blue.
    const QColor middle = shot.pixelColor(236, 100);
    EXPECT_GT(middle.green(), middle.blue());
}

TEST_F(RenderTest, TheEggWindowShowsGrassAndTheBasketInTheBottomLeftCorner)
{
    const QImage shot = shoot(program.vendrila1);
    ASSERT_EQ(shot.size(), QSize(259, 234));
    const QImage grass = picture(":/eggs/grass.jpg");
    EXPECT_GT(shownShare(shot, grass, {0, 0}, {100, 60, 150, 120}), 0.99) << "grass at natural size, uncropped origin";
    EXPECT_GT(shownShare(shot, picture(":/eggs/basket.ico"), {0, 192}, {0, 192, 32, 32}), 0.99);
    // Where the basket's mask is clear the grass shows through.
    EXPECT_GT(shownShare(shot, grass, {0, 0}, {0, 192, 32, 7}), 0.99);
}

TEST_F(RenderTest, TheHatWindowShowsWoodTheTitleTopRightAndThreeHats)
{
    const QImage shot = shoot(program.vendrila2);
    ASSERT_EQ(shot.size(), QSize(195, 173));
    EXPECT_GT(shownShare(shot, picture(":/hats/wood.gif"), {0, 0}, {0, 120, 40, 53}), 0.99);
    EXPECT_GT(shownShare(shot, picture(":/hats/title.gif"), {80, 0}, {80, 0, 115, 43}), 0.99);
    const QImage hat = picture(":/hats/hat.ico");
    for (int left : {24, 80, 136})
        EXPECT_GT(shownShare(shot, hat, {left, 88}, {left, 88, 32, 32}), 0.99) << "hat at " << left;
}

TEST_F(RenderTest, TheSlotWindowShowsTheLilacReliefBehindItsPanel)
{
    const QImage shot = shoot(program.vendrila3);
    ASSERT_EQ(shot.size(), QSize(194, 123));
    const QImage relief = picture(":/slots/relief.gif");
    // The panel's labels are transparent: the relief shows around their text.
    EXPECT_GT(shownShare(shot, relief, {0, 0}, {1, 9, 103, 47}), 0.6);
    EXPECT_GT(shownShare(shot, relief, {0, 0}, {110, 60, 80, 60}), 0.9) << "below the reels";
    // The panel's frame is black.
    EXPECT_EQ(shot.pixel(0, 30) & 0xffffff, 0u);
}

TEST_F(RenderTest, AWinShowsItsPictureInItsSpot)
{
    program.Form1.Command3_Click();
    auto& slot = program.vendrila3;
    slot.vyhra1.setPicture(slot.p2.picture());
    slot.vyhra1.setVisible(true);
    const QImage shot = shoot(slot);
    EXPECT_GT(shownShare(shot, picture(":/slots/banknotes.gif"), {88, 80}, {88, 80, 32, 28}), 0.99);
}

// Back to front: where the layout puts a drawn control above a label, the control is
// drawn over the label's text; where it puts a label above a picture, the text is drawn
// over the picture. Each case stages text under (or over) the other control in a colour
// nothing else shows, and counts that colour on the other control's pixels.
TEST_F(RenderTest, DrawnControlsOverlapInTheLayoutsOrder)
{
    const rt::Rgb red{255, 0, 0};
    struct Case {
        const char* what;
        rt::Form& form;
        rt::Label& label;
        const char* caption;
        rt::Placed& other;
        bool otherAbove;
        std::function<void()> stage;
        // The pixels the other control draws, where the label's text can lie. The staged
        // captions end in W's, whose slanting strokes cross every column they span.
        std::function<std::vector<QPoint>(const QImage& shot)> pixels;
    };
    auto& menu = program.Form1;
    auto& eggs = program.vendrila1;
    auto& hats = program.vendrila2;
    auto& slot = program.vendrila3;
    const auto row = [](QRect r) {
        std::vector<QPoint> points;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                points.push_back({x, y});
        return points;
    };
    const Case cases[] = {
        {"the third connector over the third game's name", menu, menu.Label3, "Vendrila3 - AutomatWWWWW", menu.Line3,
         true, [&] { menu.Label3_Click(); }, [&](const QImage&) { return row(menu.Line3.paintRect()); }},
        {"the score over an egg", eggs, eggs.Label1, "Skóre: 888", eggs.vajicko1, false,
         [&] {
             eggs.Timer1.setEnabled(false);
             eggs.vajicko1.setLeft(0);
             eggs.vajicko1.setTop(0);
         },
         [&](const QImage&) { return row(eggs.vajicko1.pixelRect() & eggs.Label1.pixelRect()); }},
        {"the title over the attempts", hats, hats.Label1, "Pokusy: 5 WWWWWWWWWWWWWWWW", hats.Image1, true, [] {},
         [&](const QImage&) {
             const QImage title = picture(":/hats/title.gif");
             const QRect place = hats.Image1.pixelRect();
             std::vector<QPoint> points;
             for (const QPoint& p : row(QRect(place.topLeft(), title.size()) & hats.Label1.paintRect()))
                 if (qAlpha(title.pixel(p - place.topLeft())) == 255)
                     points.push_back(p);
             return points;
         }},
        {"the panel's frame over the money", slot, slot.Label4, "Peniaze: WWWWWWWW", slot.Shape1, true, [] {},
         [&](const QImage&) {
             const QRect frame = slot.Shape1.pixelRect();
             return row(QRect(frame.right(), frame.top(), 1, frame.height()) & slot.Label4.paintRect());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.form.Show();
        c.stage();
        c.label.setForeColor(red);
        c.label.setCaption(QString::fromUtf8(c.caption));
        const auto redOn = [&](bool otherShown) {
            c.other.setVisible(otherShown);
            const QImage shot = shoot(c.form);
            int count = 0;
            for (const QPoint& p : c.pixels(shot)) {
                const QColor colour = shot.pixelColor(p);
                count += colour.red() > 200 && colour.green() < 60 && colour.blue() < 60;
            }
            return count;
        };
        const int alone = redOn(false);
        ASSERT_GT(alone, 0) << "the staged text lies under the other control";
        // Smoothed edges blend with what lies under them, so a label drawn over a
        // picture keeps about its count of red pixels, give or take a few.
        if (c.otherAbove)
            EXPECT_EQ(redOn(true), 0);
        else
            EXPECT_GE(redOn(true), alone * 9 / 10);
        c.form.Unload();
        settle();
    }
}

} // namespace
