#include "picture.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QtEndian>

namespace rt {

QPoint cursorHotSpot(const QByteArray& file)
{
    // ICONDIR: reserved, type (2 = cursor), count; the first ICONDIRENTRY follows at 6,
    // and for a cursor its "planes" and "bit count" fields hold the hot spot.
    if (file.size() < 6 + 16)
        return {};
    const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
    if (qFromLittleEndian<quint16>(bytes + 2) != 2)
        return {};
    return {qFromLittleEndian<quint16>(bytes + 6 + 4), qFromLittleEndian<quint16>(bytes + 6 + 6)};
}

Picture Picture::load(const char* resource)
{
    // Each picture is decoded once and shared by every control that shows it.
    static QHash<QString, Picture> cache;
    // Pixmaps must not outlive the application object.
    static const bool cleanup = (qAddPostRoutine([] { cache.clear(); }), true);
    Q_UNUSED(cleanup);
    const QString path = QString::fromUtf8(resource);
    if (const auto found = cache.constFind(path); found != cache.cend())
        return *found;

    Picture picture;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        picture.hotSpot_ = cursorHotSpot(bytes);
        QImage image = QImage::fromData(bytes, path.endsWith(QLatin1String(".cur")) ? "ico" : nullptr);
        picture.pixmap_ = QPixmap::fromImage(std::move(image));
    }
    if (picture.isNull())
        qWarning("picture %s could not be read", resource);
    cache.insert(path, picture);
    return picture;
}

} // namespace rt
