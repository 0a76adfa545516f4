// Every picture is compiled in, in its format and size, with transparency exactly where
// it belongs.
#include "runtime/picture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

// Both kinds forbid partly transparent pixels; they differ only in whether fully transparent
// pixels must exist.
enum class Alpha {
    Opaque, // every pixel covered
    Masked, // some pixels fully transparent, the rest fully opaque: nothing in between
};

struct AssetCase {
    const char* path;
    const char* format;
    int width;
    int height;
    Alpha alpha;
};

// Paths are Qt resource paths. Format is the name QImageReader reports, so the cursor is expected
// as "ico" because read() forces the icon reader for it.
const AssetCase assets[] = {
    {":/menu/sky.gif", "gif", 399, 395, Alpha::Opaque},
    {":/menu/starburst.ico", "ico", 32, 32, Alpha::Masked},
    {":/menu/preview_eggs.jpg", "jpeg", 265, 259, Alpha::Opaque},
    {":/menu/preview_hats.jpg", "jpeg", 201, 198, Alpha::Opaque},
    {":/menu/preview_slots.jpg", "jpeg", 200, 148, Alpha::Opaque},
    {":/eggs/grass.jpg", "jpeg", 300, 299, Alpha::Opaque},
    {":/eggs/basket.ico", "ico", 32, 32, Alpha::Masked},
    {":/eggs/egg.ico", "ico", 32, 32, Alpha::Masked},
    {":/hats/wood.gif", "gif", 260, 192, Alpha::Opaque},
    {":/hats/title.gif", "gif", 119, 43, Alpha::Masked},
    {":/hats/hat.ico", "ico", 32, 32, Alpha::Masked},
    {":/hats/ball.gif", "gif", 16, 16, Alpha::Masked},
    {":/hats/hand.cur", "ico", 32, 32, Alpha::Masked},
    {":/slots/relief.gif", "gif", 288, 189, Alpha::Opaque},
    {":/slots/coins.ico", "ico", 32, 32, Alpha::Masked},
    {":/slots/coins.gif", "gif", 32, 28, Alpha::Masked},
    {":/slots/banknotes.gif", "gif", 32, 28, Alpha::Masked},
};

// An unopenable resource yields an empty array, which read() turns into a null image, so a missing
// asset fails the isNull assertion rather than crashing.
QByteArray bytes(const char* path)
{
    QFile file(QString::fromUtf8(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every image is converted to ARGB32 so that qAlpha gives 255 for formats without transparency,
// such as JPEG, and the alpha tests work alike for all files. The format is written only when the
// reader accepts the data.
QImage read(const char* path, QByteArray* format = nullptr)
{
    QByteArray data = bytes(path);
    QBuffer buffer(&data);
    // A cursor file is an icon file with another type field: read it as one.
    QImageReader reader(&buffer, QByteArray(path).endsWith(".cur") ? "ico" : QByteArray());
    // An empty format argument above lets the reader detect the format from the content.
    if (!reader.canRead())
        return {};
    if (format)
        *format = reader.format();
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

struct AlphaCount {
    int clear = 0;
    int partial = 0;
    int solid = 0;
};

// Both row bounds are inclusive, and a negative lastRow means the image's last row;
// countAlpha(image, 0, 6) counts seven rows.
AlphaCount countAlpha(const QImage& image, int firstRow = 0, int lastRow = -1)
{
    AlphaCount n;
    if (lastRow < 0)
        lastRow = image.height() - 1;
    for (int y = firstRow; y <= lastRow; ++y)
        for (int x = 0; x < image.width(); ++x) {
            // An alpha of 0 is counted as clear, 255 as solid, and anything in between as partial.
            const int a = qAlpha(image.pixel(x, y));
            (a == 0 ? n.clear : a == 255 ? n.solid : n.partial)++;
        }
    return n;
}

TEST(AssetTest, EveryPictureIsCompiledInWithItsFormatSizeAndTransparency)
{
    for (const AssetCase& asset : assets) {
        SCOPED_TRACE(asset.path);
        QByteArray format;
        const QImage image = read(asset.path, &format);
        // ASSERT leaves the whole test at the first unreadable asset, so later entries go
        // unchecked until it is fixed.
        ASSERT_FALSE(image.isNull()) << "not compiled in, or unreadable";
        EXPECT_EQ(format, asset.format);
        EXPECT_EQ(image.size(), QSize(asset.width, asset.height));
        const AlphaCount alpha = countAlpha(image);
        EXPECT_EQ(alpha.partial, 0) << "no half-transparent fringe";
        // Opaque needs zero clear pixels. Masked needs at least one clear and one solid pixel.
        if (asset.alpha == Alpha::Opaque) {
            EXPECT_EQ(alpha.clear, 0);
        } else {
            EXPECT_GT(alpha.clear, 0) << "a mask with holes";
            EXPECT_GT(alpha.solid, 0) << "something to see";
        }
    }
}

// This reads the standard icon layout directly: a 6-byte header with the type at offset 2, a
// 16-byte directory entry whose bytes 18 to 20 give the image offset, and a 40-byte bitmap header
// at that offset.
TEST(AssetTest, IconsCarryA256ColourPaletteAndAMask)
{
    for (const char* path : {":/menu/starburst.ico", ":/eggs/basket.ico", ":/eggs/egg.ico", ":/hats/hat.ico",
                             ":/slots/coins.ico"}) {
        SCOPED_TRACE(path);
        const QByteArray file = bytes(path);
        // 62 bytes is the least that holds the header, one entry and one bitmap header.
        ASSERT_GE(file.size(), 6 + 16 + 40);
        EXPECT_EQ(file[2], 1) << "an icon file";
        // Little-endian: bytes 0x40, 0x00 give 64.
        const auto u16 = [&](int at) { return quint8(file[at]) | quint8(file[at + 1]) << 8; };
        const int dib = int(quint8(file[18]) | quint8(file[19]) << 8 | quint8(file[20]) << 16);
        EXPECT_EQ(u16(dib + 14), 8) << "8 bits per pixel, a palette of up to 256 colours";
        // For a 32-pixel-high icon the bitmap height is doubled, because the mask rows follow the
        // colour rows: 2 × 32 = 64.
        EXPECT_EQ(u16(dib + 8), 64) << "the height covers the colour bitmap and the mask";
    }
}

TEST(AssetTest, TheBasketsTopSevenRowsAreEmpty)
{
    const QImage basket = read(":/eggs/basket.ico");
    // Rows 0 to 6 inclusive are the seven top rows; row 7 alone must hold an opaque pixel.
    EXPECT_EQ(countAlpha(basket, 0, 6).solid, 0);
    EXPECT_GT(countAlpha(basket, 7, 7).solid, 0) << "the handle starts on the eighth row";
}

TEST(AssetTest, TheHandCursorIsTwoColoursWithItsHotSpotAtTheFingertip)
{
    const QByteArray file = bytes(":/hats/hand.cur");
    ASSERT_GE(file.size(), 22);
    // Type 2 at offset 2 marks a cursor, where an icon has 1.
    EXPECT_EQ(file[2], 2) << "a cursor file";
    EXPECT_EQ(rt::cursorHotSpot(file), QPoint(5, 0));
    EXPECT_EQ(rt::Picture::load(":/hats/hand.cur").hotSpot(), QPoint(5, 0));
    const QImage hand = read(":/hats/hand.cur");
    EXPECT_EQ(qAlpha(hand.pixel(5, 0)), 255) << "the hot spot is on the finger";
    for (int y = 0; y < hand.height(); ++y)
        for (int x = 0; x < hand.width(); ++x) {
            const QRgb p = hand.pixel(x, y);
            if (qAlpha(p) == 255) {
                // Masking off the alpha leaves the RGB value; each opaque pixel must be pure black
                // or pure white. The assertion stops at the first other pixel and reports its
                // coordinates.
                ASSERT_TRUE((p & 0xffffff) == 0 || (p & 0xffffff) == 0xffffff) << x << "," << y;
            }
        }
}

TEST(AssetTest, AHotSpotIsReadOnlyFromACursorFile)
{
    QByteArray icon = bytes(":/hats/hat.ico");
    EXPECT_EQ(rt::cursorHotSpot(icon), QPoint(0, 0));
    // The test expects (0, 0) both for an icon-typed file and for three bytes that carry the
    // cursor type but nothing more.
    EXPECT_EQ(rt::cursorHotSpot(QByteArray("\0\0\2", 3)), QPoint(0, 0)) << "too short to hold one";
}

} // namespace
