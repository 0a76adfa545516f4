// The starburst is also the program's icon on the desktop, where title bars and task
// lists show it at 16 x 16 pixels, reduced with smooth scaling, on light and dark
// bars. There it must still read as a bright round core with separate rays.
#include "assets/wcag.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using assets_testing::contrast;
using assets_testing::luminance;

constexpr int Size = 16;
constexpr double Centre = Size / 2.0;

QImage reduced()
{
    const QImage icon = QImage(QStringLiteral(":/menu/starburst.ico")).convertToFormat(QImage::Format_ARGB32);
    return icon.scaled(Size, Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

// The pixel as seen on a bar of the given colour.
QRgb over(QRgb pixel, QRgb ground)
{
    const double a = qAlpha(pixel) / 255.0;
    const auto mix = [a](int top, int below) { return int(std::lround(top * a + below * (1 - a))); };
    return qRgb(mix(qRed(pixel), qRed(ground)), mix(qGreen(pixel), qGreen(ground)), mix(qBlue(pixel), qBlue(ground)));
}

// How far from the bar's own colour the icon gets near (x, y): the best of the pixels
// whose centres lie within `reach` of it.
double standsOut(const QImage& icon, double x, double y, double reach, QRgb ground)
{
    double best = 1;
    for (int py = 0; py < Size; ++py)
        for (int px = 0; px < Size; ++px)
            if (std::hypot(px + 0.5 - x, py + 0.5 - y) <= reach)
                best = std::max(best, contrast(luminance(over(icon.pixel(px, py), ground)), luminance(ground)));
    return best;
}

struct Bar {
    const char* name;
    QRgb color;
};
const Bar bars[] = {{"light bar", qRgb(240, 240, 240)}, {"dark bar", qRgb(48, 48, 48)}};

TEST(StarburstTest, AtSixteenPixelsTheCoreIsOpaqueAndBrighterThanTheRays)
{
    const QImage icon = reduced();
    double core = 0;
    for (int y : {7, 8})
        for (int x : {7, 8}) {
            EXPECT_EQ(qAlpha(icon.pixel(x, y)), 255) << x << "," << y;
            core += luminance(icon.pixel(x, y)) / 4;
        }
    EXPECT_GE(core, 0.5) << "a glowing core";
    for (int k = 0; k < 8; ++k) {
        const double angle = k * std::numbers::pi / 4;
        const QRgb root = icon.pixel(int(Centre + 3.5 * std::cos(angle)), int(Centre + 3.5 * std::sin(angle)));
        EXPECT_GE(contrast(core, luminance(root)), 1.5) << "ray " << k << " next to the core";
    }
}

TEST(StarburstTest, AtSixteenPixelsEightRaysStandOutOnLightAndDarkBarsWithClearGapsBetween)
{
    const QImage icon = reduced();
    for (const Bar& bar : bars) {
        SCOPED_TRACE(bar.name);
        for (int k = 0; k < 8; ++k) {
            const double ray = k * std::numbers::pi / 4, gap = ray + std::numbers::pi / 8;
            for (double r : {3.5, 5.0, 6.5})
                EXPECT_GE(standsOut(icon, Centre + r * std::cos(ray), Centre + r * std::sin(ray), 1.0, bar.color), 2.0)
                    << "ray " << k << " at " << r << " px from the centre";
            for (double r : {5.0, 6.5})
                EXPECT_LE(standsOut(icon, Centre + r * std::cos(gap), Centre + r * std::sin(gap), 0.5, bar.color), 1.25)
                    << "gap after ray " << k << " at " << r << " px from the centre";
        }
    }
}

} // namespace
