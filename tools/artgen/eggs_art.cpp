// Egg game sprites: the basket the player moves and the falling egg.
#include "canvas.h"
#include "pictures.h"

#include <algorithm>
#include <cmath>

namespace art {

QImage basketIcon()
{
    Canvas c(32, 32);
    const QRgb black = qRgb(0, 0, 0);

    // Handle behind the basket: half an elliptic ring, top at row 7 so the
    // rows above stay empty (the game lines the sprite up by that).
    const double hx = 16.0, hy = 18.0;
    auto ellipse = [](double dx, double dy, double rx, double ry) {
        return (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry);
    };
    c.layer([&](double x, double y) {
                const double outer = ellipse(x - hx, y - hy, 12.5, 11.0);
                const double inner = ellipse(x - hx, y - hy, 9.6, 8.0);
                return y < hy && outer <= 1.0 && inner > 1.0;
            },
            [&](double x, double y) {
                // Lighter on the upper-left side of the arc.
                const double t = lightOn(x - hx, y - hy, 4.0);
                return ramp({qRgb(122, 58, 14), qRgb(190, 100, 30), qRgb(232, 146, 62)}, t * 1.2);
            },
            black);

    // Body: a bowl wider at the rim, woven in bands.
    auto halfWidth = [](double y) { return 14.0 - (y - 16.0) * 0.24; };
    c.layer([&](double x, double y) {
                if (y < 16.0 || y > 31.0)
                    return false;
                double hw = halfWidth(y);
                if (y > 28.0) // rounded bottom corners
                    hw -= 3.2 * (1.0 - std::sqrt(std::max(0.0, 1.0 - std::pow((y - 28.0) / 3.0, 2))));
                return std::abs(x - 16.0) <= hw;
            },
            [&](double x, double y) {
                const double across = (x - 16.0) / halfWidth(y);
                const int band = int(std::floor((y - 19.0) / 3.0));
                const double row = y - 19.0 - band * 3.0;
                if (row >= 2.0)
                    return qRgb(14, 40, 110); // gap between woven strips
                const bool front = int(std::floor((x + band * 3.0) / 6.0)) % 2 == 0;
                const double t = lightOn(across, -0.2, 1.0) + (front ? 0.18 : -0.05) + (row < 1.0 ? 0.1 : 0.0);
                return ramp({qRgb(20, 54, 140), qRgb(34, 86, 196), qRgb(60, 124, 232), qRgb(128, 182, 255)},
                            t);
            },
            black);

    // Rim: a twisted rope of lighter strands.
    c.layer([](double x, double y) { return y >= 15.0 && y <= 19.0 && std::abs(x - 16.0) <= 15.0; },
            [](double x, double y) {
                const int twist = int(std::floor(x + y)) % 4;
                const double t = lightOn((x - 16.0) / 15.0, -0.3, 1.0) + (twist == 0 ? -0.35 : 0.1);
                return ramp({qRgb(24, 64, 160), qRgb(52, 110, 222), qRgb(104, 162, 250), qRgb(176, 214, 255)},
                            t);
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
    Canvas c(32, 32);
    c.layer([&](double x, double y) { return std::abs(x - cx) <= halfWidth(y); },
            [&](double x, double y) {
                const double t = (y - 16.0) / 16.0;
                const double nx = (x - cx) / std::max(1.0, halfWidth(y)) * std::sqrt(std::max(0.0, 1.0 - t * t));
                const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - t * t));
                // Mostly lighter at the top, with some roundness from the light.
                const double level = 0.62 * (1.0 - (t + 1.0) / 2.0) + 0.5 * lightOn(nx, t, nz);
                const QRgb grey = mixRgb(qRgb(150, 150, 156), qRgb(252, 252, 252), level);
                return grey;
            },
            [&](double, double y) {
                return mixRgb(qRgb(150, 150, 156), qRgb(96, 96, 104), y / 32.0);
            });
    return c.image();
}

} // namespace art
