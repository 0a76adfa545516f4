#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <optional>

namespace art {

// One-picture .ico / .cur in the classic layout: a BITMAPINFOHEADER with
// the height doubled, a palette, the colour (XOR) bitmap and the 1 bpp
// transparency (AND) mask, rows bottom-up and padded to 4 bytes.
//
// `image` is ARGB32 with alpha 0 or 255; every opaque pixel must be in
// `palette`, which may hold at most 2^bitsPerPixel colours (bitsPerPixel
// 1, 4 or 8). Transparent pixels are stored as black under a set mask bit,
// which leaves the screen unchanged. With a hot spot the file is a cursor.
QByteArray iconFile(const QImage &image, QList<QRgb> palette, int bitsPerPixel,
                    std::optional<QPoint> hotSpot = std::nullopt);

} // namespace art
