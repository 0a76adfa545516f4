#include "form_window.h"

#include "control.h"
#include "form.h"
#include "image.h"
#include "keys.h"
#include "placement.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTouchEvent>
#include <QWindow>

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
    setAttribute(Qt::WA_AcceptTouchEvents);
    setMouseTracking(true);
}

void FormWindow::release()
{
    form_ = nullptr;
    touch_.reset();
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

void FormWindow::placeOnScreen(const QWidget* beside)
{
    QScreen* screen = screenOf(beside);
    if (!screen)
        return;
    scale_ = placeWindow(*this, *screen, frameAround(beside), screen->availableGeometry().center());
    disconnect(screenChanges_);
    screenChanges_
        = connect(screen, &QScreen::availableGeometryChanged, this, [this, screen] { keepOnScreen(*screen); });
}

void FormWindow::keepOnScreen(const QScreen& screen)
{
    // A scaled window may have room for its own size now.
    if (scale_ == 1 && screen.availableGeometry().contains(frameRect(*this)))
        return;
    scale_ = placeWindow(*this, screen, frameAround(this), screen.availableGeometry().center());
}

void FormWindow::prepare()
{
    if (!form_)
        return;
    const qreal ratio = devicePixelRatio();
    // The texts first: their fonts load while the pictures are still decoded beside.
    for (Control* c : form_->controls())
        c->prepare(ratio);
    background_.prepare(ratio);
}

const QPaintDevice* FormWindow::screenTarget() const
{
    // Qt paints a window into its backing store through a redirection; grab() and
    // render() redirect it into a picture of their own.
    QBackingStore* store = backingStore();
    QPaintDevice* target = redirected(nullptr);
    return store && target == store->paintDevice() ? target : nullptr;
}

void FormWindow::paintEvent(QPaintEvent* event)
{
    // The painter is clipped to the event's region already.
    QPainter& p = painter_;
    p.begin(this);
    struct End {
        QPainter& p;
        ~End() { p.end(); }
    } end{p};
    if (!form_) {
        p.fillRect(rect(), Qt::white);
        return;
    }
    const QPaintDevice* target = screenTarget();
    for (const QRect& area : repainter_.areas(*event, target))
        paintArea(p, area);
    repainter_.painted(*event, target);
}

void FormWindow::showEvent(QShowEvent*)
{
    if (QWindow* handle = windowHandle())
        handle->installEventFilter(this);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != windowHandle())
        return false;
    if (event->type() == QEvent::Expose)
        repainter_.exposed();
    return event->type() == QEvent::UpdateRequest && repainter_.frame();
}

void FormWindow::paintArea(QPainter& p, const QRect& area) const
{
    // The back colour shows only where no opaque background covers it: filling under a
    // window-sized picture would double the work of every repaint, each egg tick's too.
    const QPixmap& background = background_.pixmap();
    const QRect pictured = background.isNull() ? QRect()
                                               : QRect(QPoint(0, 0), background.deviceIndependentSize().toSize());
    if (background.hasAlphaChannel() || !pictured.contains(area))
        p.fillRect(area, qcolor(form_->style().backColor));
    if (const QRect shown = area & pictured; !shown.isEmpty())
        background_.draw(p, shown.topLeft(), shown);
    for (const Control* c : form_->controls())
        if (c->drawnIn(area))
            c->paint(p, area);
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    // The close box unloads the form; Form_Unload never cancels it.
    event->accept();
    if (form_)
        form_->Unload();
}

bool FormWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        // Not taken, a touch becomes Qt's mouse events.
        const bool taken = touch_.handle(*static_cast<QTouchEvent*>(event));
        event->setAccepted(taken);
        return taken;
    }
    case QEvent::Move:
        // The first window of the program was placed before any frame was known: once the
        // window manager has framed it, it is placed again if its frame is not on the screen.
        if (!framed_ && !frameAround(this).isNull()) {
            framed_ = true;
            if (const QScreen* shownOn = screen())
                keepOnScreen(*shownOn);
        }
        return QWidget::event(event);
    default:
        return QWidget::event(event);
    }
}

void FormWindow::keyReleaseEvent(QKeyEvent* event)
{
    // Holding a key down moves nothing until it is released.
    if (event->isAutoRepeat())
        return;
    if (const int code = virtualKey(*event))
        keyUp(code, modifierBits(event->modifiers()));
}

bool FormWindow::keyUp(int keyCode, int shift)
{
    return form_ && form_->input([&] { form_->Form_KeyUp(keyCode, shift); });
}

Placed* FormWindow::controlAt(QPoint pixel) const
{
    if (!form_)
        return nullptr;
    const auto& controls = form_->controls();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        auto* placed = dynamic_cast<Placed*>(*it);
        if (placed && placed->takesMouse() && placed->visible() && placed->pixelRect().contains(pixel))
            return placed;
    }
    return nullptr;
}

void FormWindow::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton ? controlAt(event->position().toPoint()) : nullptr;
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event)
{
    // A click is a press and a release on the same control.
    Placed* pressed = pressed_;
    pressed_ = nullptr;
    if (event->button() == Qt::LeftButton && pressed && controlAt(event->position().toPoint()) == pressed)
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
    const auto* image = dynamic_cast<const Image*>(controlAt(pixel));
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
