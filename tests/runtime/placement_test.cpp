// Where a window's frame goes on a screen's free area: centred where it is asked, moved
// into the area, its top-left corner (the caption) kept in the area where it is larger.
#include "runtime/placement.h"

#include <gtest/gtest.h>

namespace {

TEST(PlacementTest, AFrameIsCentredThenMovedIntoTheArea)
{
    const QRect screen(0, 0, 1024, 768);
    const QRect small(0, 0, 320, 240);
    const QRect rightMonitor(1024, 0, 1024, 768);
    const QRect underAPanel(0, 30, 800, 570);
    const struct {
        const char* what;
        QSize frame;
        QRect area;
        QPoint centre;
        QPoint corner;
    } cases[] = {
        {"fits: centred", {349, 258}, screen, screen.center(), {337, 254}},
        {"on the right monitor", {349, 258}, rightMonitor, rightMonitor.center(), {1361, 254}},
        {"below a panel", {349, 258}, underAPanel, underAPanel.center(), {225, 185}},
        {"wider than the area: at its left", {349, 258}, {0, 0, 320, 480}, {159, 239}, {0, 110}},
        {"taller than the area: at its top", {263, 258}, small, small.center(), {28, 0}},
        {"larger both ways: at the top-left", {349, 258}, small, small.center(), {0, 0}},
        {"larger, below a panel", {900, 600}, underAPanel, underAPanel.center(), {0, 30}},
        {"centred past the right and bottom", {200, 100}, screen, {1000, 760}, {824, 668}},
        {"centred past the left and top", {200, 100}, screen, {10, 10}, {0, 0}},
        {"exactly as large as the area", {320, 240}, small, {500, 500}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QPoint corner = rt::framePosition(c.frame, c.area, c.centre);
        EXPECT_EQ(corner, c.corner);
    }
}

} // namespace
