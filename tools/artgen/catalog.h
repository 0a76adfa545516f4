#pragma once
#include <QImage>
#include <QPoint>
#include <vector>

namespace art {

enum class Container { Gif, Jpeg, Icon, Cursor };

// One file under assets/ and how it is drawn and stored.
struct Picture {
    const char *path; // relative to assets/
    Container container;
    int width, height;
    bool transparent;   // 1-bit mask or a single transparent colour
    QImage (*draw)();
    int emptyTopRows = 0; // rows the program relies on being clear
    QPoint hotSpot{};     // cursors only
    int shownWidth = 0;   // when the program shows only the first columns
};

const std::vector<Picture> &catalog();

const char *containerName(Container c);

} // namespace art
