#pragma once

#include "types.h"

#include <QtGlobal>

class QPainter;

namespace rt {

class Form;
class FormWindow;

// A control of a window. It lives as long as its window object; its on-screen part
// exists only while the window is loaded, and every load starts it from its design values.
class Control {
public:
    Control(Form& form, const char* name);
    virtual ~Control() = default;
    Q_DISABLE_COPY_MOVE(Control)

    const char* name() const { return name_; }
    Form& form() const { return form_; }

protected:
    friend class Form;
    friend class FormWindow;

    virtual void reset() = 0;
    virtual void attach(FormWindow&) {}
    virtual void detach() {}
    // Controls drawn by the window itself paint here, back to front.
    virtual void paint(QPainter&) const {}

private:
    Form& form_;
    const char* name_;
};

// A control with a place: Left, Top, Width and Height in twips, and Visible.
class Placed : public Control {
public:
    float left() const { return rect_.left; }
    float top() const { return rect_.top; }
    float width() const { return rect_.width; }
    float height() const { return rect_.height; }
    bool visible() const { return visible_; }
    void setLeft(float twips);
    void setTop(float twips);
    void setVisible(bool visible);
    QRect pixelRect() const { return rect_.pixels(); }

protected:
    Placed(Form& form, const char* name, TwipRect design, bool visible);
    void reset() override;
    // Called after the place or the visibility changed; `before` is the old pixel rectangle.
    // By default the window repaints both rectangles.
    virtual void placeChanged(const QRect& before);

private:
    TwipRect design_;
    bool designVisible_;
    TwipRect rect_;
    bool visible_;
};

} // namespace rt
