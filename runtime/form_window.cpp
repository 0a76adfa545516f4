#include "form_window.h"

#include "control.h"
#include "form.h"
#include "image.h"
#include "keys.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace rt {

FormWindow::FormWindow(Form& form, const Picture& icon, const Picture& background)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , form_(&form)
    , background_(background)
{
    setObjectName(QString::fromUtf8(form.name()));
    setWindowTitle(QString::fromUtf8(form.style().caption));
    if (!icon.isNull())
        setWindowIcon(QIcon(icon.pixmap()));
    setFixedSize(toPixels(form.style().width), toPixels(form.style().height));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void FormWindow::focusFirstControl()
{
    // Children were created in tab order; with none to take it the window keeps the
    // focus itself, so that key releases reach the form.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) && w->isEnabled()) {
            w->setFocus();
            return;
        }
    }
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
}

void FormWindow::placeOnScreen()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void FormWindow::paintEvent(QPaintEvent*)
{
    // The painter is clipped to the event's region already.
    QPainter p(this);
    if (!form_) {
        p.fillRect(rect(), Qt::white);
        return;
    }
    // The back colour shows only where no opaque background covers it: filling under a
    // window-sized picture would double the work of every repaint, each egg tick's too.
    const QPixmap& background = background_.pixmap();
    const bool covered = !background.isNull() && !background.hasAlphaChannel()
        && QRectF(QPointF(0, 0), background.deviceIndependentSize()).contains(QRectF(rect()));
    if (!covered) {
        const Rgb back = form_->style().backColor;
        p.fillRect(rect(), QColor(back.r, back.g, back.b));
    }
    if (!background.isNull())
        p.drawPixmap(0, 0, background);
    for (const Control* c : form_->controls())
        c->paint(p);
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    // The close box unloads the form; Form_Unload never cancels it.
    event->accept();
    if (form_)
        form_->Unload();
}

void FormWindow::keyReleaseEvent(QKeyEvent* event)
{
    // Holding a key down moves nothing until it is released.
    if (event->isAutoRepeat() || !form_)
        return;
    const int code = virtualKey(*event);
    const int shift = modifierBits(event->modifiers());
    if (code)
        form_->dispatch([&] { form_->Form_KeyUp(code, shift); });
}

Image* FormWindow::imageAt(QPoint pixel) const
{
    if (!form_)
        return nullptr;
    const auto& controls = form_->controls();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        auto* image = dynamic_cast<Image*>(*it);
        if (image && image->visible() && image->pixelRect().contains(pixel))
            return image;
    }
    return nullptr;
}

void FormWindow::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton ? imageAt(event->position().toPoint()) : nullptr;
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event)
{
    Image* pressed = pressed_;
    pressed_ = nullptr;
    if (event->button() == Qt::LeftButton && pressed && imageAt(event->position().toPoint()) == pressed)
        pressed->click();
}

void FormWindow::mouseMoveEvent(QMouseEvent* event) { updateCursor(event->position().toPoint()); }

void FormWindow::leaveEvent(QEvent*)
{
    cursorOwner_ = nullptr;
    unsetCursor();
}

void FormWindow::updateCursor(QPoint pixel)
{
    const Image* image = imageAt(pixel);
    const Image* owner = image && !image->cursor().isNull() ? image : nullptr;
    if (owner == cursorOwner_)
        return;
    cursorOwner_ = owner;
    if (owner)
        setCursor(owner->cursor().cursor());
    else
        unsetCursor();
}

} // namespace rt
