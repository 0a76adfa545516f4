/*
 * Writes one picture as an ICO or CUR byte stream: it checks the depth, size and palette, packs
 * each pixel into a bottom-up colour bitmap and a 1-bit mask, then emits the directory, its single
 * entry, the bitmap header, a palette padded to the full depth and both bitmaps. put16 and put32
 * write little-endian fields.
 */
#include "icofile.h"

#include <QtEndian>
#include <stdexcept>

namespace art {
namespace {

void put16(QByteArray &out, int v)
{
    const quint16 le = qToLittleEndian(quint16(v));
    out.append(reinterpret_cast<const char *>(&le), 2);
}

void put32(QByteArray &out, qint64 v)
{
    const quint32 le = qToLittleEndian(quint32(v));
    out.append(reinterpret_cast<const char *>(&le), 4);
}

// Row bytes rounded up to a multiple of four: width 32 gives 4 at 1 bpp and 32 at 8 bpp.
int stride(int width, int bits) { return (width * bits + 31) / 32 * 4; }

} // namespace

QByteArray iconFile(const QImage &source, QList<QRgb> palette, int bitsPerPixel, std::optional<QPoint> hotSpot)
{
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8)
        throw std::invalid_argument("icons are written with 1, 4 or 8 bits per pixel");
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    if (w < 1 || h < 1 || w > 256 || h > 256)
        throw std::invalid_argument("icon size out of range");
    const int slots = 1 << bitsPerPixel;

    // Masked pixels need a black entry to point at.
    for (QRgb &c : palette)
        c |= 0xFF000000u;
    // Alpha is forced opaque so that pixel lookups match; an added black counts against the slot
    // limit.
    if (!palette.contains(qRgb(0, 0, 0)))
        palette.append(qRgb(0, 0, 0));
    if (palette.size() > slots)
        throw std::invalid_argument("too many colours for the icon's depth");
    const qsizetype black = palette.indexOf(qRgb(0, 0, 0));

    const int xorStride = stride(w, bitsPerPixel), andStride = stride(w, 1);
    QByteArray xorBits(qsizetype(xorStride) * h, '\0'), andBits(qsizetype(andStride) * h, '\0');
    for (int y = 0; y < h; ++y) {
        const int row = h - 1 - y; // bottom-up
        for (int x = 0; x < w; ++x) {
            const QRgb c = image.pixel(x, y);
            qsizetype index = black;
            if (qAlpha(c) == 0) {
                // Mask bits go most significant first: x = 10 sets 0x20 in byte 1 of the row.
                andBits[row * andStride + x / 8] = char(uchar(andBits[row * andStride + x / 8]) | (0x80 >> (x % 8)));
            } else {
                if (qAlpha(c) != 255)
                    throw std::invalid_argument("icon pixels must be opaque or fully transparent");
                index = palette.indexOf(c | 0xFF000000u);
                if (index < 0)
                    throw std::invalid_argument("icon pixel colour missing from the palette");
            }
            const int bit = x * bitsPerPixel;
            // At 4 bpp, x = 2 lands in the high nibble of byte 1 (shift 4) and x = 3 in its low
            // nibble (shift 0).
            const int shift = 8 - bitsPerPixel - bit % 8;
            char &byte = xorBits[row * xorStride + bit / 8];
            byte = char(uchar(byte) | (index << shift));
        }
    }

    const qint64 paletteBytes = 4 * slots;
    // For 32 x 32 at 8 bpp this is 40 + 1024 + 1024 + 128 = 2216 bytes.
    const qint64 imageBytes = 40 + paletteBytes + xorBits.size() + andBits.size();
    QByteArray out;
    // ICONDIR
    put16(out, 0);
    put16(out, hotSpot ? 2 : 1);
    put16(out, 1);
    // ICONDIRENTRY; a cursor keeps its hot spot where an icon has planes
    // and bit count.
    out.append(char(w == 256 ? 0 : w));
    out.append(char(h == 256 ? 0 : h));
    out.append(char(bitsPerPixel >= 8 ? 0 : slots));
    out.append('\0');
    put16(out, hotSpot ? hotSpot->x() : 1);
    put16(out, hotSpot ? hotSpot->y() : bitsPerPixel);
    put32(out, imageBytes);
    // Image data starts after the 6-byte directory and the 16-byte entry.
    put32(out, 6 + 16);
    // BITMAPINFOHEADER: the height counts both bitmaps.
    put32(out, 40);
    put32(out, w);
    put32(out, 2 * h);
    put16(out, 1);
    put16(out, bitsPerPixel);
    put32(out, 0); // BI_RGB
    put32(out, xorBits.size() + andBits.size());
    put32(out, 0);
    put32(out, 0);
    put32(out, 0); // every palette slot is present
    put32(out, 0);
    for (int i = 0; i < slots; ++i) {
        // Unused slots are written as zero, so the palette fills exactly paletteBytes.
        const QRgb c = i < palette.size() ? palette[i] : 0u;
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append('\0');
    }
    out.append(xorBits);
    out.append(andBits);
    return out;
}

} // namespace art
