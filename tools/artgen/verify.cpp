/*
 * Reads an icon, cursor, GIF or JPEG file back and lists the ways it departs from the picture it
 * was meant to hold. For icons and cursors, checkIconHeader first parses the directory and bitmap
 * header by hand. Then QImageReader decodes the file, and one pass over the pixels counts clear,
 * half-clear and mismatched pixels and sums the JPEG error. The counts become messages at the end.
 */
#include "verify.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <cstdlib>

namespace art {
namespace {

// The name QImageReader::format() should report for each container; icons and cursors share the
// ico reader.
const char *readerFormat(Container c)
{
    switch (c) {
    case Container::Gif:
        return "gif";
    case Container::Jpeg:
        return "jpeg";
    case Container::Icon:
    case Container::Cursor:
        return "ico";
    }
    return "";
}

// Little-endian reads at a byte offset with no bounds check, so the caller must know that at+2 or
// at+4 lies inside the array.
quint16 le16(const QByteArray &b, int at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 le32(const QByteArray &b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }

// Header fields Qt does not report: directory type, depth, hot spot.
void checkIconHeader(const Picture &p, const QByteArray &bytes, QStringList &problems)
{
    // The smallest possible file is a 6-byte directory header, one 16-byte entry and a 40-byte
    // BITMAPINFOHEADER; every fixed offset read below lies inside that.
    if (bytes.size() < 6 + 16 + 40) {
        problems << QStringLiteral("file too short for an icon");
        return;
    }
    const bool cursor = p.container == Container::Cursor;
    // Reserved word 0, type 2 for a cursor and 1 for an icon, and exactly one image.
    if (le16(bytes, 0) != 0 || le16(bytes, 2) != (cursor ? 2 : 1) || le16(bytes, 4) != 1)
        problems << QStringLiteral("directory header is not a single %1").arg(cursor ? "cursor" : "icon");
    // The entry's image offset sits 12 bytes into the first entry.
    const int offset = int(le32(bytes, 6 + 12));
    // A bitmap header starts with its own size, 40.
    if (offset + 40 > bytes.size() || le32(bytes, offset) != 40) {
        problems << QStringLiteral("no BITMAPINFOHEADER where the directory points");
        return;
    }
    const int bits = le16(bytes, offset + 14);
    if (bits != (cursor ? 1 : 8))
        problems << QStringLiteral("%1 bits per pixel, wanted %2").arg(bits).arg(cursor ? 1 : 8);
    if (int(le32(bytes, offset + 8)) != 2 * p.height)
        problems << QStringLiteral("bitmap height is not doubled for the mask");
    // Rows are padded to 32 bits. For a 32-pixel-wide cursor at 1 bit, both strides are 4 bytes;
    // at 8 bits the colour stride is 32 and the mask stride stays 4.
    const int xorStride = (p.width * bits + 31) / 32 * 4, andStride = (p.width + 31) / 32 * 4;
    // Header, then a palette of 2^bits colours, then the colour rows and mask rows. A 32x32 cursor
    // needs offset + 40 + 8 + 8*32 = offset + 304.
    const qint64 size = offset + 40 + 4 * (1 << bits) + qint64(xorStride + andStride) * p.height;
    if (bytes.size() != size || le32(bytes, 6 + 8) != quint32(size - offset))
        problems << QStringLiteral("%1 bytes, the header accounts for %2").arg(bytes.size()).arg(size);
    if (cursor) {
        // In a cursor entry, the two words an icon uses for planes and bit count hold the hot
        // spot.
        const QPoint hot(le16(bytes, 6 + 4), le16(bytes, 6 + 6));
        if (hot != p.hotSpot)
            problems << QStringLiteral("hot spot (%1,%2), wanted (%3,%4)")
                            .arg(hot.x()).arg(hot.y()).arg(p.hotSpot.x()).arg(p.hotSpot.y());
    }
}

} // namespace

QStringList verifyFile(const Picture &p, const QString &file, const QImage &expected, QImage *decoded)
{
    QStringList problems;
    QFile f(file);
    // Without the bytes, no other check can run, so this is the only message.
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot open %1").arg(file)};
    const QByteArray bytes = f.readAll();

    if (p.container == Container::Icon || p.container == Container::Cursor)
        checkIconHeader(p, bytes, problems);

    // Format guessed from the contents as the program does for everything
    // but cursors, which Qt only takes when told they are icons.
    QImageReader reader(file, p.container == Container::Cursor ? QByteArray("ico") : QByteArray());
    // Reader formats are guessed from content, except for cursors.
    if (reader.format() != readerFormat(p.container))
        problems << QStringLiteral("Qt sees format \"%1\"").arg(QString::fromLatin1(reader.format()));
    QImage image = reader.read();
    if (image.isNull()) {
        problems << QStringLiteral("Qt cannot read it: %1").arg(reader.errorString());
        return problems;
    }
    // A wrong size is reported but reading goes on; the pixel pass below then depends only on the
    // expected image's size.
    if (image.size() != QSize(p.width, p.height))
        problems << QStringLiteral("size %1x%2").arg(image.width()).arg(image.height());
    if (p.transparent != image.hasAlphaChannel())
        problems << QString::fromLatin1(p.transparent ? "read back without alpha" : "read back with alpha");
    // ARGB32 gives every container the same pixel layout, so qAlpha is meaningful even for opaque
    // reads.
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (decoded)
        *decoded = image;
    if (image.size() != expected.size())
        return problems;

    int transparent = 0, partial = 0, wrong = 0;
    double error = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb got = image.pixel(x, y), want = expected.pixel(x, y);
            const int a = qAlpha(got);
            transparent += a == 0;
            partial += a != 0 && a != 255;
            // Setting y to the height ends both loops, so the counters then cover only the pixels
            // scanned before this one.
            if (p.shownWidth && x >= p.shownWidth && a != 0) {
                problems << QStringLiteral("column %1 is drawn but never shown").arg(x);
                y = image.height(); // one report is enough
                break;
            }
            if (y < p.emptyTopRows && a != 0) {
                problems << QStringLiteral("row %1 is not empty").arg(y);
                y = p.emptyTopRows; // one report is enough
                break;
            }
            // JPEG is lossy, so it only accumulates the per-channel distance. Every other
            // container must match alpha exactly, and RGB where the pixel is not fully clear; the
            // colour under a clear pixel is ignored.
            if (p.container == Container::Jpeg) {
                error += std::abs(qRed(got) - qRed(want)) + std::abs(qGreen(got) - qGreen(want)) +
                         std::abs(qBlue(got) - qBlue(want));
            } else if (a != qAlpha(want) || (a != 0 && (got & 0xFFFFFFu) != (want & 0xFFFFFFu))) {
                ++wrong;
            }
        }
    }
    // The hot spot must be on the drawing, not beside it.
    if (p.container == Container::Cursor && qAlpha(image.pixel(p.hotSpot)) == 0)
        problems << QStringLiteral("hot spot on a clear pixel");
    if (partial)
        problems << QStringLiteral("%1 half-transparent pixels").arg(partial);
    // A transparent picture needs both clear and solid pixels.
    if (p.transparent && (transparent == 0 || transparent == p.width * p.height))
        problems << QStringLiteral("mask is all %1").arg(transparent ? "clear" : "solid");
    if (!p.transparent && transparent)
        problems << QStringLiteral("%1 transparent pixels in an opaque picture").arg(transparent);
    if (wrong)
        problems << QStringLiteral("%1 pixels differ from what was written").arg(wrong);
    if (p.container == Container::Jpeg) {
        // Mean distance per channel. For example, a 200x148 JPEG with a summed error of 266,400
        // averages 3.0 and passes.
        const double mean = error / (3.0 * p.width * p.height);
        if (mean > 6.0)
            problems << QStringLiteral("JPEG drifts %1 levels on average").arg(mean, 0, 'f', 1);
    }
    return problems;
}

} // namespace art
