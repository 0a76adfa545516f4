// Shell game pictures: the hat, the ball hidden under it and the title.
#include "canvas.h"
#include "pictures.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace art {
namespace {

double ellipse(double dx, double dy, double rx, double ry) { return (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry); }

} // namespace

QImage hatIcon()
{
    // A felt bowler seen a little from above: the brim's top face round a
    // domed crown, the brim curling up at the sides so that its darker
    // underside shows there and along the front, and a dark ribbon round the
    // crown's foot.
    const QRgb outline = qRgb(34, 16, 6);
    const double cx = 16.0;
    auto felt = [](double t) {
        return ramp({qRgb(86, 46, 20), qRgb(118, 68, 32), qRgb(150, 94, 50), qRgb(178, 122, 72)}, t);
    };
    Canvas c(32, 32);

    // Brim: top face and underside, each an ellipse whose ends curl up.
    const double brimY = 24.0, brimRx = 15.2, brimRy = 4.6, thick = 1.8;
    auto inBrim = [&](double x, double y, double dy) {
        const double u = (x - cx) / brimRx;
        const double curl = 2.4 * u * u * u * u;
        return ellipse(x - cx, y + curl - brimY - dy, brimRx, brimRy) <= 1.0;
    };
    c.layer([&](double x, double y) { return inBrim(x, y, 0.0) || inBrim(x, y, thick); },
            [&](double x, double y) {
                if (!inBrim(x, y, 0.0))
                    return qRgb(62, 30, 12); // underside
                return felt(0.55 + 0.5 * lightOn(0.45 * (x - cx) / brimRx, -1.0, 0.6) - 0.25);
            },
            outline);

    // Crown: a dome on slightly tapered sides; its foot follows an ellipse
    // inside the brim's.
    const double top = 6.0, shoulder = 14.0, footY = 22.0, footRy = 2.6, rxFoot = 9.8, rxTop = 9.4;
    auto sideWidth = [&](double y) { return rxTop + (rxFoot - rxTop) * std::clamp((y - shoulder) / (footY - shoulder), 0.0, 1.0); };
    auto halfWidth = [&](double y) {
        if (y >= shoulder)
            return sideWidth(y);
        const double t = (shoulder - y) / (shoulder - top);
        return rxTop * std::pow(std::max(0.0, 1.0 - std::pow(t, 2.0)), 1.0 / 2.0);
    };
    auto foot = [&](double x) {
        const double u = std::clamp((x - cx) / rxFoot, -1.0, 1.0);
        return footY + footRy * std::sqrt(1.0 - u * u);
    };
    // The ribbon: almost black, its upper edge catching the light on the left.
    auto ribbon = [&](double x, double band) {
        const double u = (x - cx) / rxFoot;
        if (band > 2.4)
            return u < 0.3 ? qRgb(132, 88, 54) : qRgb(88, 54, 30);
        return u < -0.55 ? qRgb(54, 32, 18) : qRgb(28, 14, 6);
    };
    c.layer([&](double x, double y) { return y >= top && y <= foot(x) && std::abs(x - cx) <= halfWidth(y); },
            [&](double x, double y) {
                const double u = std::clamp((x - cx) / std::max(1.0, halfWidth(y)), -1.0, 1.0);
                const double v = y < shoulder ? -(shoulder - y) / (shoulder - top) : 0.0;
                const double nx = u * std::sqrt(std::max(0.0, 1.0 - v * v));
                const double nz = std::sqrt(std::max(0.0, 1.0 - nx * nx - v * v));
                const double band = foot(x) - y;
                if (band < 3.4) // the ribbon
                    return ribbon(x, band);
                // A soft shine where the felt mirrors the light.
                const double hx = nx + 0.42, hy = v + 0.55;
                if (hx * hx * 2.0 + hy * hy < 0.04)
                    return qRgb(226, 176, 122);
                return felt(0.05 + 1.05 * lightOn(nx, v, nz));
            },
            [&](double x, double y) {
                // The ribbon runs down to the brim with no outline between.
                const double band = foot(x) - y;
                return band < 1.5 && std::abs(x - cx) < rxFoot - 1.0 ? ribbon(x, band) : outline;
            });
    return c.image();
}

QImage ballSprite()
{
    const double cx = 8.0, cy = 8.0, r = 7.45; // no lone pixels at the four extremes
    Canvas c(16, 16);
    c.layer([&](double x, double y) { return std::hypot(x - cx, y - cy) <= r; },
            [&](double x, double y) {
                // Bands of tone round the highlight, which sits where the
                // ball mirrors the light at the top left; the shade deepens
                // towards the lower right, where a rim of light thrown back
                // from the table lifts it again.
                const double d = std::hypot(x - 5.4, y - 5.0);
                const double fromCentre = std::hypot(x - cx, y - cy) / r;
                if (fromCentre > 0.8 && (x - cx) + (y - cy) > 7.0)
                    return qRgb(40, 128, 44);
                static const double edges[] = {1.1, 2.6, 4.6, 6.8, 9.2};
                static const QRgb tones[] = {qRgb(240, 255, 228), qRgb(136, 226, 110), qRgb(70, 184, 58),
                                             qRgb(38, 142, 40), qRgb(22, 104, 30), qRgb(14, 70, 22)};
                size_t band = 0;
                while (band < std::size(edges) && d >= edges[band])
                    ++band;
                return tones[band];
            },
            qRgb(6, 40, 12));
    return c.image();
}

QImage titleText()
{
    // The word, its outline and its shadow all fit into the columns the
    // window shows.
    const int w = 119, h = 43, shown = kTitleShown;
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
