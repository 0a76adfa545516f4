#pragma once
#include "catalog.h"

#include <QImage>
#include <vector>

namespace art {

struct SheetItem {
    const Picture *picture;
    QImage image; // as read back from the file
};

// Every picture at its own size; small ones also enlarged 4x (nearest
// neighbour) on a light and a dark ground, and on the background the
// program shows them on.
QImage contactSheet(const std::vector<SheetItem> &items);

// Only the small pictures, enlarged `scale` times on a light and a dark
// ground, for judging single pixels.
QImage zoomSheet(const std::vector<SheetItem> &items, int scale);

} // namespace art
