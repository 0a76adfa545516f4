#include "picture.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QPainter>
#include <QtEndian>

#include <map>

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

struct Picture::Decoded {
    QString path;
    bool done = false;
    QPixmap pixmap;
    QPoint hotSpot;
    QPixmap enlarged; // by `enlargedBy`, for screens scaled by a whole factor
    int enlargedBy = 1;

    void decode();
};

namespace {

// Each picture is decoded once and shared by every control that shows it.
std::map<QString, Picture::Decoded>& cache()
{
    static std::map<QString, Picture::Decoded> pictures;
    return pictures;
}

// Pixmaps must not outlive the application object: when it goes, they are let go, and
// a later application object decodes them anew.
bool forgetting = false;

void forgetPixmaps()
{
    for (auto& [path, decoded] : cache()) {
        decoded.pixmap = QPixmap();
        decoded.enlarged = QPixmap();
        decoded.enlargedBy = 1;
        decoded.done = false;
    }
    forgetting = false;
}

} // namespace

void Picture::Decoded::decode()
{
    if (!forgetting) {
        qAddPostRoutine(forgetPixmaps);
        forgetting = true;
    }
    done = true;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        hotSpot = cursorHotSpot(bytes);
        QImage image = QImage::fromData(bytes, path.endsWith(QLatin1String(".cur")) ? "ico" : nullptr);
        pixmap = QPixmap::fromImage(std::move(image));
    }
    if (pixmap.isNull())
        qWarning("picture %s could not be read", qPrintable(path));
}

Picture Picture::load(const char* resource)
{
    const QString path = QString::fromUtf8(resource);
    Picture picture;
    picture.decoded_ = &cache().try_emplace(path, Decoded{path}).first->second;
    return picture;
}

const QPixmap& Picture::pixmap() const
{
    static const QPixmap none;
    if (!decoded_)
        return none;
    if (!decoded_->done)
        decoded_->decode();
    return decoded_->pixmap;
}

const QPixmap& Picture::scaledFor(qreal ratio) const
{
    const QPixmap& natural = pixmap();
    const int by = static_cast<int>(ratio);
    if (by < 2 || by != ratio || natural.isNull())
        return natural;
    if (decoded_->enlargedBy != by) {
        decoded_->enlarged = natural.scaled(natural.size() * by, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        decoded_->enlarged.setDevicePixelRatio(by);
        decoded_->enlargedBy = by;
    }
    return decoded_->enlarged;
}

void Picture::draw(QPainter& painter, QPoint at, const QRect& part) const
{
    const QPixmap& pixmap = scaledFor(painter.device()->devicePixelRatio());
    const qreal by = pixmap.devicePixelRatio();
    if (by == 1)
        painter.drawPixmap(at, pixmap, part);
    else
        painter.drawPixmap(QRectF(at, part.size()), pixmap,
                           QRectF(part.x() * by, part.y() * by, part.width() * by, part.height() * by));
}

QCursor Picture::cursor() const { return QCursor(pixmap(), hotSpot().x(), hotSpot().y()); }

QPoint Picture::hotSpot() const
{
    if (decoded_ && !decoded_->done)
        decoded_->decode();
    return decoded_ ? decoded_->hotSpot : QPoint();
}

} // namespace rt
