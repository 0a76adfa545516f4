// The pointing hand shown over the hats. A two-colour cursor is pure pixel
// art, so it is kept as a drawing: '#' black, '.' white, ' ' clear.
#include "pictures.h"

#include <array>
#include <cstring>
#include <stdexcept>

namespace art {

QImage handCursor()
{
    // Fingertip on (5, 0): the cursor's hot spot, the left of the two
    // pixels that round the tip. The thumb points up and out to the left.
    static const std::array<const char *, 32> rows = {
        "     ##",
        "    #..#",
        "   #....#",
        "   #....#",
        "   #....#",
        "   #....#",
        "   #....#",
        "   #....###",
        "   #....#..###",
        "   #....#..#..###",
        " ###....#..#..#..#",
        "#..#....#..#..#..#",
        "#...#...#..#..#..#",
        " #...#...........#",
        " #...............#",
        "  #..............#",
        "  #..............#",
        "   #............#",
        "   #............#",
        "    #..........#",
        "    ############",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
    };
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(0);
    for (int y = 0; y < 32; ++y) {
        const char *row = rows[size_t(y)];
        for (int x = 0; x < int(std::strlen(row)); ++x) {
            switch (row[x]) {
            case '#':
                img.setPixel(x, y, qRgb(0, 0, 0));
                break;
            case '.':
                img.setPixel(x, y, qRgb(255, 255, 255));
                break;
            case ' ':
                break;
            default:
                throw std::logic_error("unknown pixel in the hand cursor drawing");
            }
        }
    }
    return img;
}

} // namespace art
