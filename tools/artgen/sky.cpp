// The menu's sky. Unlike the other backgrounds it is composed for its window:
// the menu writes white game names down its left side and black credits
// along its bottom edge, straight onto this picture, so the blue is deep
// behind the names, the horizon is pale behind the credits, and the few
// clouds keep clear of the names.
#include "canvas.h"
#include "noise.h"
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {
namespace {

double smoothstep(double a, double b, double x)
{
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

struct Puff {
    double x, y, r;
};

// A fair-weather cloud: round puffs heaped on a flat base.
struct Cloud {
    std::vector<Puff> puffs;
    double base; // the flat underside, in pixels from the top
};

// How much cloud there is at (x, y): soft round puffs that melt into one
// another where they overlap, cut off along the flat base.
double density(const Cloud &c, double x, double y)
{
    double sum = 0;
    for (const Puff &p : c.puffs) {
        // A lone puff's edge comes out at about its radius r.
        const double reach = 1.4 * p.r;
        const double t = (std::pow(x - p.x, 2) + std::pow(y - p.y, 2)) / (reach * reach);
        if (t < 1.0)
            sum += (1.0 - t) * (1.0 - t);
    }
    return sum * smoothstep(c.base + 1.5, c.base - 2.5, y);
}

// Where a cloud covers (x, y), 0..1, and how brightly it is lit there.
struct Sample {
    double cover = 0, light = 0;
};

Sample sampleCloud(const Cloud &c, double x, double y, uint32_t seed)
{
    // Ragged edges: the outline is pushed in and out a little by noise.
    const double ragged = 0.07 * tileFbm(x / 399.0, y / 395.0, 24, 24, 3, seed);
    const double d = density(c, x, y) + ragged;
    Sample s;
    s.cover = smoothstep(0.16, 0.30, d);
    if (s.cover <= 0)
        return s;
    // The surface rises with the density; lit from the top left.
    const double e = 1.5, steep = 7.0;
    const double gx = (density(c, x + e, y) - density(c, x - e, y)) / (2 * e);
    const double gy = (density(c, x, y + e) - density(c, x, y - e)) / (2 * e);
    const double lit = lightOn(-gx * steep * 4.0, -gy * steep * 4.0, 1.0);
    // Greyer towards the flat base, where the cloud is thickest.
    const double towardsBase = smoothstep(c.base - 16.0, c.base, y);
    // Billows inside the cloud, so it does not look moulded.
    const double billow = tileFbm(x / 399.0, y / 395.0, 40, 40, 2, seed + 5);
    s.light = std::clamp(0.2 + 0.95 * lit - 0.3 * towardsBase + 0.12 * billow, 0.0, 1.0);
    return s;
}

// The clouds, placed for the menu: the left column shows sky between the
// game rows, the previews hide the middle, and a low bank lies along the
// horizon behind the credits. None reaches behind a game name.
std::vector<Cloud> clouds()
{
    return {
        // Right of the first picture button, drifting behind the preview.
        {{{84, 62, 13}, {104, 52, 17}, {128, 58, 14}, {150, 64, 11}, {70, 68, 8}}, 74},
        // Right of the second button.
        {{{92, 146, 11}, {112, 136, 15}, {136, 140, 13}, {156, 148, 9}}, 156},
        // High up on the right, above the slot machine's preview.
        {{{262, 26, 12}, {286, 14, 18}, {314, 20, 16}, {340, 26, 13}, {358, 30, 9}}, 36},
        // The bank on the horizon: low at the left, heaped up in the middle.
        {{{64, 238, 12}, {86, 228, 14}, {112, 222, 15}, {140, 214, 20}, {170, 206, 26}, {200, 216, 18},
          {226, 210, 22}, {256, 200, 28}, {290, 212, 20}, {318, 206, 22}, {350, 218, 17}, {378, 212, 20},
          {400, 222, 14}},
         262},
        // Below the window's edge: only a tiled copy would show them.
        {{{60, 318, 16}, {88, 306, 22}, {122, 314, 17}}, 330},
        {{{250, 340, 14}, {276, 328, 20}, {306, 336, 15}}, 352},
    };
}

} // namespace

QImage skyTexture()
{
    const int w = 399, h = 395;
    const std::vector<Cloud> all = clouds();
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // Deep blue overhead, paling into haze towards the horizon, which
            // lies at the menu's bottom edge (232).
            const double haze = smoothstep(180.0, 250.0, py);
            const double streak = 0.5 + 0.5 * tileFbm(px / w, py / h, 3, 8, 3, 61);
            QRgb c = mixRgb(qRgb(22, 62, 160), qRgb(38, 94, 192), py / 200.0 * 0.8 + streak * 0.2);
            c = mixRgb(c, qRgb(156, 196, 238), haze);
            for (size_t i = 0; i < all.size(); ++i) {
                const Sample s = sampleCloud(all[i], px, py, 71 + uint32_t(i));
                if (s.cover <= 0)
                    continue;
                const QRgb cloud = gradient({qRgb(150, 172, 214), qRgb(206, 220, 242), qRgb(255, 255, 255)}, s.light);
                c = mixRgb(c, cloud, s.cover);
            }
            img.setPixel(x, y, c);
        }
    }
    return img;
}

} // namespace art
