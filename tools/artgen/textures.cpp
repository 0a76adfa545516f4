// Repeating backgrounds: the slot machine's relief and the egg game's grass.
// Each one is a function on a torus (periodic noise, or shapes drawn again
// one period away): no shape is cut off at an edge, and a texture could be
// tiled across a larger window without a seam.
#include "canvas.h"
#include "noise.h"
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace art {
namespace {

template <typename F>
QImage perPixel(int w, int h, F colourAt)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = colourAt((x + 0.5) / w, (y + 0.5) / h) | 0xFF000000u;
    }
    return img;
}

} // namespace

QImage reliefTexture()
{
    // A chain of rings woven over and under each other: one set of rings on
    // the centres of 36 x 31.5 cells, another on their corners (8 x 6 cells
    // fill the picture). Every ring meets four of the other set, each at two
    // points; at one it passes over, at the other under.
    const int w = 288, h = 189;
    const double cw = 36.0, ch = 31.5, radius = 13.2, half = 3.5;

    // Crossing points relative to a ring's centre, and whether that ring is
    // on top there: a ring is on top where the crossing lies clockwise of the
    // line towards its neighbour. Seen from the neighbour the same point lies
    // anticlockwise, so exactly one of the two rises.
    struct Crossing {
        double x, y, lift;
    };
    std::vector<Crossing> crossings;
    const double d = std::hypot(cw / 2, ch / 2);
    const double along = d / 2, off = std::sqrt(radius * radius - along * along);
    for (int sx = -1; sx <= 1; sx += 2) {
        for (int sy = -1; sy <= 1; sy += 2) {
            const double nx = sx * cw / 2 / d, ny = sy * ch / 2 / d;
            for (int side = -1; side <= 1; side += 2) {
                const double px = nx * along - ny * off * side, py = ny * along + nx * off * side;
                const double cross = (sx * cw / 2) * py - (sy * ch / 2) * px;
                crossings.push_back({px, py, cross > 0 ? 1.0 : -1.0});
            }
        }
    }
    auto ringHeight = [&](double dx, double dy) {
        const double t = std::abs(std::hypot(dx, dy) - radius) / half;
        if (t >= 1.0)
            return 0.0;
        double lift = 0.0;
        for (const Crossing &c : crossings) {
            const double r = std::hypot(dx - c.x, dy - c.y) / 8.0;
            if (r < 1.0)
                lift += c.lift * 0.16 * (1.0 - r * r) * (1.0 - r * r);
        }
        return std::sqrt(1.0 - t * t) + lift;
    };
    auto dome = [&](double dx, double dy) {
        const double t = std::hypot(dx, dy) / 5.0;
        return t < 1.0 ? 0.8 * std::sqrt(1.0 - t * t) : 0.0;
    };
    auto height = [&](double x, double y) {
        const double fx = std::fmod(x, cw), fy = std::fmod(y, ch);
        double best = 0.0;
        for (int i = -1; i <= 1; ++i) {
            for (int j = -1; j <= 1; ++j) {
                const double ax = fx - i * cw, ay = fy - j * ch;
                const double bx = ax - cw / 2, by = ay - ch / 2;
                best = std::max({best, ringHeight(ax, ay), dome(ax, ay), ringHeight(bx, by), dome(bx, by)});
            }
        }
        return best;
    };

    // A deep lilac with highlights kept well below white: the slot machine writes
    // white text straight onto this picture.
    const QRgb base = qRgb(130, 84, 152), lit = qRgb(168, 126, 188), shade = qRgb(72, 40, 92);
    QImage img(w, h, QImage::Format_RGB32);
    const int ss = 3; // supersampling keeps the curved edges smooth
    const double flat = lightOn(0, 0, 1);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double r = 0, g = 0, b = 0;
            for (int sy = 0; sy < ss; ++sy) {
                for (int sx = 0; sx < ss; ++sx) {
                    // Shifted by a whole period so fmod sees positive values.
                    const double px = x + (sx + 0.5) / ss + w, py = y + (sy + 0.5) / ss + h;
                    const double e = 0.25, depth = 1.3;
                    const double gx = (height(px + e, py) - height(px - e, py)) / (2 * e);
                    const double gy = (height(px, py + e) - height(px, py - e)) / (2 * e);
                    const double light = lightOn(-gx * depth, -gy * depth, 1.0) / flat;
                    const QRgb c = light >= 1.0 ? mixRgb(base, lit, (light - 1.0) * 2.5) : mixRgb(shade, base, light);
                    r += qRed(c);
                    g += qGreen(c);
                    b += qBlue(c);
                }
            }
            const double n = ss * ss;
            img.setPixel(x, y, qRgb(int(std::lround(r / n)), int(std::lround(g / n)), int(std::lround(b / n))));
        }
    }
    return img;
}

QImage grassTexture()
{
    const int w = 300, h = 299;
    QImage img = perPixel(w, h, [](double u, double v) {
        const double n = tileFbm(u, v, 6, 6, 4, 51);
        return mixRgb(qRgb(22, 62, 18), qRgb(48, 104, 30), 0.5 + n);
    });

    struct Blade {
        double x, y, length, lean, bend, width, depth;
        int hue;
    };
    Rng rng(20240601);
    std::vector<Blade> blades(5200);
    for (Blade &b : blades) {
        b.x = rng.range(0, w);
        b.y = rng.range(0, h);
        b.length = rng.range(12, 30);
        b.lean = rng.range(-0.45, 0.45);
        b.bend = rng.range(-0.5, 0.5);
        b.width = rng.range(1.6, 3.2);
        b.depth = rng.uniform();
        b.hue = rng.below(4);
    }
    // Deep blades first and darker, blades on top last and lighter.
    std::stable_sort(blades.begin(), blades.end(),
                     [](const Blade &a, const Blade &b) { return a.depth < b.depth; });

    static const QRgb tips[4] = {qRgb(120, 196, 70), qRgb(150, 206, 78), qRgb(96, 178, 60), qRgb(168, 214, 96)};
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    for (const Blade &b : blades) {
        const double dx = std::sin(b.lean) * b.length, dy = -std::cos(b.lean) * b.length;
        const double nx = std::cos(b.lean), ny = std::sin(b.lean); // across the blade
        const QPointF base(b.x, b.y), tip(b.x + dx + b.bend * b.length * nx * 0.5, b.y + dy);
        const QPointF mid(b.x + dx * 0.55 + b.bend * b.length * nx * 0.1, b.y + dy * 0.55);
        const double hw = b.width / 2;
        QPainterPath path(QPointF(base.x() - nx * hw, base.y() - ny * hw));
        path.quadTo(QPointF(mid.x() - nx * hw * 0.7, mid.y() - ny * hw * 0.7), tip);
        path.quadTo(QPointF(mid.x() + nx * hw * 0.7, mid.y() + ny * hw * 0.7),
                    QPointF(base.x() + nx * hw, base.y() + ny * hw));
        path.closeSubpath();

        const double shade = 0.35 + 0.65 * b.depth;
        QLinearGradient grad(base, tip);
        grad.setColorAt(0.0, QColor(mixRgb(qRgb(14, 44, 12), tips[b.hue], shade * 0.45)));
        grad.setColorAt(1.0, QColor(mixRgb(qRgb(24, 70, 20), tips[b.hue], shade)));
        p.setBrush(grad);
        // Draw the blade again one period away wherever it crosses an edge.
        const QRectF bounds = path.boundingRect();
        for (int oy = -1; oy <= 1; ++oy) {
            for (int ox = -1; ox <= 1; ++ox) {
                if (!bounds.translated(ox * w, oy * h).intersects(QRectF(0, 0, w, h)))
                    continue;
                p.save();
                p.translate(ox * w, oy * h);
                p.drawPath(path);
                p.restore();
            }
        }
    }
    p.end();
    return img;
}

} // namespace art
