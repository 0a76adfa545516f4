#include "button.h"

#include "button_widget.h"
#include "fonts.h"
#include "form.h"
#include "form_window.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace rt {

ButtonWidget::ButtonWidget(Button* control, Rgb face, Picture picture, QWidget* parent)
    : QPushButton(parent)
    , control_(control)
    , face_(face.r, face.g, face.b)
    , picture_(std::move(picture))
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (control_)
            control_->click();
    });
}

void ButtonWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    const bool down = isDown();
    p.fillRect(r, face_);

    // Raised edge: light above and left, dark below and right; pressed, a flat dark frame.
    const auto hline = [&](int x, int y, int w, QColor c) { p.fillRect(QRect(x, y, w, 1), c); };
    const auto vline = [&](int x, int y, int h, QColor c) { p.fillRect(QRect(x, y, 1, h), c); };
    const QColor black(0, 0, 0), white(255, 255, 255), shadow(128, 128, 128), light(223, 223, 223);
    if (down) {
        hline(0, 0, r.width(), black); vline(0, 0, r.height(), black);
        hline(0, r.bottom(), r.width(), black); vline(r.right(), 0, r.height(), black);
        hline(1, 1, r.width() - 2, shadow); vline(1, 1, r.height() - 2, shadow);
    } else {
        const bool frame = hasFocus();
        const int o = frame ? 1 : 0;
        if (frame) {
            hline(0, 0, r.width(), black); vline(0, 0, r.height(), black);
            hline(0, r.bottom(), r.width(), black); vline(r.right(), 0, r.height(), black);
        }
        hline(o, o, r.width() - 2 * o - 1, white); vline(o, o, r.height() - 2 * o - 1, white);
        hline(o, r.bottom() - o, r.width() - 2 * o, black); vline(r.right() - o, o, r.height() - 2 * o, black);
        hline(o + 1, o + 1, r.width() - 2 * o - 3, light); vline(o + 1, o + 1, r.height() - 2 * o - 3, light);
        hline(o + 1, r.bottom() - o - 1, r.width() - 2 * o - 2, shadow);
        vline(r.right() - o - 1, o + 1, r.height() - 2 * o - 2, shadow);
    }

    const QPoint shift = down ? QPoint(1, 1) : QPoint(0, 0);
    if (!picture_.isNull()) {
        const QSize s = picture_.size();
        const QPoint at((r.width() - s.width()) / 2, (r.height() - s.height()) / 2);
        p.drawPixmap(at + shift, picture_.pixmap());
    }
    if (!text().isEmpty()) {
        const QRect textRect = r.translated(shift);
        const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
        p.setFont(font());
        if (isEnabled()) {
            p.setPen(Qt::black);
            p.drawText(textRect, flags, text());
        } else {
            // Greyed: an etched caption.
            p.setPen(Qt::white);
            p.drawText(textRect.translated(1, 1), flags, text());
            p.setPen(shadow);
            p.drawText(textRect, flags, text());
        }
        if (hasFocus()) {
            const QRect bounds = p.fontMetrics().boundingRect(textRect, flags, text()).adjusted(-2, -1, 2, 1);
            QPen dotted(Qt::black, 1, Qt::DotLine);
            p.setPen(dotted);
            p.setBrush(Qt::NoBrush);
            p.drawRect(bounds.intersected(r.adjusted(3, 3, -4, -4)));
        }
    } else if (hasFocus()) {
        QPen dotted(Qt::black, 1, Qt::DotLine);
        p.setPen(dotted);
        p.drawRect(r.adjusted(4, 4, -5, -5));
    }
}

Button::Button(Form& form, const char* name, TwipRect design, ButtonStyle style, bool visible)
    : Placed(form, name, design, visible)
    , style_(style)
    , picture_(style.picture ? Picture::load(style.picture) : Picture())
    , caption_(QString::fromUtf8(style.caption))
{
}

void Button::setCaption(const Text& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    if (widget_)
        widget_->setText(caption_);
}

void Button::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (widget_)
        widget_->setEnabled(enabled);
}

void Button::click()
{
    // Alt with a letter clicks from a timer a moment after the key, and the modal box
    // blocks only mouse and keys: a click still on its way must not reach a window that
    // waits for an answer.
    if (enabled_ && onClick_ && !form().asking())
        form().dispatch(onClick_);
}

QWidget* Button::widget() const { return widget_.data(); }

void Button::reset()
{
    caption_ = QString::fromUtf8(style_.caption);
    enabled_ = true;
    Placed::reset();
}

void Button::attach(FormWindow& window)
{
    auto* w = new ButtonWidget(this, style_.faceColor, picture_, &window);
    w->setObjectName(QString::fromUtf8(name()));
    w->setFont(makeFont(style_.font));
    // Its own arrow: an image's cursor set on the window must not carry over when the
    // pointer jumps straight from the image onto this control.
    w->setCursor(Qt::ArrowCursor);
    w->setText(caption_);
    if (style_.accessibleName)
        w->setAccessibleName(QString::fromUtf8(style_.accessibleName));
    w->setEnabled(enabled_);
    w->setGeometry(pixelRect());
    w->setVisible(visible());
    widget_ = w;
}

void Button::detach()
{
    if (widget_)
        widget_->release();
    widget_ = nullptr;
}

void Button::placeChanged(const QRect&)
{
    if (!widget_)
        return;
    widget_->setGeometry(pixelRect());
    widget_->setVisible(visible());
}

} // namespace rt
