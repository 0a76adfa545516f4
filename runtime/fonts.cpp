#include "fonts.h"

#include <QFontDatabase>

namespace rt {

void registerFonts()
{
    static const bool done = [] {
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/tahoma.ttf"));
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/tahomabd.ttf"));
        return true;
    }();
    Q_UNUSED(done);
}

QFont makeFont(Font font)
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(static_cast<int>(std::lround(font.points * 96.0f / 72.0f)));
    f.setBold(font.bold);
    f.setStyleStrategy(QFont::PreferDefault);
    return f;
}

} // namespace rt
