#pragma once

#include <QImage>

#include <algorithm>

namespace testing_support {

// The pixels that differ between two pictures, over the part both hold.
inline int differingPixels(const QImage& a, const QImage& b)
{
    const int width = std::min(a.width(), b.width()), height = std::min(a.height(), b.height());
    int n = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

} // namespace testing_support
