#pragma once

#include "text.h"

#include <QColor>
#include <QRect>

#include <cstdint>

namespace rt {

// Positions and sizes are twips: 15 to a pixel at 100 % scale.
constexpr int TwipsPerPixel = 15;

// A control is drawn at the nearest whole pixel, halves away from zero. (As lroundf,
// without its call: in double, adding the half is exact for every float.)
inline int toPixels(float twips)
{
    const double pixels = twips / TwipsPerPixel;
    return static_cast<int>(pixels < 0 ? pixels - 0.5 : pixels + 0.5);
}

struct TwipRect {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;

    QRect pixels() const
    {
        const int x = toPixels(left);
        const int y = toPixels(top);
        return {x, y, toPixels(left + width) - x, toPixels(top + height) - y};
    }
};

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

inline QColor qcolor(Rgb c) { return QColor(c.r, c.g, c.b); }

// Message box buttons, icons and answers.
constexpr int YesNo = 4;
constexpr int QuestionIcon = 32;
constexpr int InformationIcon = 64;
constexpr int Yes = 6;
constexpr int No = 7;

struct Font {
    float points = 8.25f;
    bool bold = false;
};

} // namespace rt
