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
                if (std::pow((x - 11.0) / 1.8, 2) + std::pow((y - 8.5) / 1.3, 2) < 1.0)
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
