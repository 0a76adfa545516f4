#pragma once

#include <QRect>

#include <algorithm>

#include <array>

namespace rt {

// What changed in a window since it last painted: a few rectangles, kept apart while
// they lie apart, so that four eggs far from each other repaint four small areas rather
// than the box around all of them. Fixed in size, so noting a change allocates nothing.
class DirtyRects {
public:
    static constexpr int Capacity = 8;

    // Adds `rect`, merged with every rectangle it touches; when all places are taken,
    // with the one whose merge adds the least area.
    void add(QRect rect);
    void clear() { count_ = 0; bounds_ = QRect(); }

    bool empty() const { return count_ == 0; }
    int size() const { return count_; }
    const QRect* begin() const { return rects_.data(); }
    const QRect* end() const { return rects_.data() + count_; }
    // The smallest rectangle holding all of them.
    const QRect& bounds() const { return bounds_; }

private:
    void remove(int index);

    std::array<QRect, Capacity> rects_{};
    int count_ = 0;
    QRect bounds_;
};

} // namespace rt
