#include "label.h"

#include "form.h"
#include "form_window.h"
#include "fonts.h"
#include "label_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace rt {

namespace {

QColor qcolor(Rgb c) { return QColor(c.r, c.g, c.b); }

} // namespace

LabelWidget::LabelWidget(Label* control, QWidget* parent)
    : QLabel(parent)
    , control_(control)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
    setFocusPolicy(Qt::NoFocus);
}

void LabelWidget::setSunken(bool sunken)
{
    sunken_ = sunken;
    // The classic client edge is two pixels deep on every side.
    setContentsMargins(sunken ? 2 : 0, sunken ? 2 : 0, sunken ? 2 : 0, sunken ? 2 : 0);
}

void LabelWidget::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!sunken_)
        return;
    QPainter p(this);
    const QRect r = rect();
    const auto edge = [&](int inset, QColor topLeft, QColor bottomRight) {
        const QRect e = r.adjusted(inset, inset, -inset, -inset);
        p.fillRect(QRect(e.left(), e.top(), e.width(), 1), topLeft);
        p.fillRect(QRect(e.left(), e.top(), 1, e.height()), topLeft);
        p.fillRect(QRect(e.left(), e.bottom(), e.width(), 1), bottomRight);
        p.fillRect(QRect(e.right(), e.top(), 1, e.height()), bottomRight);
    };
    edge(0, QColor(128, 128, 128), QColor(255, 255, 255));
    edge(1, QColor(64, 64, 64), QColor(212, 208, 200));
}

void LabelWidget::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void LabelWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click && control_)
        control_->click();
}

Label::Label(Form& form, const char* name, TwipRect design, LabelStyle style, bool visible)
    : Placed(form, name, design, visible)
    , style_(style)
    , caption_(QString::fromUtf8(style.caption))
    , foreColor_(style.foreColor)
{
}

void Label::setCaption(const Text& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    if (widget_) {
        widget_->setText(caption_);
        widget_->setGeometry(widgetRect());
    }
}

QRect Label::widgetRect() const
{
    // A transparent label without a border may let its text run a few pixels past its
    // right edge rather than cut a letter: the bundled face is a little wider than the
    // one the layout was measured with.
    QRect r = pixelRect();
    if (widget_ && !style_.backColor && !style_.sunken)
        r.setWidth(std::max(r.width(), widget_->fontMetrics().horizontalAdvance(caption_) + 1));
    return r;
}

void Label::setForeColor(Rgb color)
{
    foreColor_ = color;
    if (widget_) {
        QPalette palette = widget_->palette();
        palette.setColor(QPalette::WindowText, qcolor(color));
        widget_->setPalette(palette);
    }
}

void Label::click()
{
    if (onClick_)
        form().dispatch(onClick_);
}

QWidget* Label::widget() const { return widget_.data(); }

void Label::reset()
{
    caption_ = QString::fromUtf8(style_.caption);
    foreColor_ = style_.foreColor;
    Placed::reset();
}

void Label::attach(FormWindow& window)
{
    auto* w = new LabelWidget(this, &window);
    w->setObjectName(QString::fromUtf8(name()));
    w->setFont(makeFont(style_.font));
    // Its own arrow: an image's cursor set on the window must not carry over when the
    // pointer jumps straight from the image onto this control.
    w->setCursor(Qt::ArrowCursor);
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, qcolor(foreColor_));
    if (style_.backColor) {
        palette.setColor(QPalette::Window, qcolor(*style_.backColor));
        w->setAutoFillBackground(true);
    }
    w->setPalette(palette);
    w->setSunken(style_.sunken);
    w->setText(caption_);
    widget_ = w;
    w->setGeometry(widgetRect());
    w->setVisible(visible());
}

void Label::detach()
{
    if (widget_)
        widget_->release();
    widget_ = nullptr;
}

void Label::placeChanged(const QRect&)
{
    if (!widget_)
        return;
    widget_->setGeometry(widgetRect());
    widget_->setVisible(visible());
}

} // namespace rt
