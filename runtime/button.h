#pragma once

#include "control.h"
#include "picture.h"

#include <QPointer>

class QWidget;

namespace rt {

class ButtonWidget;

struct ButtonStyle {
    const char* caption = "";     // "&" marks the access key
    Rgb faceColor{192, 192, 192};
    const char* picture = nullptr; // centred on the face
    Font font;
    // What assistive technology calls a button without a caption.
    const char* accessibleName = nullptr;
};

// A push button. Clicked by the mouse, by Space while focused and by Alt with its
// access letter; a disabled button is greyed and takes no click.
class Button : public Placed {
public:
    Button(Form& form, const char* name, TwipRect design, ButtonStyle style, bool visible = true);

    const Text& caption() const { return caption_; }
    void setCaption(const Text& caption);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    const ButtonStyle& style() const { return style_; }

    // A disabled button takes no click.
    void click() override;

    QWidget* widget() const;

protected:
    void reset() override;
    void attach(FormWindow& window) override;
    void detach() override;
    void prepare(qreal ratio) override;
    void decodeAhead() const override;
    void placeChanged(const QRect& before) override;
    // A widget of its own, above everything the window draws.
    bool drawnIn(const QRect&) const override { return false; }

private:
    const ButtonStyle style_;
    const Picture picture_;
    Text caption_;
    bool enabled_ = true;
    QPointer<ButtonWidget> widget_;
};

} // namespace rt
