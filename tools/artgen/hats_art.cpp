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
    // The window shows only the first 115 of the 119 columns (the picture
    // sits 80 px from the left of a 195 px window): the word, its outline
    // and its shadow all fit into those.
    const int w = 119, h = 43, shown = 115;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf"));
    if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty()) {
        font = QFont(QFontDatabase::applicationFontFamilies(id).first());
        font.setBold(true);
    }
    font.setPixelSize(100);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 6); // room for the outline between letters

    // One pixel of outline all round, and one more of shadow to the bottom
    // right: the letters get what is left.
    QPainterPath path;
    path.addText(0, 0, font, QString::fromUtf8("Klob\u00FAky"));
    const QRectF box = path.boundingRect();
    const double room = shown - 3, tall = h - 3;
    const double scale = std::min(room / box.width(), tall / box.height());
    const double ox = 1.0 + (room - box.width() * scale) / 2 - box.left() * scale;
    const double oy = 1.0 + (tall - box.height() * scale) / 2 - box.top() * scale;

    // A pixel belongs to a letter when the letter covers at least half of it
    // (8 x 8 samples): hard edges, no fringe.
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
    std::vector<char> mask(size_t(w * h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int n = 0;
            for (int sy = 0; sy < ss; ++sy) {
                const auto *line = reinterpret_cast<const QRgb *>(big.constScanLine(y * ss + sy));
                for (int sx = 0; sx < ss; ++sx)
                    n += qAlpha(line[x * ss + sx]) > 127;
            }
            mask[size_t(y * w + x)] = 2 * n >= ss * ss;
        }
    auto ink = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && mask[size_t(y * w + x)]; };
    auto nearInk = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (ink(x + dx, y + dy))
                    return true;
        return false;
    };

    // Orange in four bands, light at the top; edges facing the light at the
    // top left catch it.
    const QRgb outline = qRgb(74, 32, 6), shadow = qRgb(40, 16, 2), light = qRgb(255, 236, 160);
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (ink(x, y)) {
                const double top = oy + box.top() * scale, down = (y + 0.5 - top) / (box.height() * scale);
                QRgb fill = ramp({qRgb(226, 112, 10), qRgb(246, 146, 26), qRgb(255, 178, 50), qRgb(255, 210, 92)},
                                 1.0 - down);
                if (!ink(x - 1, y) || !ink(x, y - 1))
                    fill = light;
                img.setPixel(x, y, fill);
            } else if (nearInk(x, y)) {
                img.setPixel(x, y, outline);
            } else if (nearInk(x - 1, y - 1)) {
                img.setPixel(x, y, shadow);
            }
        }
    }
    return img;
}

} // namespace art
