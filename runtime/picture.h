#pragma once

#include <QPixmap>
#include <QPoint>

class QCursor;
class QPainter;

namespace rt {

// A compiled-in picture. Copies share the pixels. It is decoded when it is first drawn
// or measured, so that the program starts by decoding only what the menu shows, not
// every game's pictures.
class Picture {
public:
    Picture() = default;
    // Names a resource such as ":/eggs/egg.ico"; a .cur also brings its hot spot.
    static Picture load(const char* resource);
    // Only the part of it within `size` from its top-left corner, all that is ever shown
    // of it (a window's background is cropped to its client area).
    static Picture load(const char* resource, QSize size);

    bool isNull() const { return pixmap().isNull(); }
    const QPixmap& pixmap() const;
    // The picture read anew when it is not decoded yet, and not kept: for a copy drawn at
    // another size, where the picture itself is not drawn.
    QImage image() const;
    // Draws `part` of the picture (its own pixels) with its top-left corner at `at`. On a
    // screen scaled by a whole factor it draws a copy enlarged pixel for pixel once and
    // kept: drawn to scale, the same pixels, but enlarging them at every repaint would
    // cost the painter several times the copy's plain blit.
    void draw(QPainter& painter, QPoint at, const QRect& part) const;
    // Decodes the picture, and enlarges it for a screen scaled by `ratio`, before it is
    // first drawn.
    void prepare(qreal ratio) const;
    // Starts decoding the picture beside the program's thread, where there is another,
    // so that it is ready when it is first wanted: a window's pictures are decoded while
    // the window is made and shown and its texts' fonts load.
    void decodeAhead() const;
    QSize size() const { return pixmap().size(); }
    QPoint hotSpot() const;
    // The picture as a mouse cursor, with its hot spot.
    QCursor cursor() const;

    // Whether both are copies of one picture; decodes neither.
    bool sameAs(const Picture& other) const { return decoded_ == other.decoded_; }

    friend bool operator==(const Picture& a, const Picture& b)
    {
        return a.decoded_ == b.decoded_ || (a.isNull() && b.isNull());
    }

    struct Decoded;

private:
    // The pixmap to draw at `ratio`: enlarged by a whole ratio of 2 or more, else natural.
    const QPixmap& scaledFor(qreal ratio) const;

    Decoded* decoded_ = nullptr; // shared by every copy, kept for the whole run
};

// The hot spot a .cur file stores in its first directory entry; (0, 0) for anything else.
QPoint cursorHotSpot(const QByteArray& file);

} // namespace rt
