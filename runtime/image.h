#pragma once

#include "control.h"
#include "picture.h"

#include <functional>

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
    bool stretch() const { return style_.stretch; }
    const Picture& cursor() const { return cursor_; }
    const char* accessibleName() const { return style_.accessibleName; }

    void onClick(std::function<void()> handler) { onClick_ = std::move(handler); }
    bool clickable() const { return static_cast<bool>(onClick_); }
    void click();

protected:
    void reset() override;
    void paint(QPainter& painter) const override;

private:
    ImageStyle style_;
    Picture design_;
    Picture picture_;
    Picture cursor_;
    std::function<void()> onClick_;
};

} // namespace rt
