#pragma once
#include <QImage>
#include <functional>
#include <initializer_list>

namespace art {

// Pixel-art drawing surface. Shapes are tested at pixel centres
// (x + 0.5, y + 0.5) with no antialiasing, so outlines stay one pixel wide
// and the sprites survive a palette with a binary mask.
class Canvas {
public:
    using Inside = std::function<bool(double x, double y)>;
    using Paint = std::function<QRgb(double x, double y)>;

    Canvas(int width, int height);

    // Paints every pixel inside the shape; pixels on the shape's own border
    // (a 4-neighbour lies outside it) get `edge` instead, when given. Later
    // layers cover earlier ones, outlines included.
    void layer(const Inside &inside, const Paint &paint, const Paint &edge = {});
    void layer(const Inside &inside, const Paint &paint, QRgb edge);

    void set(int x, int y, QRgb c);
    QRgb at(int x, int y) const { return m_image.pixel(x, y); }
    const QImage &image() const { return m_image; }

private:
    QImage m_image;
};

// Shading with one light from the top left, slightly in front.
// Returns how much a surface with normal (nx, ny, nz) faces it, 0..1.
double lightOn(double nx, double ny, double nz);
// The same, signed: below 0 on the side turned away from the light, down
// to -1 facing straight away.
double facingLight(double nx, double ny, double nz);

QRgb mixRgb(QRgb a, QRgb b, double t);
// Picks one of a few hand-picked tones, dark to light, for t in [0, 1].
QRgb ramp(std::initializer_list<QRgb> tones, double t);
// Smooth version of ramp: interpolates between neighbouring tones.
QRgb gradient(std::initializer_list<QRgb> tones, double t);
// Opaque copy of a sprite placed on a larger transparent square.
QImage placed(const QImage &sprite, int width, int height, int dx, int dy);
// Binary alpha for containers with a single transparent colour.
QImage thresholdAlpha(const QImage &image);

} // namespace art
