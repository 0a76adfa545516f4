#pragma once

#include "picture.h"
#include "repainter.h"
#include "touch_input.h"

#include <QPainter>
#include <QWidget>

namespace rt {

class Form;
class Placed;

// The on-screen window of a loaded Form: a fixed client area that paints the
// background and the drawn controls back to front, hit-tests them for clicks and
// cursors, and turns the close box, key releases and touch into the form's events.
class FormWindow : public QWidget {
    Q_OBJECT
public:
    FormWindow(Form& form, const Picture& icon, const Picture& background);
    // The form let go of this window; events that are still queued do nothing.
    void release();
    // The form while it holds this window, else null.
    Form* form() const { return form_; }
    void focusFirstControl();
    // Centres the window, before it is shown, on the screen that `beside` (another window
    // of the program, or null) lies on, else on the primary screen, within the screen's
    // available area (placeWindow). When that area changes later (a phone turned, the
    // screen made smaller), a window that no longer fits it whole is placed again.
    void placeOnScreen(const QWidget* beside);
    // A key released on the window: the form's Form_KeyUp, through its input gate.
    // Returns whether the handler ran.
    bool keyUp(int keyCode, int shift);
    // Makes ready what the first paint draws (the background, the controls' texts and
    // pictures), right after the window is first shown.
    void prepare();
    // The topmost visible drawn control that takes the mouse and whose rectangle holds
    // `pixel`; null where there is none.
    Placed* controlAt(QPoint pixel) const;
    Repainter& repainter() { return repainter_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The platform window's update requests reach the repainter (its frames on Wayland).
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Every control sets its own pen, brush and font: the palette's are not needed.
    void initPainter(QPainter*) const override {}
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Paints everything in `area` from the form's state: back colour, background,
    // then the drawn controls back to front.
    void paintArea(QPainter& painter, const QRect& area) const;
    // The window's backing store while painting on screen, else null (a grab).
    const QPaintDevice* screenTarget() const;
    void updateCursor(QPoint pixel);
    void keepOnScreen(const QScreen& screen);

    Form* form_;
    const Picture background_;
    Repainter repainter_{*this};
    // One painter for every paint event, begun and ended each time, so that a repaint
    // does not make a new one.
    QPainter painter_;
    Placed* pressed_ = nullptr;
    const Placed* cursorOwner_ = nullptr;
    TouchInput touch_{*this};
    QMetaObject::Connection screenChanges_;
    qreal scale_ = 1;
    bool framed_ = false;
};

} // namespace rt
