#pragma once

#include <QLabel>

namespace rt {

class Label;

// The on-screen side of a Label. It forwards a click (press and release inside) to its
// control while it has one.
class LabelWidget : public QLabel {
    Q_OBJECT
public:
    LabelWidget(Label* control, QWidget* parent);
    void release() { control_ = nullptr; }
    void setSunken(bool sunken);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Label* control_;
    bool sunken_ = false;
    bool pressed_ = false;
};

} // namespace rt
