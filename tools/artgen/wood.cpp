// The hat game's table: three pale maple planks with thin grain lines. The
// game writes black (and, when a game is over, dark red) text on its top
// left corner, so the wood is pale and the top plank's grain keeps clear
// of that corner.
#include "canvas.h"
#include "noise.h"
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kWidth = 260, kHeight = 192, kPlank = 64;

struct Grain {
    double at;       // rows below the plank's top edge, before the waves
    double strength; // 0..1, how dark the line is
};

// A cathedral: nested loops of grain, each open towards one end of the
// plank, the outer ones reaching further; their legs run on along the plank.
struct Arch {
    double x, y;     // tip of the innermost loop
    int loops;
    double spacing;  // between neighbouring legs
    double step;     // how much further each outer loop reaches
    double length;   // how quickly the legs open out to their spacing
    int towards;     // +1: the loops point right, -1: left
};

struct Knot {
    double x, y, rx, ry;
};

struct Plank {
    std::vector<Grain> grain;
    double waveA, waveB; // phases of the two gentle waves
    std::vector<Arch> arches;
    std::vector<Knot> knots;
};

// Lines come in tight clusters with wide calm stretches between them.
std::vector<Plank> planks()
{
    return {
        // The top plank: the text sits on the calm stretch from 7 to 42.
        {{{2.0, 0.7}, {3.6, 0.45}, {5.2, 0.8}, {44.0, 0.6}, {46.0, 0.9}, {47.6, 0.5}, {50.5, 0.8}, {55.0, 0.55},
          {58.0, 0.7}, {60.2, 0.4}},
         0.3, 1.7, {}, {{140.0, 52.0, 4.2, 2.4}}},
        {{{4.0, 0.6}, {6.0, 0.85}, {7.4, 0.4}, {20.0, 0.7}, {22.2, 0.5}, {24.0, 0.9}, {27.5, 0.6}, {41.0, 0.5},
          {43.0, 0.8}, {44.6, 0.45}, {47.0, 0.7}, {57.0, 0.6}, {59.0, 0.85}},
         2.1, 4.0, {{110.0, 13.5, 3, 2.6, 14.0, 28.0, 1}}, {}},
        {{{3.0, 0.5}, {9.0, 0.75}, {10.6, 0.5}, {12.4, 0.9}, {15.0, 0.6}, {30.0, 0.8}, {31.8, 0.55}, {33.5, 0.9},
          {36.5, 0.5}, {49.0, 0.6}, {51.0, 0.9}, {53.0, 0.6}, {56.5, 0.7}},
         4.4, 0.9, {}, {{172.0, 33.0, 3.6, 2.2}}},
    };
}

// Which loop of the arch passes through (x, v), as a continuous number: the
// loops are the whole numbers 0 .. loops-1. Loop i keeps |v - y| at
// (i + 0.5) spacing * open(reach), where reach is how far behind its tip the
// point lies.
double loopIndex(const Arch &a, double x, double v)
{
    const double off = std::abs(v - a.y);
    auto gap = [&](double i) {
        const double behind = (a.x + i * a.step - x) * a.towards;
        const double open = behind <= 0 ? 0.0 : std::sqrt(1.0 - std::exp(-behind / a.length));
        return (i + 0.5) * a.spacing * open - off;
    };
    // gap() grows with i: find where it crosses zero.
    double lo = -0.5, hi = a.loops + 2.0;
    if (gap(hi) < 0)
        return hi;
    for (int k = 0; k < 40; ++k) {
        const double mid = (lo + hi) / 2;
        (gap(mid) < 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

// The gentle waves every line of a plank follows. Whole periods across the
// width keep the texture seamless from left to right.
double wave(const Plank &p, double x, double v, uint32_t seed)
{
    return 1.6 * std::sin(2 * kPi * x / kWidth + p.waveA) + 0.9 * std::sin(2 * kPi * 3 * x / kWidth + p.waveB) +
           0.8 * tileFbm(x / kWidth, v / kPlank, 6, 1, 2, seed);
}

// Where the grain lines of a plank run: a line at `at` follows the level
// set grainValue(x, v) == at.
double grainValue(const Plank &p, double x, double v, uint32_t seed)
{
    double t = v + wave(p, x, v, seed);
    for (const Knot &k : p.knots) {
        // The grain parts round a knot: lines above it rise, lines below sink.
        const double dy = v - k.y, reach = std::exp(-std::pow((x - k.x) / (k.rx * 2.6), 2));
        t -= 2.2 * k.ry * std::tanh(dy / k.ry) * reach * std::exp(-std::pow(dy / (k.ry * 4.0), 2));
    }
    return t;
}

} // namespace

QImage woodTexture()
{
    const QRgb pale = qRgb(248, 231, 196), streak = qRgb(238, 214, 172), line = qRgb(172, 110, 58);
    const std::vector<Plank> all = planks();
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        const int index = y / kPlank;
        const Plank &p = all[size_t(index)];
        for (int x = 0; x < kWidth; ++x) {
            const double px = x + 0.5, v = y - index * kPlank + 0.5;
            const uint32_t seed = 81 + uint32_t(index) * 13;
            // Broad, faint streaks along the board.
            const double fibre = tileFbm(px / kWidth, v / kPlank, 2, 6, 3, seed + 1);
            QRgb c = mixRgb(pale, streak, 0.35 + 0.6 * fibre);

            // Thin flat lines: coverage of a line 0.9 px wide, across the slope.
            const double t = grainValue(p, px, v, seed);
            const double slope = (grainValue(p, px + 0.5, v, seed) - grainValue(p, px - 0.5, v, seed));
            const double dv = (grainValue(p, px, v + 0.5, seed) - grainValue(p, px, v - 0.5, seed));
            const double scale = std::hypot(slope, dv);
            double ink = 0;
            for (const Grain &g : p.grain) {
                const double d = std::abs(t - g.at) / std::max(scale, 0.2);
                ink = std::max(ink, g.strength * std::clamp(1.5 - 2.2 * d, 0.0, 1.0));
            }
            for (const Arch &a : p.arches) {
                const double w = v + wave(p, px, v, seed);
                const double i = loopIndex(a, px, w);
                if (i > a.loops - 0.5)
                    continue;
                const double gx = loopIndex(a, px + 0.5, w) - loopIndex(a, px - 0.5, w);
                const double gy = loopIndex(a, px, w + 0.5) - loopIndex(a, px, w - 0.5);
                const double d = std::abs(i - std::round(i)) / std::max(std::hypot(gx, gy), 0.05);
                ink = std::max(ink, 0.85 * std::clamp(1.5 - 2.2 * d, 0.0, 1.0));
            }
            c = mixRgb(c, line, ink);

            for (const Knot &k : p.knots) {
                const double r = std::hypot((px - k.x) / k.rx, (v - k.y) / k.ry);
                if (r < 1.0)
                    c = mixRgb(qRgb(150, 92, 44), qRgb(196, 136, 78), r * r);
                else if (r < 1.35)
                    c = mixRgb(c, qRgb(150, 92, 44), (1.35 - r) / 0.35);
            }

            // Seam between planks: a dark gap, and the next plank's edge
            // catching the light from above.
            const int row = y - index * kPlank;
            if (row == 0)
                c = qRgb(150, 98, 54);
            else if (row == 1)
                c = mixRgb(c, qRgb(255, 246, 224), 0.6);
            img.setPixel(x, y, c);
        }
    }
    return img;
}

} // namespace art
