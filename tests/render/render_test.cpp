// Each window draws its pictures where its layout puts them: grabbed offscreen and
// compared pixel by pixel with the pictures themselves.
#include "support/program_fixture.h"

#include <QImage>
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

} // namespace
