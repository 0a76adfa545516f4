#pragma once

// Relative luminance and contrast ratio as accessibility guidelines define them, for
// judging text and shapes against the pictures behind them.
#include <QColor>
#include <QRgb>

#include <algorithm>
#include <cmath>

namespace assets_testing {

// 0 for black to 1 for white, on linear light.
inline double luminance(QRgb c)
{
    const auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

// 1 for equal luminance up to 21 for black against white, whichever is lighter.
inline double contrast(double luminanceA, double luminanceB)
{
    return (std::max(luminanceA, luminanceB) + 0.05) / (std::min(luminanceA, luminanceB) + 0.05);
}

} // namespace assets_testing
