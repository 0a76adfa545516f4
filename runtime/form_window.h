#pragma once

#include "picture.h"
#include "repainter.h"

#include <QPainter>
#include <QWidget>

namespace rt {

class Form;
class Placed;

// The on-screen window of a loaded Form: a fixed client area that paints the
// background and the drawn controls back to front, hit-tests them for clicks and
// cursors, and turns the close box and key releases into the form's events.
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
    // Makes ready what the first paint draws (the background, the controls' texts and
    // pictures), right after the window is first shown.
    void prepare();
    // The topmost visible drawn control that takes the mouse and whose rectangle holds
    // `pixel`; null where there is none.
    Placed* controlAt(QPoint pixel) const;
    Repainter& repainter() { return repainter_; }

protected:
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

    Form* form_;
    const Picture background_;
    Repainter repainter_{*this};
    // One painter for every paint event, begun and ended each time, so that a repaint
    // does not make a new one.
    QPainter painter_;
    Placed* pressed_ = nullptr;
    const Placed* cursorOwner_ = nullptr;
};

} // namespace rt
