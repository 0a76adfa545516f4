#pragma once

#include "control.h"

#include <QPointer>

#include <functional>
#include <optional>

class QWidget;

namespace rt {

class LabelWidget;

struct LabelStyle {
    const char* caption = "";
    Rgb foreColor{};
    std::optional<Rgb> backColor; // transparent when empty
    bool sunken = false;          // a sunken 3-D border
    Font font;
};

// A line of text, left-aligned at the top of its rectangle, never wrapped.
class Label : public Placed {
public:
    Label(Form& form, const char* name, TwipRect design, LabelStyle style, bool visible = true);

    const Text& caption() const { return caption_; }
    void setCaption(const Text& caption);
    Rgb foreColor() const { return foreColor_; }
    void setForeColor(Rgb color);
    const LabelStyle& style() const { return style_; }

    void onClick(std::function<void()> handler) { onClick_ = std::move(handler); }
    void click();

    // The on-screen widget while the window is loaded.
    QWidget* widget() const;
    // Where the widget sits: the label's place, widened if its text needs it.
    QRect widgetRect() const;

protected:
    void reset() override;
    void attach(FormWindow& window) override;
    void detach() override;
    void placeChanged(const QRect& before) override;

private:
    LabelStyle style_;
    Text caption_;
    Rgb foreColor_;
    std::function<void()> onClick_;
    QPointer<LabelWidget> widget_;
};

} // namespace rt
