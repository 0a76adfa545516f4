#include "button.h"

#include "button_widget.h"
#include "cancelled_touch.h"
#include "fonts.h"
#include "form.h"
#include "form_window.h"
#include "frame.h"

#include <QKeyEvent>
#include <QPainter>
#include <QShortcutEvent>

namespace rt {

ButtonWidget::ButtonWidget(Button* control, Rgb face, Picture picture, QWidget* parent)
    : QPushButton(parent)
    , control_(control)
    , face_(face.r, face.g, face.b)
    , picture_(std::move(picture))
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    // It paints every pixel of its face: the window need not paint what lies under it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(this, &QPushButton::clicked, this, [this] {
        if (control_)
            control_->click();
    });
    ignoreCancelledTouch(*this);
}

bool ButtonWidget::event(QEvent* e)
{
    if (e->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(e)->isAmbiguous()) {
        if (isEnabled()) {
            setFocus(Qt::ShortcutFocusReason);
            click();
        }
        return true;
    }
    return QPushButton::event(e);
}

void ButtonWidget::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!e->isAutoRepeat())
            click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

void ButtonWidget::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Space)
        QPushButton::keyReleaseEvent(e);
    e->accept();
}

void ButtonWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    const bool down = isDown();
    p.fillRect(r, face_);

    // Raised edge: light above and left, dark below and right; pressed, a flat dark frame.
    const QColor black(0, 0, 0), white(255, 255, 255), shadow(128, 128, 128), light(223, 223, 223);
    if (down) {
        paintFrame(p, r, black, black, r);
        paintFrame(p, r.adjusted(1, 1, -1, -1), shadow, face_, r);
    } else {
        // The focused button wears a black frame around its edge.
        const int o = hasFocus() ? 1 : 0;
        if (o)
            paintFrame(p, r, black, black, r);
        paintFrame(p, r.adjusted(o, o, -o, -o), white, black, r);
        paintFrame(p, r.adjusted(o + 1, o + 1, -o - 1, -o - 1), light, shadow, r);
    }

    const QPoint shift = down ? QPoint(1, 1) : QPoint(0, 0);
    if (!picture_.isNull()) {
        const QSize s = picture_.size();
        const QPoint at((r.width() - s.width()) / 2, (r.height() - s.height()) / 2);
        p.drawPixmap(at + shift, picture_.pixmap());
    }
    if (!text().isEmpty()) {
        registerFonts();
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
    if (!widget_)
        return;
    widget_->setEnabled(enabled);
    // Disabling the focused button of a window with no other control to take the focus
    // leaves the focus nowhere; enabled again, the button takes it back, so that Space
    // and Enter work on without a Tab first.
    QWidget* window = widget_->window();
    if (enabled && !window->focusWidget() && widget_->isVisibleTo(window))
        widget_->setFocus(Qt::OtherFocusReason);
}

void Button::click()
{
    if (enabled_)
        Placed::click();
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

void Button::prepare(qreal ratio) { picture_.prepare(ratio); }

void Button::decodeAhead() const { picture_.decodeAhead(); }

void Button::detach()
{
    if (widget_)
        widget_->release();
    widget_ = nullptr;
}

void Button::placeChanged(const QRect& before)
{
    // The window repaints where the button was, as for any control.
    Placed::placeChanged(before);
    if (!widget_)
        return;
    widget_->setGeometry(pixelRect());
    widget_->setVisible(visible());
}

} // namespace rt
