// Shell game pictures: the hat, the ball hidden under it and the title.
#include "canvas.h"
#include "pictures.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace art {
namespace {

double ellipse(double dx, double dy, double rx, double ry) { return (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry); }

} // namespace

QImage hatIcon()
{
    // A bowler seen a little from above: an elliptic brim, and a dome that
    // stands on it with a dark ribbon round its foot.
    const QRgb outline = qRgb(36, 18, 6);
    const double cx = 15.5;
    auto brown = [](double t) {
        return gradient({qRgb(66, 32, 12), qRgb(104, 56, 22), qRgb(146, 84, 38), qRgb(184, 120, 62),
                         qRgb(222, 164, 104)},
                        t);
    };
    Canvas c(32, 32);

    // Brim: the top face, and its thickness showing along the near edge.
    const double brimY = 24.0, brimRx = 15.4, brimRy = 5.2;
    c.layer([&](double x, double y) {
                return ellipse(x - cx, y - brimY, brimRx, brimRy) <= 1.0 ||
                       ellipse(x - cx, y - brimY - 1.5, brimRx, brimRy) <= 1.0;
            },
            [&](double x, double y) {
                if (ellipse(x - cx, y - brimY, brimRx - 0.5, brimRy - 0.5) > 1.0 && y > brimY)
                    return brown(0.05); // the edge, facing down and away
                const double u = (x - cx) / brimRx, v = (y - brimY) / brimRy;
                return brown(0.25 + 0.55 * lightOn(0.35 * u, -1.0 + 0.3 * v, 0.5) - 0.2 * u);
            },
            outline);

    // Crown: a rounded dome on short straight sides; its foot follows the
    // brim's ellipse.
    const double rx = 10.4, top = 6.0, shoulder = 16.0, footY = 21.6, footRy = 2.6;
    auto halfWidth = [&](double y) {
        if (y >= shoulder)
            return rx;
        const double t = (shoulder - y) / (shoulder - top);
        return rx * std::pow(std::max(0.0, 1.0 - std::pow(t, 2.4)), 1.0 / 2.4);
    };
    auto foot = [&](double x) {
        const double u = std::clamp((x - cx) / rx, -1.0, 1.0);
        return footY + footRy * std::sqrt(1.0 - u * u);
    };
    c.layer([&](double x, double y) { return y >= top && y <= foot(x) && std::abs(x - cx) <= halfWidth(y); },
            [&](double x, double y) {
                const double u = std::clamp((x - cx) / std::max(1.0, halfWidth(y)), -1.0, 1.0);
                const double v = y < shoulder ? -(shoulder - y) / (shoulder - top) : 0.0;
                const double nx = u * std::sqrt(std::max(0.0, 1.0 - v * v));
                const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - v * v));
                const double lit = lightOn(nx, v, nz);
                if (y > foot(x) - 3.0) // ribbon
                    return gradient({qRgb(30, 18, 8), qRgb(56, 34, 18), qRgb(86, 56, 30)}, lit * 1.1);
                return brown(0.05 + 0.95 * lit);
            },
            outline);
    return c.image();
}

QImage ballSprite()
{
    const double cx = 8.0, cy = 8.0, r = 7.45; // no lone pixels at the four extremes
    Canvas c(16, 16);
    c.layer([&](double x, double y) { return std::hypot(x - cx, y - cy) <= r; },
            [&](double x, double y) {
                const double nx = (x - cx) / r, ny = (y - cy) / r;
                const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - ny * ny));
                const double diffuse = lightOn(nx, ny, nz);
                // Highlight: the spot where the surface mirrors the light.
                const double hx = nx + 0.38, hy = ny + 0.42;
                if (hx * hx + hy * hy < 0.035)
                    return qRgb(244, 255, 236);
                if (hx * hx + hy * hy < 0.09)
                    return qRgb(168, 240, 132);
                return ramp({qRgb(14, 78, 20), qRgb(24, 112, 28), qRgb(38, 148, 36), qRgb(64, 184, 50),
                             qRgb(104, 214, 78)},
                            0.1 + diffuse);
            },
            qRgb(8, 44, 12));
    return c.image();
}

QImage titleText()
{
    const int w = 119, h = 43;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf"));
    if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty()) {
        font = QFont(QFontDatabase::applicationFontFamilies(id).first());
        font.setBold(true);
    }
    font.setPixelSize(100);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 5); // room for the outline between letters

    // The outline and the shadow take 2 px round the letters; the word is
    // scaled to fill what is left.
    QPainterPath path;
    path.addText(0, 0, font, QString::fromUtf8("Klob\u00FAky"));
    const QRectF box = path.boundingRect();
    const double margin = 2.4;
    const double scale = std::min((w - 2 * margin - 1) / box.width(), (h - 2 * margin - 1) / box.height());
    const double ox = (w - 1 - box.width() * scale) / 2 - box.left() * scale;
    const double oy = (h - 1 - box.height() * scale) / 2 - box.top() * scale;

    // Coverage of each pixel, from an 8x8 supersampled rendering.
    const int ss = 8;
    QImage big(w * ss, h * ss, QImage::Format_ARGB32_Premultiplied);
    big.fill(0);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.translate(ox * ss, oy * ss);
        p.scale(scale * ss, scale * ss);
        p.fillPath(path, Qt::black);
    }
    std::vector<double> cover(size_t(w * h), 0.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int n = 0;
            for (int sy = 0; sy < ss; ++sy) {
                const auto *line = reinterpret_cast<const QRgb *>(big.constScanLine(y * ss + sy));
                for (int sx = 0; sx < ss; ++sx)
                    n += qAlpha(line[x * ss + sx]) > 127;
            }
            cover[size_t(y * w + x)] = double(n) / (ss * ss);
        }
    auto cov = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? 0.0 : cover[size_t(y * w + x)]; };
    auto ink = [&](int x, int y) { return cov(x, y) > 0.12; };

    const QRgb outline = qRgb(72, 34, 8), shadow = qRgb(46, 20, 4);
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double c = cov(x, y);
            if (ink(x, y)) {
                // Orange, lighter at the top of the letters, with a bevel:
                // edges facing the light brighter, the others deeper.
                QRgb fill = mixRgb(qRgb(255, 206, 84), qRgb(236, 110, 14), double(y - 6) / (h - 14));
                if (!ink(x - 1, y) || !ink(x, y - 1) || !ink(x - 1, y - 1))
                    fill = mixRgb(fill, qRgb(255, 240, 180), 0.45);
                else if (!ink(x + 1, y) || !ink(x, y + 1) || !ink(x + 1, y + 1))
                    fill = mixRgb(fill, qRgb(176, 64, 0), 0.4);
                // Partly covered pixels sink into the outline instead of
                // fading out, so the edge stays hard.
                img.setPixel(x, y, mixRgb(outline, fill, std::min(1.0, (c - 0.12) / 0.5)));
                continue;
            }
            bool near = false, below = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    near = near || ink(x + dx, y + dy);
                    below = below || ink(x - 1 + dx, y - 1 + dy) || ink(x - 2 + dx, y - 2 + dy);
                }
            if (near)
                img.setPixel(x, y, outline);
            else if (below)
                img.setPixel(x, y, shadow); // thicker on the far side of the light
        }
    }
    return img;
}

} // namespace art
