// What a window repaints: the changed rectangles, merged where they touch, kept apart
// where they lie apart, and never more than a few.
#include "runtime/dirty_rects.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Copies the kept rectangles in the order DirtyRects iterates them, so the expectations below
// check order as well as content.
std::vector<QRect> rects(const rt::DirtyRects& dirty) { return {dirty.begin(), dirty.end()}; }

TEST(DirtyRectsTest, MergesWhatTouchesAndKeepsApartWhatDoesNot)
{
    // In "a merge that reaches a third", the third rectangle spans x 5 to 34 and touches both
    // others, so all three become one box from x 0 to 39.
    const struct {
        const char* what;
        std::vector<QRect> added;
        std::vector<QRect> kept;
    } cases[] = {
        {"nothing", {}, {}},
        {"an empty rectangle", {QRect(5, 5, 0, 10)}, {}},
        {"an egg's old and new place", {QRect(10, 10, 32, 32), QRect(10, 18, 32, 32)}, {QRect(10, 10, 32, 40)}},
        {"side by side", {QRect(0, 0, 10, 10), QRect(10, 0, 10, 10)}, {QRect(0, 0, 20, 10)}},
        {"a pixel apart", {QRect(0, 0, 10, 10), QRect(11, 0, 10, 10)}, {QRect(0, 0, 10, 10), QRect(11, 0, 10, 10)}},
        {"inside another", {QRect(0, 0, 50, 50), QRect(10, 10, 5, 5)}, {QRect(0, 0, 50, 50)}},
        {"a merge that reaches a third", {QRect(0, 0, 10, 10), QRect(30, 0, 10, 10), QRect(5, 0, 30, 4)},
         {QRect(0, 0, 40, 10)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rt::DirtyRects dirty;
        for (const QRect& r : c.added)
            dirty.add(r);
        EXPECT_EQ(rects(dirty), c.kept);
        // The expected bounds join only the non-empty rectangles added, so the "nothing" and "an
        // empty rectangle" cases expect a null QRect.
        QRect bounds;
        for (const QRect& r : c.added)
            if (!r.isEmpty())
                bounds |= r;
        EXPECT_EQ(dirty.bounds(), bounds);
    }
}

// However many changes come, every changed pixel stays covered, by few rectangles that
// do not touch each other.
TEST(DirtyRectsTest, ManyChangesStayCoveredByAFewApartRectangles)
{
    std::mt19937 random(3);
    // A fixed seed makes every round repeat the same 1 to 30 rectangles, each 1 to 40 pixels wide
    // and high, with corners from 0 to 299.
    for (int round = 0; round < 200; ++round) {
        rt::DirtyRects dirty;
        std::vector<QRect> added;
        for (int n = 1 + int(random() % 30); n > 0; --n) {
            const QRect r(int(random() % 300), int(random() % 300), 1 + int(random() % 40), 1 + int(random() % 40));
            added.push_back(r);
            dirty.add(r);
        }
        ASSERT_LE(dirty.size(), rt::DirtyRects::Capacity);
        for (const QRect& r : added) {
            bool covered = false;
            for (const QRect& d : dirty)
                covered = covered || d.contains(r);
            ASSERT_TRUE(covered) << "round " << round;
        }
        const auto kept = rects(dirty);
        // Growing one rectangle by a pixel on each side makes rectangles that merely touch count
        // as intersecting, so kept rectangles need at least a one-pixel gap.
        for (std::size_t i = 0; i < kept.size(); ++i)
            for (std::size_t j = i + 1; j < kept.size(); ++j)
                ASSERT_FALSE(kept[i].adjusted(-1, -1, 1, 1).intersects(kept[j])) << "round " << round;
        dirty.clear();
        EXPECT_TRUE(dirty.empty());
    }
}

} // namespace
