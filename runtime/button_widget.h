#pragma once

#include "picture.h"
#include "types.h"

#include <QPushButton>

namespace rt {

class Button;

// A push button in the graphical style: a flat face colour, a raised 3-D edge, the
// picture and the caption centred.
class ButtonWidget : public QPushButton {
    Q_OBJECT
public:
    ButtonWidget(Button* control, Rgb face, Picture picture, QWidget* parent);
    void release() { control_ = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Alt with the access letter clicks at once, within the key's own event, as a
    // mouse click does: not a moment later, when the button may have become another.
    bool event(QEvent* event) override;
    // Enter and the keypad's Enter, with no modifier, click the focused button, as
    // Space does; held down, they click once.
    void keyPressEvent(QKeyEvent* event) override;
    // A focused button takes every key release: Space's clicks it, and none reaches
    // the window's Form_KeyUp.
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    Button* control_;
    QColor face_;
    Picture picture_;
};

} // namespace rt
