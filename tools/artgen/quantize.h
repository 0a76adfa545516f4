#pragma once
#include <QImage>
#include <QList>

namespace art {

// A picture reduced to a palette, ready for a GIF or an 8 bpp icon.
// `image` is ARGB32 again, every opaque pixel one of `palette` and every
// other pixel fully transparent (0), so it doubles as the picture we expect
// to read back from the written file.
struct Reduced {
    QImage image;
    QList<QRgb> palette; // opaque colours only, darkest first
};

// Keeps the colours exactly when there are at most maxColours of them
// (sprites drawn from a few tones); otherwise median cut, refined by a few
// k-means rounds, then mapped with error diffusion when `dither` is set
// (textures, where the noise hides it and it stops gradients banding).
// Alpha must already be 0 or 255.
Reduced reduceColours(const QImage &image, int maxColours, bool dither);

} // namespace art
