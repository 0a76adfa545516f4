#pragma once

#include "picture.h"

#include <QWidget>

namespace rt {

class Form;
class Image;

// The on-screen window of a loaded Form: a fixed client area that paints the
// background and the drawn controls back to front, hit-tests the images for clicks
// and cursors, and turns the close box and key releases into the form's events.
class FormWindow : public QWidget {
    Q_OBJECT
public:
    FormWindow(Form& form, const Picture& icon, const Picture& background);
    // The form let go of this window; events that are still queued do nothing.
    void release() { form_ = nullptr; }
    // The form while it holds this window, else null.
    Form* form() const { return form_; }
    void focusFirstControl();
    void placeOnScreen();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Image* imageAt(QPoint pixel) const;
    void updateCursor(QPoint pixel);

    Form* form_;
    Picture background_;
    Image* pressed_ = nullptr;
    const Image* cursorOwner_ = nullptr;
};

} // namespace rt
