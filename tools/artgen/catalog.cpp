/*
 * Holds the fixed list of pictures the tool generates, each with its asset path, container, size,
 * transparency flag and drawing function, plus the optional extras one picture needs;
 * containerName turns a container into the short label used in reports.
 */
#include "catalog.h"

#include "pictures.h"

namespace art {

const std::vector<Picture> &catalog()
{
    using C = Container;
    // Built once on the first call and kept for the program's life; omitted trailing fields keep
    // their defaults, so only the basket, the title and the cursor set extras.
    static const std::vector<Picture> pictures = {
        {"menu/sky.gif", C::Gif, 399, 395, false, skyTexture},
        {"menu/starburst.ico", C::Icon, 32, 32, true, starburstIcon},
        {"eggs/grass.jpg", C::Jpeg, 300, 299, false, grassTexture},
        // The game lines the basket up with the eggs by its visible part,
        // which starts on row 7.
        {"eggs/basket.ico", C::Icon, 32, 32, true, basketIcon, 7},
        {"eggs/egg.ico", C::Icon, 32, 32, true, eggIcon},
        {"hats/wood.gif", C::Gif, 260, 192, false, woodTexture},
        {"hats/title.gif", C::Gif, 119, 43, true, titleText, 0, {}, kTitleShown},
        {"hats/hat.ico", C::Icon, 32, 32, true, hatIcon},
        {"hats/ball.gif", C::Gif, 16, 16, true, ballSprite},
        {"hats/hand.cur", C::Cursor, 32, 32, true, handCursor, 0, QPoint(5, 0)},
        {"slots/relief.gif", C::Gif, 288, 189, false, reliefTexture},
        {"slots/coins.ico", C::Icon, 32, 32, true, coinsIcon},
        {"slots/coins.gif", C::Gif, 32, 28, true, coinsSprite},
        {"slots/banknotes.gif", C::Gif, 32, 28, true, banknotesSprite},
    };
    return pictures;
}

const char *containerName(Container c)
{
    switch (c) {
    case Container::Gif:
        return "GIF";
    case Container::Jpeg:
        return "JPEG";
    case Container::Icon:
        return "ICO";
    case Container::Cursor:
        return "CUR";
    }
    // Reached only for a value outside the four enumerators.
    return "?";
}

} // namespace art
