// Slot machine prizes: a pile of gold coins and a bundle of banknotes.
#include "canvas.h"
#include "pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace art {
namespace {

double ellipse(double dx, double dy, double rx, double ry) { return (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry); }

// Five tones per metal, dark to light.
QRgb gold(double t)
{
    return ramp({qRgb(126, 72, 4), qRgb(184, 124, 14), qRgb(228, 172, 34), qRgb(250, 212, 74),
                 qRgb(255, 244, 172)},
                t);
}

QRgb silver(double t)
{
    return ramp({qRgb(88, 92, 104), qRgb(138, 142, 154), qRgb(184, 188, 198), qRgb(226, 228, 236),
                 qRgb(252, 252, 255)},
                t);
}

using Metal = QRgb (*)(double);

// A coin lying flat, seen from above at an angle: an elliptic face over its
// milled edge. (cx, bottom) is the lowest point of the edge.
void flatCoin(Canvas &c, double cx, double bottom, double rx, double ry, double thick, QRgb outline, Metal metal)
{
    const double faceY = bottom - ry - thick;
    c.layer([=](double x, double y) {
                return ellipse(x - cx, y - faceY, rx, ry) <= 1.0 || ellipse(x - cx, y - faceY - thick, rx, ry) <= 1.0 ||
                       (std::abs(x - cx) <= rx && y >= faceY && y <= faceY + thick);
            },
            [=](double x, double y) {
                const double u = (x - cx) / rx, v = (y - faceY) / ry;
                if (ellipse(x - cx, y - faceY, rx, ry) <= 1.0) {
                    // Face, with a raised rim: its near side catches the light.
                    const double e = u * u + v * v;
                    if (e > 0.5)
                        return metal(0.55 - 0.35 * (u + v) / std::sqrt(e));
                    // A glint on the field, towards the light.
                    if (std::abs(x - (cx - 0.3 * rx)) < 1.0 && std::abs(v + 0.05) < 0.35)
                        return metal(1.0);
                    return metal(0.62 - 0.15 * u - 0.1 * v);
                }
                // The milled edge: ridges a pixel apart, lit from the left.
                const bool ridge = int(std::floor(x)) % 2 == 0;
                return metal((ridge ? 0.42 : 0.22) - 0.2 * u);
            },
            outline);
}

// Raised pixels on a coin: light on their own face, a shadow cast to the
// lower right.
void emboss(Canvas &c, int left, int top, std::initializer_list<const char *> rows, QRgb lit, QRgb shade)
{
    int y = top;
    for (const char *row : rows) {
        for (int x = 0; row[x]; ++x)
            if (row[x] == '#') {
                c.set(left + x, y, lit);
                const auto below = (y - top + 1) < int(rows.size()) ? *(rows.begin() + (y - top + 1)) : "";
                const bool raisedBelowRight = int(std::strlen(below)) > x + 1 && below[x + 1] == '#';
                if (!raisedBelowRight)
                    c.set(left + x + 1, y + 1, shade);
            }
        ++y;
    }
    // Second pass so no shadow covers a raised pixel.
    y = top;
    for (const char *row : rows) {
        for (int x = 0; row[x]; ++x)
            if (row[x] == '#')
                c.set(left + x, y, lit);
        ++y;
    }
}

} // namespace

QImage coinsSprite()
{
    const QRgb outline = qRgb(74, 40, 0);
    Canvas c(32, 28);
    // The pile at the back: each coin a little off the one beneath, so they
    // read as separate coins rather than a tube.
    static const std::array<double, 5> shift = {0.0, 1.0, 0.0, -1.0, 0.0};
    for (int i = 0; i < 5; ++i)
        flatCoin(c, 21.5 + shift[size_t(i)], 22.0 - i * 3.2, 8.5, 3.4, 2.0, outline, gold);
    // Two coins lying in front of the pile.
    flatCoin(c, 24.0, 27.0, 7.0, 2.8, 2.0, outline, gold);

    // One coin standing on its edge, turned a little: a face and, to its
    // right, a sliver of the milled edge.
    const double cx = 9.5, cy = 18.5, rx = 7.4, ry = 8.8;
    c.layer([=](double x, double y) {
                return ellipse(x - cx, y - cy, rx, ry) <= 1.0 || ellipse(x - cx - 1.6, y - cy, rx, ry) <= 1.0;
            },
            [=](double x, double y) {
                if (ellipse(x - cx, y - cy, rx, ry) > 1.0)
                    return int(std::floor(y)) % 2 ? gold(0.15) : gold(0.3);
                const double u = (x - cx) / rx, v = (y - cy) / ry, e = std::sqrt(u * u + v * v);
                if (e > 0.74) // rim, bevelled towards the light
                    return gold(0.55 - 0.42 * (u + v) / e);
                if (e > 0.62) // and sloping back down into the field
                    return gold(0.5 + 0.3 * (u + v) / e);
                return gold(0.7 - 0.12 * (u + v));
            },
            outline);
    emboss(c, 8, 14, {".#", "##", ".#", ".#", ".#", "###"}, gold(0.98), gold(0.22));
    return c.image();
}

QImage coinsIcon()
{
    return placed(coinsSprite(), 32, 32, 0, 2);
}

QImage banknotesSprite()
{
    const QRgb outline = qRgb(18, 58, 26);
    Canvas c(32, 28);

    // Three notes, each a step up and to the right of the one in front.
    const double left = 1.0, top = 5.0, width = 27.0, height = 14.0;
    auto note = [&](double dx, double dy, bool front) {
        const double l = left + dx, t = top + dy;
        c.layer([=](double x, double y) { return x >= l && x <= l + width && y >= t && y <= t + height; },
                [=](double x, double y) {
                    if (!front)
                        return qRgb(112, 170, 104);
                    const double u = x - l, v = y - t;
                    if (u < 2.0 || u > width - 2.0 || v < 2.0 || v > height - 2.0)
                        return qRgb(84, 150, 86); // printed border
                    // Medallion with a dark portrait head, left of centre.
                    const double ou = (u - 9.0) / 4.2, ov = (v - 7.0) / 4.6;
                    const double o = ou * ou + ov * ov;
                    if (o <= 1.0) {
                        const double hu = (u - 9.0) / 2.0, hv = (v - 6.2) / 2.4;
                        if (hu * hu + hv * hv <= 1.0 || (v > 9.5 && std::abs(u - 9.0) < 3.0))
                            return qRgb(132, 188, 126);
                        return o > 0.72 ? qRgb(104, 164, 104) : qRgb(224, 244, 212);
                    }
                    // Fine lines of the print.
                    if (int(std::floor(v)) % 2 == 1 && u > 14.0 && u < width - 4.0)
                        return qRgb(150, 200, 138);
                    return qRgb(178, 220, 164);
                },
                outline);
    };
    note(4.0, -4.0, false);
    note(2.0, -2.0, false);
    note(0.0, 0.0, true);

    // Paper band round the bundle.
    const double bandL = 18.0, bandR = 21.0;
    c.layer([=](double x, double y) { return x >= bandL && x <= bandR && y >= 1.0 && y <= top + height; },
            [=](double x, double y) {
                if (y < top) // over the edges of the notes behind
                    return qRgb(214, 196, 160);
                return x < bandL + 1.0 ? qRgb(255, 248, 226) : qRgb(236, 220, 184);
            },
            qRgb(98, 70, 30));

    // A few silver coins lying below the bundle.
    const QRgb dark = qRgb(42, 44, 54);
    flatCoin(c, 7.5, 27.0, 6.5, 3.0, 1.5, dark, silver);
    flatCoin(c, 21.5, 27.0, 6.5, 3.0, 1.5, dark, silver);
    return c.image();
}

} // namespace art
