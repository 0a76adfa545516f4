/*
 * Builds review images from pictures as read back from their files. contactSheet makes one
 * labelled cell per picture. Textures appear once; sprites appear on light and dark grounds at 1x
 * and 4x, listed window icons also at 16 x 16 on title-bar greys, and each sprite on every ground
 * kContexts gives it. flow packs the cells into rows no wider than 1400 px. zoomSheet reuses cell
 * and flow for enlarged sprites only.
 */
#include "sheet.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace art {
namespace {

const QColor kPaper(236, 236, 232), kLight(250, 250, 246), kDark(40, 40, 46);

// Pictures with transparency are shown on grounds; all others are shown once as they are.
bool isSprite(const Picture &p) { return p.transparent; }

// Returns an empty image when no item has that path.
QImage findImage(const std::vector<SheetItem> &items, const char *path)
{
    for (const SheetItem &item : items)
        if (std::strcmp(item.picture->path, path) == 0)
            return item.image;
    return {};
}

// Where the program shows each small picture, so it can be judged there.
struct Context {
    // Must equal a Picture path exactly; a sprite listed several times gets two views per entry.
    const char *sprite;
    const char *ground; // a texture, or null for a flat colour
    QColor flat;
};
const Context kContexts[] = {
    {"menu/starburst.ico", "menu/sky.gif", {}},
    {"eggs/basket.ico", "eggs/grass.jpg", {}},
    {"eggs/basket.ico", nullptr, QColor(128, 128, 255)}, // menu button face
    {"eggs/egg.ico", "eggs/grass.jpg", {}},
    {"hats/title.gif", "hats/wood.gif", {}},
    {"hats/hat.ico", "hats/wood.gif", {}},
    {"hats/hat.ico", nullptr, QColor(128, 128, 255)},
    {"hats/ball.gif", "hats/wood.gif", {}},
    {"hats/hand.cur", "hats/wood.gif", {}},
    {"slots/coins.ico", nullptr, QColor(128, 128, 255)},
    {"slots/coins.gif", "slots/relief.gif", {}},
    {"slots/banknotes.gif", "slots/relief.gif", {}},
};

// Window icons: title bars show them at 16 x 16, halved with smooth scaling,
// on light and dark bars.
const char *const kWindowIcons[] = {"menu/starburst.ico", "eggs/basket.ico", "hats/hat.ico", "slots/coins.ico"};
const QColor kLightBar(240, 240, 240), kDarkBar(48, 48, 48);

// Nearest-neighbour, so each source pixel becomes a sharp scale x scale square.
QImage scaled(const QImage &image, int scale)
{
    return image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Transparent pixels show the ground, which a texture brush tiles. E.g. a 32 x 32 sprite at scale
// 4 with margin 8 gives 144 x 144.
QImage onGround(const QImage &sprite, const QBrush &ground, int scale, int margin)
{
    const QImage big = scaled(sprite, scale);
    QImage out(big.width() + 2 * margin, big.height() + 2 * margin, QImage::Format_RGB32);
    QPainter p(&out);
    p.fillRect(out.rect(), ground);
    p.drawImage(margin, margin, big);
    return out;
}

// Parts sit in a row 8 px apart, 24 px below the label, with a width of at least 160. Two 40 px
// parts need 104 px, so the cell is 160 wide and 30 px taller than the tallest part.
QImage cell(const QString &label, const std::vector<QImage> &parts)
{
    int w = 0, h = 0;
    for (const QImage &part : parts) {
        w += part.width() + 8;
        h = std::max(h, part.height());
    }
    QImage out(std::max(w + 8, 160), h + 30, QImage::Format_RGB32);
    out.fill(kPaper);
    QPainter p(&out);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    p.setPen(Qt::black);
    p.drawText(8, 16, label);
    int x = 8;
    for (const QImage &part : parts) {
        p.drawImage(x, 24, part);
        x += part.width() + 8;
    }
    return out;
}

// Greedy rows: a cell goes on a new row only if the row already has one, so a cell wider than
// maxWidth still gets a row to itself. Each row is as tall as its tallest cell.
QImage flow(const std::vector<QImage> &cells, int maxWidth)
{
    struct Placed {
        int x, y;
    };
    std::vector<Placed> at;
    int x = 0, y = 0, rowH = 0, width = 0;
    for (const QImage &c : cells) {
        if (x > 0 && x + c.width() > maxWidth) {
            x = 0;
            y += rowH;
            rowH = 0;
        }
        at.push_back({x, y});
        x += c.width();
        width = std::max(width, x);
        rowH = std::max(rowH, c.height());
    }
    QImage out(width, y + rowH, QImage::Format_RGB32);
    out.fill(kPaper);
    QPainter p(&out);
    for (size_t i = 0; i < cells.size(); ++i)
        p.drawImage(at[i].x, at[i].y, cells[i]);
    return out;
}

QString labelFor(const Picture &p)
{
    // E.g. "menu/sky.gif  399x395".
    return QStringLiteral("%1  %2x%3").arg(QString::fromLatin1(p.path)).arg(p.width).arg(p.height);
}

} // namespace

QImage contactSheet(const std::vector<SheetItem> &items)
{
    std::vector<QImage> cells;
    for (const SheetItem &item : items) {
        const Picture &p = *item.picture;
        if (!isSprite(p)) {
            cells.push_back(cell(labelFor(p), {item.image}));
            continue;
        }
        // Each sprite is shown at 1x and 4x, on light and on dark.
        std::vector<QImage> parts = {onGround(item.image, kLight, 1, 4), onGround(item.image, kDark, 1, 4),
                                     onGround(item.image, kLight, 4, 8), onGround(item.image, kDark, 4, 8)};
        // Only the listed window icons also get halved previews on both bar colours.
        for (const char *icon : kWindowIcons) {
            if (std::strcmp(icon, p.path) != 0)
                continue;
            const QImage small = item.image.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            for (const QColor &bar : {kLightBar, kDarkBar}) {
                parts.push_back(onGround(small, bar, 1, 4));
                parts.push_back(onGround(small, bar, 4, 8));
            }
        }
        // On its ground, only what the program shows of it.
        const QImage shown = p.shownWidth ? item.image.copy(0, 0, p.shownWidth, p.height) : item.image;
        for (const Context &c : kContexts) {
            if (std::strcmp(c.sprite, p.path) != 0)
                continue;
            // Either the read-back texture of another item or a flat colour.
            const QBrush ground = c.ground ? QBrush(findImage(items, c.ground)) : QBrush(c.flat);
            parts.push_back(onGround(shown, ground, 1, 12));
            parts.push_back(onGround(shown, ground, 3, 12));
        }
        cells.push_back(cell(labelFor(p), parts));
    }
    return flow(cells, 1400);
}

// Textures are skipped; each sprite cell holds just the light and dark enlargements.
QImage zoomSheet(const std::vector<SheetItem> &items, int scale)
{
    std::vector<QImage> cells;
    for (const SheetItem &item : items)
        if (isSprite(*item.picture))
            cells.push_back(cell(labelFor(*item.picture), {onGround(item.image, kLight, scale, 4),
                                                            onGround(item.image, kDark, scale, 4)}));
    return flow(cells, 1400);
}

} // namespace art
