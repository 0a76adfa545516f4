#pragma once

#include <QCursor>
#include <QPixmap>
#include <QPoint>

namespace rt {

// A compiled-in picture. Copies share the pixels.
class Picture {
public:
    Picture() = default;
    // Loads a resource such as ":/eggs/egg.ico"; a .cur also brings its hot spot.
    static Picture load(const char* resource);

    bool isNull() const { return pixmap_.isNull(); }
    const QPixmap& pixmap() const { return pixmap_; }
    QSize size() const { return pixmap_.size(); }
    QPoint hotSpot() const { return hotSpot_; }
    QCursor cursor() const { return QCursor(pixmap_, hotSpot_.x(), hotSpot_.y()); }

    friend bool operator==(const Picture& a, const Picture& b) { return a.pixmap_.cacheKey() == b.pixmap_.cacheKey(); }

private:
    QPixmap pixmap_;
    QPoint hotSpot_;
};

// The hot spot a .cur file stores in its first directory entry; (0, 0) for anything else.
QPoint cursorHotSpot(const QByteArray& file);

} // namespace rt
