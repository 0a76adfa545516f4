#include "dirty_rects.h"

namespace rt {

namespace {

long long area(const QRect& r) { return static_cast<long long>(r.width()) * r.height(); }

// Rectangles that overlap or share an edge are repainted as one.
bool touch(const QRect& a, const QRect& b) { return a.adjusted(-1, -1, 1, 1).intersects(b); }

} // namespace

void DirtyRects::remove(int index)
{
    rects_[index] = rects_[count_ - 1];
    --count_;
}

void DirtyRects::add(QRect rect)
{
    if (rect.isEmpty())
        return;
    bounds_ |= rect;
    // Merging can make the rectangle touch others it did not touch before: go round
    // until it touches none.
    for (int i = 0; i < count_;) {
        if (rects_[i].contains(rect))
            return;
        if (touch(rects_[i], rect)) {
            rect |= rects_[i];
            remove(i);
            i = 0;
        } else {
            ++i;
        }
    }
    if (count_ == Capacity) {
        int best = 0;
        long long cheapest = -1;
        for (int i = 0; i < count_; ++i) {
            const long long growth = area(rects_[i] | rect) - area(rects_[i]) - area(rect);
            if (cheapest < 0 || growth < cheapest) {
                cheapest = growth;
                best = i;
            }
        }
        rect |= rects_[best];
        remove(best);
        add(rect); // the merged rectangle may touch others now
        return;
    }
    rects_[count_++] = rect;
}

} // namespace rt
