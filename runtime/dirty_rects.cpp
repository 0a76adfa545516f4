#include "dirty_rects.h"

namespace rt {

namespace {

// Plain edges, compared inline: this runs for every control a tick moves.
struct Edges {
    int left, top, right, bottom; // inclusive
    explicit Edges(const QRect& r)
        : left(r.left())
        , top(r.top())
        , right(r.right())
        , bottom(r.bottom())
    {
    }
    bool contains(const Edges& o) const
    {
        return o.left >= left && o.right <= right && o.top >= top && o.bottom <= bottom;
    }
    // Rectangles that overlap or share an edge are repainted as one.
    bool touches(const Edges& o) const
    {
        return o.left <= right + 1 && left <= o.right + 1 && o.top <= bottom + 1 && top <= o.bottom + 1;
    }
    void unite(const Edges& o)
    {
        left = std::min(left, o.left);
        top = std::min(top, o.top);
        right = std::max(right, o.right);
        bottom = std::max(bottom, o.bottom);
    }
    long long area() const { return static_cast<long long>(right - left + 1) * (bottom - top + 1); }
    QRect rect() const { return QRect(QPoint(left, top), QPoint(right, bottom)); }
};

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
    Edges edges(rect);
    for (int i = 0; i < count_; ++i)
        if (Edges(rects_[i]).contains(edges))
            return;
    // Merging can make the rectangle touch others it did not touch before: go round
    // until it touches none.
    for (int i = 0; i < count_;) {
        const Edges other(rects_[i]);
        if (other.touches(edges)) {
            edges.unite(other);
            remove(i);
            i = 0;
        } else {
            ++i;
        }
    }
    if (count_ == Capacity) {
        // Full: merged with the one whose merge adds the least area.
        int best = 0;
        long long cheapest = -1;
        for (int i = 0; i < count_; ++i) {
            Edges merged(rects_[i]);
            merged.unite(edges);
            const long long growth = merged.area() - Edges(rects_[i]).area() - edges.area();
            if (cheapest < 0 || growth < cheapest) {
                cheapest = growth;
                best = i;
            }
        }
        edges.unite(Edges(rects_[best]));
        remove(best);
        add(edges.rect()); // the merged rectangle may touch others now
        return;
    }
    rects_[count_++] = edges.rect();
}

} // namespace rt
