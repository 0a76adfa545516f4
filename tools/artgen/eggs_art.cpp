// Egg game sprites: the basket the player moves and the falling egg.
#include "canvas.h"
#include "pictures.h"

#include <algorithm>
#include <cmath>

namespace art {

QImage basketIcon()
{
    // A wicker basket seen from the side: handle, rolled rim and a woven
    // body, each outlined in black. Rows 0..6 stay empty: the game lines the
    // sprite up by its visible part, which starts on row 7.
    Canvas c(32, 32);
    const QRgb black = qRgb(0, 0, 0);
    const double cx = 16.0;

    // Handle: an arch four pixels thick, outline included, its top on row 7;
    // a light outer strand over a shaded inner one.
    const double hy = 18.0, hrx = 10.5, hry = 9.0;
    auto across = [&](double x, double y) { // 0 at the inner edge .. 1 at the outer
        const double f = std::hypot((x - cx) / hrx, (y - hy) / hry);
        const double grad = std::hypot((x - cx) / (hrx * hrx), (y - hy) / (hry * hry)) / std::max(f, 1e-6);
        return 0.5 + (f - 1.0) / std::max(grad, 1e-6) / 4.0;
    };
    c.layer([&](double x, double y) { return y < hy && std::abs(across(x, y) - 0.5) <= 0.5; },
            [&](double x, double y) { return across(x, y) >= 0.5 ? qRgb(232, 150, 64) : qRgb(150, 74, 18); }, black);

    // Body: a bowl wider at the rim. Horizontal weavers pass in front of and
    // behind the uprights, every other band the other way round; the whole
    // is lit from the left.
    auto halfWidth = [](double y) { return 13.2 - (y - 19.0) * 0.22; };
    c.layer([&](double x, double y) {
                if (y < 18.0 || y > 32.0)
                    return false;
                double hw = halfWidth(y);
                if (y > 29.0) // rounded bottom corners
                    hw -= 3.0 * (1.0 - std::sqrt(std::max(0.0, 1.0 - std::pow((y - 29.0) / 3.0, 2))));
                return std::abs(x - cx) <= hw;
            },
            [&](double x, double y) {
                const int row = int(std::floor(y)) - 20;
                const int band = row < 0 ? -1 : row / 3, inBand = row < 0 ? 0 : row % 3;
                const int col = int(std::floor(x));
                // Uprights two pixels wide, every six; a weaver passes in
                // front of every other one, and the next band the other way.
                const int cell = col / 6, inCell = col % 6;
                const bool upright = inCell >= 2 && inCell <= 3;
                const bool weaverInFront = (cell + band) % 2 == 0;
                const double side = (x - cx) / halfWidth(y); // -1 left .. 1 right
                const int tone = side < -0.45 ? 2 : side < 0.35 ? 1 : 0;
                static const QRgb weaver[4] = {qRgb(24, 54, 150), qRgb(40, 88, 200), qRgb(72, 130, 232),
                                               qRgb(120, 172, 255)};
                static const QRgb stake[3] = {qRgb(48, 96, 196), qRgb(84, 140, 238), qRgb(140, 190, 255)};
                if (inBand == 2)
                    return upright ? stake[size_t(std::max(0, tone - 1))] : qRgb(10, 22, 70); // gap between weavers
                if (upright && !weaverInFront)
                    return inCell == 2 ? stake[size_t(tone)] : stake[size_t(std::max(0, tone - 1))];
                // Where a weaver comes out from behind an upright it is still
                // in its shadow; on its top row it catches the light.
                if (!weaverInFront && inCell == 4)
                    return weaver[size_t(std::max(0, tone - 1))];
                return weaver[size_t(tone + (inBand == 0 ? 1 : 0))];
            },
            black);

    // Rim: a rolled edge, a rounded tube lit from above.
    c.layer([&](double x, double y) {
                const double dx = std::max(0.0, std::abs(x - cx) - 12.5);
                return std::hypot(dx / 2.6, (y - 17.5) / 2.5) <= 1.0;
            },
            [&](double x, double y) {
                (void)x;
                return y < 17.0 ? qRgb(150, 196, 255) : y < 18.0 ? qRgb(70, 126, 230) : qRgb(30, 70, 176);
            },
            black);
    return c.image();
}

QImage eggIcon()
{
    // Egg outline: half-width follows an ellipse, fuller towards the bottom.
    const double cx = 16.0, top = 0.0, bottom = 32.0;
    auto halfWidth = [&](double y) {
        const double t = (y - (top + bottom) / 2) / ((bottom - top) / 2);
        if (std::abs(t) >= 1.0)
            return 0.0;
        return 12.4 * std::sqrt(1.0 - t * t) * (1.0 + 0.13 * t);
    };
    // The surface's normal, as if the egg were a body of revolution.
    struct Normal {
        double x, y, z;
    };
    auto normal = [&](double x, double y) {
        const double ny = 0.92 * (y - 16.0) / 16.0;
        const double u = std::clamp((x - cx) / std::max(1.0, halfWidth(y)), -1.0, 1.0);
        const double nx = u * std::sqrt(1.0 - ny * ny);
        return Normal{nx, ny, std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny))};
    };
    Canvas c(32, 32);
    c.layer([&](double x, double y) { return std::abs(x - cx) <= halfWidth(y); },
            [&](double x, double y) {
                // A glint near the top left.
                if (x > 10.0 && x < 12.0 && y > 7.0 && y < 9.0)
                    return qRgb(255, 255, 255);
                const Normal n = normal(x, y);
                const double facing = facingLight(n.x, n.y, n.z) + 0.12 * (1.0 - y / 16.0);
                // Past the core shadow, light thrown back from the ground
                // rims the lower right.
                if (facing < -0.22)
                    return qRgb(184, 184, 186);
                return ramp({qRgb(158, 158, 162), qRgb(186, 186, 188), qRgb(210, 210, 210), qRgb(230, 230, 228),
                             qRgb(246, 246, 244)},
                            (facing + 0.05) / 0.95);
            },
            [&](double x, double y) {
                // Darker on the side away from the light.
                const Normal n = normal(x, y);
                return n.x + n.y > 0.25 ? qRgb(86, 86, 92) : qRgb(132, 132, 136);
            });
    return c.image();
}

} // namespace art
