#pragma once

#include "types.h"

#include <QtGlobal>

#include <functional>

class QPainter;

namespace rt {

class Form;
class FormWindow;

// A control of a window. It lives as long as its window object; its on-screen part
// exists only while the window is loaded, and every load starts it from its design values.
//
// A window's controls are listed back to front in the order they are made. The window
// paints its drawn controls (labels, images, lines, rectangles) in that order over its
// background; buttons are widgets of their own and lie above all of them.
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
    // Whether the window paints the control where `area` is (window pixels), and the
    // painting itself: only the part of the control that lies in `area`.
    virtual bool drawnIn(const QRect& /*area*/) const { return false; }
    virtual void paint(QPainter&, const QRect& /*area*/) const {}
    // Runs after the handlers of an event, when the control asked for it (measureLater):
    // measures what changed, such as a new caption's text.
    virtual void measure() {}
    // Right after its window is shown: makes ready what the first paint draws (the text
    // laid out, the picture decoded) at the screen's `ratio`, while the windowing
    // system maps the window.
    virtual void prepare(qreal /*ratio*/) {}
    // Starts decoding the pictures it shows as the window loads (Picture::decodeAhead).
    virtual void decodeAhead() const {}

    // The window's plumbing, for every kind of control (friendship is not inherited).
    void invalidate(const QRect& pixels) const;
    void measureLater() const;
    bool input(const std::function<void()>& handler) const;
    void dispatch(const std::function<void()>& handler) const;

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
    // The place in window pixels, kept with the twips so that painting need not round.
    const QRect& pixelRect() const { return pixels_; }
    // The pixels the control may draw on: its rectangle, unless it draws past it.
    virtual QRect paintRect() const { return pixelRect(); }

    // The handler of a click. A click, however it comes, goes through the window's
    // input gate, which a question of the window closes.
    void onClick(std::function<void()> handler) { onClick_ = std::move(handler); }
    bool clickable() const { return static_cast<bool>(onClick_); }
    virtual void click();
    // Drawn controls that the mouse can hit: the window hit-tests them for clicks and
    // cursors within their own rectangle, the topmost first.
    virtual bool takesMouse() const { return false; }

protected:
    Placed(Form& form, const char* name, TwipRect design, bool visible);
    void reset() override;
    // Called after the place or the visibility changed; `before` is the old paint
    // rectangle (empty if it was hidden). By default the window repaints both.
    virtual void placeChanged(const QRect& before);
    // The paint rectangle while visible, else empty.
    QRect shownRect() const { return visible_ ? paintRect() : QRect(); }
    bool drawnIn(const QRect& area) const override { return visible_ && paintRect().intersects(area); }

private:
    const TwipRect design_;
    const bool designVisible_;
    void place(const TwipRect& rect);

    TwipRect rect_;
    QRect pixels_;
    bool visible_;
    std::function<void()> onClick_;
};

} // namespace rt
