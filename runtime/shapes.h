#pragma once

#include "control.h"

namespace rt {

// A 1-pixel solid line from (Left, Top) to (Left + Width, Top + Height).
class Line : public Placed {
public:
    Line(Form& form, const char* name, TwipRect design, Rgb color, bool visible = true);

    // The pixels the line draws: a horizontal or vertical line is one pixel thick
    // although its rectangle has no height or no width.
    QRect paintRect() const override;

protected:
    void paint(QPainter& painter, const QRect& area) const override;

private:
    const Rgb color_;
};

// A rectangle outline, 1 pixel wide, transparent inside.
class Shape : public Placed {
public:
    Shape(Form& form, const char* name, TwipRect design, Rgb color, bool visible = true);

protected:
    void paint(QPainter& painter, const QRect& area) const override;

private:
    const Rgb color_;
};

} // namespace rt
