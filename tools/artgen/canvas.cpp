/*
 * Draws pixel art into an ARGB32 image that starts fully transparent. `layer` fills a shape given
 * as an inside-test, sampled at pixel centres, and paints its outline pixels with a separate edge
 * paint. The free helpers supply the colours: light from a surface normal, channel mixing, stepped
 * and smooth tone ramps. They also place a sprite on a larger transparent image and snap alpha to
 * fully opaque or fully clear.
 */
#include "canvas.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

Canvas::Canvas(int width, int height) : m_image(width, height, QImage::Format_ARGB32)
{
    m_image.fill(0);
}

void Canvas::set(int x, int y, QRgb c)
{
    // Coordinates outside the image are dropped silently rather than asserted.
    if (x >= 0 && y >= 0 && x < m_image.width() && y < m_image.height())
        m_image.setPixel(x, y, c);
}

void Canvas::layer(const Inside &inside, const Paint &paint, const Paint &edge)
{
    const int w = m_image.width(), h = m_image.height();
    // The whole mask is built before painting, so the border test sees the finished shape.
    std::vector<char> mask(size_t(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mask[size_t(y * w + x)] = inside(x + 0.5, y + 0.5);
    auto in = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && mask[size_t(y * w + x)];
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!in(x, y))
                continue;
            // A pixel with any of its four neighbours outside the shape is a border pixel,
            // including one at the image's own edge, since `in` is false beyond it.
            const bool border = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
            const double cx = x + 0.5, cy = y + 0.5;
            // An empty `edge` function falls back to `paint` for border pixels too.
            m_image.setPixel(x, y, border && edge ? edge(cx, cy) : paint(cx, cy));
        }
    }
}

void Canvas::layer(const Inside &inside, const Paint &paint, QRgb edge)
{
    layer(inside, paint, [edge](double, double) { return edge; });
}

double facingLight(double nx, double ny, double nz)
{
    static const double lx = -0.55, ly = -0.62, lz = 0.56;
    const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
    // A zero normal gives no light rather than a division by zero.
    if (len <= 0.0)
        return 0.0;
    return std::clamp((nx * lx + ny * ly + nz * lz) / len, -1.0, 1.0);
}

double lightOn(double nx, double ny, double nz) { return std::max(0.0, facingLight(nx, ny, nz)); }

QRgb mixRgb(QRgb a, QRgb b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    auto ch = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return qRgba(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)),
                 ch(qAlpha(a), qAlpha(b)));
}

QRgb ramp(std::initializer_list<QRgb> tones, double t)
{
    const int n = int(tones.size());
    // With three tones, t = 0.5 gives floor(1.5) = 1, the middle tone; t = 1 would index 3 and is
    // clamped to the last.
    const int i = std::clamp(int(std::floor(t * n)), 0, n - 1);
    return *(tones.begin() + i);
}

QRgb gradient(std::initializer_list<QRgb> tones, double t)
{
    const int n = int(tones.size());
    const double f = std::clamp(t, 0.0, 1.0) * (n - 1);
    // With three tones, t = 1 gives f = 2 and i = 1, mixing tones 1 and 2 at weight 1, so the last
    // tone. At least two tones are needed.
    const int i = std::min(int(std::floor(f)), n - 2);
    return mixRgb(*(tones.begin() + i), *(tones.begin() + i + 1), f - i);
}

QImage placed(const QImage &sprite, int width, int height, int dx, int dy)
{
    QImage out(width, height, QImage::Format_ARGB32);
    out.fill(0);
    QPainter p(&out);
    // Source mode copies the sprite's alpha unchanged instead of blending it over the transparent
    // background.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(dx, dy, sprite);
    return out;
}

QImage thresholdAlpha(const QImage &image)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = qAlpha(line[x]) >= 128 ? (line[x] | 0xFF000000u) : 0u;
    }
    return out;
}

} // namespace art
