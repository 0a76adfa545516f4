#include "fonts.h"

#include <QFontDatabase>
#include <QResource>

#include <cmath>
#include <cstdio>

namespace rt {

namespace {

const char* const Faces[] = {":/fonts/VendrilySans-Regular.ttf", ":/fonts/VendrilySans-Bold.ttf"};

// A compiled-in face registered from where it lies in the program, not from a copy: the
// faces are stored uncompressed.
int registerFace(const QString& path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char*>(resource.data()), static_cast<qsizetype>(resource.size())));
    return QFontDatabase::addApplicationFont(path);
}

} // namespace

bool registerFonts()
{
    static const bool loaded = [] {
        bool all = true;
        for (const char* face : Faces) {
            if (registerFace(QString::fromUtf8(face)) < 0) {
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
