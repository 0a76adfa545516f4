#include "fonts.h"

#include <QFontDatabase>

#include <cmath>
#include <cstdio>

namespace rt {

namespace {

const char* const Faces[] = {":/fonts/VendrilySans-Regular.ttf", ":/fonts/VendrilySans-Bold.ttf"};

} // namespace

bool registerFonts()
{
    static const bool loaded = [] {
        bool all = true;
        for (const char* face : Faces) {
            if (QFontDatabase::addApplicationFont(QString::fromUtf8(face)) < 0) {
                std::fprintf(stderr, "Vendrily: the face %s could not be loaded; texts are drawn in another.\n", face);
                all = false;
            }
        }
        return all;
    }();
    return loaded;
}

QFont makeFont(Font font)
{
    QFont f(QStringLiteral("Vendrily Sans"));
    f.setPixelSize(static_cast<int>(std::lround(font.points * 96.0f / 72.0f)));
    f.setBold(font.bold);
    // The faces' own hinting, on every platform alike: crisp stems at these small sizes,
    // and the same shapes offscreen as on a desktop.
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

} // namespace rt
