// The menu's starburst, also the program's own icon.
#include "canvas.h"
#include "pictures.h"

#include <algorithm>
#include <cmath>

namespace art {

QImage starburstIcon()
{
    // Desktops show this icon at 16 x 16 too, halved with smooth scaling, on
    // light and dark title bars. So: eight rays, each three pixels wide for
    // most of its length (one clear pixel once halved), mid blue at the tips
    // (dark enough for a light bar, light enough for a dark one), and wide
    // gaps between them. The centre sits on a pixel centre so that odd widths
    // stay symmetric.
    const double pi = 3.14159265358979323846;
    const double cx = 16.5, cy = 16.5;
    Canvas c(32, 32);

    auto ray = [&](double x, double y) {
        const double dx = x - cx, dy = y - cy, r = std::hypot(dx, dy);
        const double angle = std::atan2(dy, dx);
        const int k = int(std::lround(angle / (pi / 4)));
        const double off = std::abs(std::sin(angle - k * pi / 4)) * r;
        const bool diagonal = k % 2 != 0;
        // Straight rays reach the edge; diagonal ones stop a little short.
        const double reach = diagonal ? 15.6 : 16.0;
        const double root = diagonal ? 1.6 : 2.0, body = diagonal ? 1.05 : 1.5;
        if (r > reach)
            return false;
        // Tapering from the root, then even, then to a point in the last
        // two pixels.
        double half = r < 12.0 ? body + (root - body) * (12.0 - r) / 8.0 : body;
        if (r > reach - 2.0)
            half = std::max(0.5, body - (r - reach + 2.0) / 2.0);
        return off <= half;
    };
    c.layer(ray, [&](double x, double y) {
        const double r = std::hypot(x - cx, y - cy);
        return ramp({qRgb(60, 126, 238), qRgb(74, 142, 246), qRgb(96, 160, 252)}, 1.0 - (r - 4.0) / 11.0);
    });

    // Glowing core, brightest towards the light at the top left.
    c.layer([&](double x, double y) { return std::hypot(x - cx, y - cy) <= 4.7; },
            [&](double x, double y) {
                const double d = std::hypot(x - cx + 1.0, y - cy + 1.0);
                return ramp({qRgb(255, 255, 255), qRgb(222, 240, 255), qRgb(180, 218, 255)}, d / 4.6);
            },
            qRgb(124, 180, 255));
    return c.image();
}

} // namespace art
