#pragma once

#include "control.h"
#include "picture.h"

#include <QPixmap>

namespace rt {

struct ImageStyle {
    const char* picture = nullptr;
    bool stretch = false;        // otherwise drawn at natural size from the top-left corner
    const char* cursor = nullptr; // mouse cursor while the pointer is over the image
    // Set on images the player clicks: assistive technology then offers the image as a
    // button with this name.
    const char* accessibleName = nullptr;
};

// A picture drawn by its window; it clicks anywhere in its rectangle.
class Image : public Placed {
public:
    Image(Form& form, const char* name, TwipRect design, ImageStyle style, bool visible = true);

    const Picture& picture() const { return picture_; }
    void setPicture(const Picture& picture);
    const Picture& cursor() const { return cursor_; }
    const char* accessibleName() const { return style_.accessibleName; }
    bool takesMouse() const override { return true; }

protected:
    void reset() override;
    void paint(QPainter& painter, const QRect& area) const override;
    void prepare(qreal ratio) override;
    void decodeAhead() const override;

private:
    // The picture smoothed once to `size` at the screen's `ratio`, and kept while they
    // and the picture stay: a picture scaled as it is drawn comes out a little
    // different along the edge of each part that a repaint draws.
    const QPixmap& stretched(QSize size, qreal ratio) const;

    const ImageStyle style_;
    const Picture design_;
    Picture picture_;
    const Picture cursor_;
    mutable QPixmap stretched_;
    mutable Picture stretchedFrom_;
    mutable QSize stretchedSize_;
    mutable qreal stretchedRatio_ = 0;
};

} // namespace rt
