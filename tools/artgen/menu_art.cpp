// The menu's starburst, also the program's own icon.
#include "canvas.h"
#include "pictures.h"

#include <cmath>

namespace art {

QImage starburstIcon()
{
    // Rays are stepped one pixel at a time along their longer axis, so each
    // is a single unbroken pixel line at any angle.
    const double pi = 3.14159265358979323846;
    const double cx = 15.5, cy = 15.5;
    Canvas c(32, 32);
    auto ray = [&](double angle, double from, double length) {
        const double dx = std::cos(angle), dy = std::sin(angle);
        const double major = std::max(std::abs(dx), std::abs(dy));
        const int steps = int(std::floor(length * major + 0.5));
        for (int i = int(std::floor(from * major + 0.5)); i <= steps; ++i) {
            const double t = i / major;
            const int x = int(std::floor(cx + dx * t)), y = int(std::floor(cy + dy * t));
            const double r = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // Pale at the root, deepening towards the tip.
            c.set(x, y, ramp({qRgb(8, 30, 138), qRgb(18, 58, 196), qRgb(40, 100, 236), qRgb(104, 160, 255)},
                             1.0 - r / 16.0));
        }
    };
    // Short sparks between the rays, well away from the centre where they
    // would crowd into a blot.
    for (int k = 0; k < 16; ++k)
        ray(pi / 16 + k * pi / 8, 8.0, 9.5);
    for (int k = 0; k < 8; ++k)
        ray(pi / 8 + k * pi / 4, 0.0, 12.0);
    for (int k = 0; k < 8; ++k)
        ray(k * pi / 4, 0.0, 16.0);

    // Glowing core.
    c.layer([&](double x, double y) { return std::hypot(x - cx, y - cy) <= 3.7; },
            [&](double x, double y) {
                return gradient({qRgb(250, 252, 255), qRgb(200, 224, 255), qRgb(120, 172, 255)},
                                std::hypot(x - cx + 0.6, y - cy + 0.6) / 3.6);
            },
            qRgb(58, 116, 244));
    return c.image();
}

} // namespace art
