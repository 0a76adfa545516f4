#include "picture.h"

#include "decode_beside.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QResource>
#include <QtEndian>

#include <future>
#include <map>
#include <tuple>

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

namespace {

// A picture as read from its file: its pixels and its hot spot.
struct Read {
    QImage image;
    QPoint hotSpot;
};

} // namespace

struct Picture::Decoded {
    QString path;
    QSize within; // kept of it, from the top-left corner; all of it when invalid
    bool done = false;
    QPixmap pixmap;
    QPoint hotSpot;
    QPixmap enlarged; // by `enlargedBy`, for screens scaled by a whole factor
    int enlargedBy = 1;
    std::future<Read> ahead; // being decoded beside the program's thread, until wanted

    void decode();
};

namespace {

// Each picture is decoded once and shared by every control that shows it; a cropped
// one, by its path and size, is a picture of its own.
using Key = std::tuple<QString, int, int>;

std::map<Key, Picture::Decoded>& cache()
{
    static std::map<Key, Picture::Decoded> pictures;
    return pictures;
}

// Pixmaps must not outlive the application object, nor a decoding under way beside it:
// when it goes, they are let go (and waited for), and a later application object decodes
// them anew.
bool forgetting = false;

void forgetPixmaps();

void forgetWithTheApplication()
{
    if (!forgetting) {
        qAddPostRoutine(forgetPixmaps);
        forgetting = true;
    }
}

void forgetPixmaps()
{
    for (auto& [path, decoded] : cache()) {
        decoded.pixmap = QPixmap();
        decoded.enlarged = QPixmap();
        decoded.enlargedBy = 1;
        decoded.done = false;
        decoded.ahead = {}; // waits for a decoding still under way
    }
    forgetting = false;
}

// Reads the picture at `path`, only the part `within` from its top-left corner when
// that is valid, and its hot spot. It is read where it lies in the program when stored
// uncompressed, else from a copy.
Read read(const QString& path, QSize within)
{
    const QResource resource(path);
    QByteArray bytes = resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression
        ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), static_cast<qsizetype>(resource.size()))
        : QByteArray();
    if (bytes.isEmpty()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        bytes = file.readAll();
    }
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, path.endsWith(QLatin1String(".cur")) ? "ico" : QByteArray());
    if (within.isValid())
        if (const QSize size = reader.size(); size.isValid())
            reader.setClipRect(QRect(QPoint(0, 0), size.boundedTo(within)));
    return {reader.read(), cursorHotSpot(bytes)};
}

} // namespace

void Picture::Decoded::decode()
{
    forgetWithTheApplication();
    done = true;
    Read result = ahead.valid() ? ahead.get() : read(path, within);
    hotSpot = result.hotSpot;
    pixmap = QPixmap::fromImage(std::move(result.image));
    if (pixmap.isNull())
        qWarning("picture %s could not be read", qPrintable(path));
}

QImage Picture::image() const
{
    if (!decoded_)
        return {};
    if (decoded_->done)
        return decoded_->pixmap.toImage();
    if (decoded_->ahead.valid())
        return decoded_->ahead.get().image;
    return read(decoded_->path, decoded_->within).image;
}

void Picture::decodeAhead() const
{
    if (!decoded_ || decoded_->done || decoded_->ahead.valid())
        return;
    forgetWithTheApplication();
    decoded_->ahead = std::async(decodingBeside(), read, decoded_->path, decoded_->within);
}

Picture Picture::load(const char* resource) { return load(resource, QSize()); }

Picture Picture::load(const char* resource, QSize size)
{
    const QString path = QString::fromUtf8(resource);
    Picture picture;
    picture.decoded_ = &cache().try_emplace(Key{path, size.width(), size.height()}, Decoded{path, size}).first->second;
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

void Picture::prepare(qreal ratio) const { scaledFor(ratio); }

QCursor Picture::cursor() const { return QCursor(pixmap(), hotSpot().x(), hotSpot().y()); }

QPoint Picture::hotSpot() const
{
    if (decoded_ && !decoded_->done)
        decoded_->decode();
    return decoded_ ? decoded_->hotSpot : QPoint();
}

} // namespace rt
