// On a scaled screen every window keeps its size in points, pictures are enlarged
// without blur, and text is drawn at the screen's own resolution. The scale comes from
// QT_SCALE_FACTOR, set by the test's runner.
#include "support/program_fixture.h"

#include <QImage>
#include <QPainter>
#include <QSet>
#include <QWidget>

namespace {

using testing_support::ProgramTest;

// The application's device pixel ratio, which follows QT_SCALE_FACTOR.
double ratio() { return qApp->devicePixelRatio(); }

// Converted to ARGB32 so that pixel() always returns alpha along with the colour.
QImage picture(const char* path) { return QImage(QString::fromUtf8(path)).convertToFormat(QImage::Format_ARGB32); }

// The window drawn at the screen's ratio, and again at ratio 1.
QImage atScreenRatio(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_ARGB32); }
// An image sized in points at ratio 1, so each point maps to exactly one pixel.
QImage atRatioOne(QWidget* w)
{
    QImage image(w->size(), QImage::Format_ARGB32);
    image.setDevicePixelRatio(1);
    w->render(&image);
    return image;
}

// Maps a rectangle in points to the device pixels wholly inside it: the start is rounded up and
// the exclusive end rounded down. At ratio 1.5, points 3 to 5 span device 4.5 to 9, giving pixels
// 5 to 8.
QRect device(QRect logical)
{
    const double r = ratio();
    return QRect(QPoint(int(std::ceil(logical.left() * r)), int(std::ceil(logical.top() * r))),
                 QPoint(int(std::floor((logical.right() + 1) * r)) - 1, int(std::floor((logical.bottom() + 1) * r)) - 1));
}

class HiDpiTest : public ProgramTest {
protected:
    // flush is called before returning so that the grabs that follow see the laid-out, painted
    // window.
    QWidget* show(rt::Form& form)
    {
        form.Show();
        form.flush();
        return form.window();
    }
};

TEST_F(HiDpiTest, RunsAtTheRequestedRatio)
{
    const QByteArray wanted = qgetenv("QT_SCALE_FACTOR");
    ASSERT_FALSE(wanted.isEmpty()) << "run with QT_SCALE_FACTOR set";
    EXPECT_DOUBLE_EQ(ratio(), wanted.toDouble());
}

// The window's size in points is unchanged by scaling, while the grab's pixel size scales with the
// ratio: 259×234 at ratio 2 grabs as 518×468.
TEST_F(HiDpiTest, WindowsAreTheirTwipSizeTimesTheRatio)
{
    const struct {
        rt::Form& form;
        QSize points;
    } windows[] = {{program.vendrila1, {259, 234}}, {program.vendrila2, {195, 173}},
                   {program.vendrila3, {194, 123}}, {program.Form1, {347, 232}}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.form.name());
        QWidget* window = show(w.form);
        EXPECT_EQ(window->size(), w.points);
        EXPECT_EQ(atScreenRatio(window).size(), (QSizeF(w.points) * ratio()).toSize());
    }
}

TEST_F(HiDpiTest, PixelArtIsEnlargedWithoutBlur)
{
    // Every device pixel inside a sprite shows one of the sprite's own colours: no
    // blending between neighbours, whatever the ratio.
    program.Form1.Command2_Click();
    QWidget* window = show(program.vendrila2);
    const QImage shot = atScreenRatio(window);
    // The hat's colours are taken from opaque sprite pixels only, with alpha forced to 255 so they
    // compare with the grab's pixels.
    const QImage hat = picture(":/hats/hat.ico");
    QSet<QRgb> colours;
    for (int y = 0; y < hat.height(); ++y)
        for (int x = 0; x < hat.width(); ++x)
            if (qAlpha(hat.pixel(x, y)) == 255)
                colours.insert(hat.pixel(x, y) | 0xff000000);
    // Only device pixels wholly inside the middle hat are tested.
    const QRect area = device(program.vendrila2.klobuk2.pixelRect());
    int inside = 0, foreign = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            // Only pixels whose four neighbours come from opaque sprite pixels: the
            // sprite's own edge meets the wood.
            const QPointF source = QPointF(x + 0.5, y + 0.5) / ratio() - QPointF(area.topLeft()) / ratio();
            const QPoint s(int(source.x()), int(source.y()));
            // The 3×3 block of sprite pixels around s must all lie inside the sprite and be
            // opaque. Otherwise the device pixel is skipped, because it may border the transparent
            // edge.
            bool interior = true;
            for (int dy = -1; dy <= 1 && interior; ++dy)
                for (int dx = -1; dx <= 1 && interior; ++dx)
                    interior = hat.valid(s + QPoint(dx, dy)) && qAlpha(hat.pixel(s + QPoint(dx, dy))) == 255;
            if (!interior)
                continue;
            ++inside;
            foreign += !colours.contains(shot.pixel(x, y) | 0xff000000);
        }
    // This guards against passing because no pixel was tested at all.
    EXPECT_GT(inside, 100);
    EXPECT_EQ(foreign, 0) << "blended colours inside the hat";
}

TEST_F(HiDpiTest, AtWholeRatiosPicturesAreExactEnlargementsOfTheRatioOneWindow)
{
    // Exact r×r blocks exist only at whole ratios.
    if (ratio() != std::floor(ratio()))
        GTEST_SKIP() << "fractional ratio: covered by the no-blur test";
    const int r = int(ratio());
    const struct {
        rt::Form& form;
        QRect area; // points
    } cases[] = {{program.vendrila1, {0, 192, 32, 32}},   // basket
                 {program.vendrila1, {100, 60, 150, 120}}, // grass
                 {program.vendrila2, {80, 0, 115, 43}},   // title
                 {program.vendrila3, {110, 60, 80, 60}}}; // relief
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form.name());
        QWidget* window = show(c.form);
        // Each point's pixel at ratio 1 must equal every pixel of its r×r block in the scaled
        // grab. Alpha is masked off from both.
        const QImage big = atScreenRatio(window);
        const QImage one = atRatioOne(window);
        int differ = 0;
        for (int y = c.area.top(); y <= c.area.bottom(); ++y)
            for (int x = c.area.left(); x <= c.area.right(); ++x)
                for (int dy = 0; dy < r; ++dy)
                    for (int dx = 0; dx < r; ++dx)
                        differ += (big.pixel(x * r + dx, y * r + dy) & 0xffffff) != (one.pixel(x, y) & 0xffffff);
        EXPECT_EQ(differ, 0);
    }
}

TEST_F(HiDpiTest, TextIsDrawnAtTheScreensResolution)
{
    // At ratio 1 the enlarged copy and the grab would be the same image.
    if (ratio() == 1)
        GTEST_SKIP() << "nothing to compare at ratio 1";
    // An enlarged bitmap would repeat each point's pixel; real text has finer detail.
    QWidget* window = show(program.Form1);
    const QImage big = atScreenRatio(window);
    const QImage one = atRatioOne(window);
    const QRect label = program.Form1.Label1.pixelRect();
    // The ratio-1 label is scaled with nearest-neighbour sampling to model a bitmap that was
    // merely enlarged.
    const QImage enlarged = one.copy(label).scaled(device(label).size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QImage sharp = big.copy(device(label));
    int differ = 0;
    // Only the shared region is compared, because the two sizes can differ by a pixel from
    // rounding.
    for (int y = 0; y < std::min(sharp.height(), enlarged.height()); ++y)
        for (int x = 0; x < std::min(sharp.width(), enlarged.width()); ++x)
            differ += sharp.pixel(x, y) != enlarged.pixel(x, y);
    // Over 2% of pixels must differ, which shows the text was rendered with finer detail than a
    // plain enlargement.
    EXPECT_GT(differ, sharp.width() * sharp.height() / 50);
}

} // namespace
