#include "question_box.h"

#include "cancelled_touch.h"
#include "placement.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cstdio>

namespace rt {

namespace {

QMessageBox::Icon iconFor(int buttons)
{
    return (buttons & InformationIcon) ? QMessageBox::Information
         : (buttons & QuestionIcon)    ? QMessageBox::Question
                                       : QMessageBox::NoIcon;
}

} // namespace

Text promptLines(const Text& prompt)
{
    Text lines = prompt;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

QuestionBox::QuestionBox(QWidget* owner, const Text& prompt, int buttons, const Text& title)
    : QMessageBox(iconFor(buttons), title, promptLines(prompt), QMessageBox::Yes | QMessageBox::No, owner)
{
    // Only Yes and No exist: a box asked for other buttons shows them all the same.
    if ((buttons & 7) != YesNo)
        std::fprintf(stderr, "Vendrily: a question asked for buttons %d; it offers Yes and No.\n", buttons & 7);
    setObjectName(QStringLiteral("MsgBox"));
    button(QMessageBox::Yes)->setText(QStringLiteral("Áno"));
    button(QMessageBox::No)->setText(QStringLiteral("Nie"));
    // A touch on an answer that the system takes back answers nothing.
    ignoreCancelledTouch(*button(QMessageBox::Yes));
    ignoreCancelledTouch(*button(QMessageBox::No));
    setDefaultButton(QMessageBox::Yes);
    setEscapeButton(static_cast<QAbstractButton*>(nullptr));
    // The question is plain text, as in a classic box: nothing to select, so a click on
    // it cannot take the focus from the answers (where Enter and Space answer nothing).
    setTextInteractionFlags(Qt::NoTextInteraction);
    setWindowModality(Qt::ApplicationModal);
    // A title and nothing else in the title bar: no close, minimize or maximize box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
}

int QuestionBox::titleWidth(const QString& title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(std::max(font.pointSizeF(), 9.0));
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 4 * metrics.height() + 40;
}

void QuestionBox::keyPressEvent(QKeyEvent* event)
{
    // Escape is no answer: a Yes/No question has no cancel.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void QuestionBox::closeEvent(QCloseEvent* event)
{
    // A close request (the window manager's, Alt+F4) is no answer either.
    event->ignore();
}

bool QuestionBox::event(QEvent* event)
{
    const bool handled = QMessageBox::event(event);
    // The browser's platform activates the box before its buttons are visible, and the
    // activation moves the focus from the default answer on to the next: Enter would
    // answer "Nie". Once shown, the default answer has the focus, wherever it was.
    if (event->type() == QEvent::Show && defaultButton())
        defaultButton()->setFocus(Qt::ActiveWindowFocusReason);
    if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest) {
        fitTitle();
        // A new layout moves the answers' pixels along rather than painting them again,
        // which has left a button's icon a pixel off on Wayland: a box this small is
        // painted whole instead.
        if (isVisible())
            update();
    }
    return handled;
}

void QuestionBox::setVisible(bool visible)
{
    // The box is placed (placeOverOwner) before its window is made, so that the window
    // manager puts it there from the start: a window moved between being made and being
    // shown is now and then left where it was made (openbox). Its size here is the
    // layout's, as wide as its title: what showing gives it, but where its text has to
    // wrap (a small screen).
    if (visible && !testAttribute(Qt::WA_WState_Created)) {
        resize(sizeHint());
        fitTitle();
        placeOverOwner();
        placedSize_ = size();
    }
    QMessageBox::setVisible(visible);
}

void QuestionBox::showEvent(QShowEvent* event)
{
    // The box sizes itself here; the dialog's own centring is left out (the box was
    // placed, as a moved window).
    QMessageBox::showEvent(event);
    fitTitle();
    if (!event->spontaneous() && size() != placedSize_) {
        placeOverOwner();
        placedSize_ = size();
    }
}

const QWidget* QuestionBox::owner() const { return parentWidget() ? parentWidget()->window() : nullptr; }

void QuestionBox::fitTitle()
{
    // A title bar cuts a title that is wider than its window; but a box wider than its
    // screen (a phone's, a small one) would be cut itself.
    int wanted = titleWidth(windowTitle());
    if (const QScreen* screen = screenOf(owner())) {
        const QMargins frame = frameAround(owner());
        wanted = std::min(wanted, screen->availableGeometry().width() - frame.left() - frame.right());
    }
    if (width() < wanted)
        setFixedSize(wanted, height());
}

void QuestionBox::placeOverOwner()
{
    // Over the middle of the window that asks, on its screen, and whole on that screen.
    const QWidget* asking = owner();
    const QScreen* screen = screenOf(asking);
    if (!screen)
        return;
    const QPoint centre = asking && asking->isVisible() ? frameRect(*asking).center()
                                                        : screen->availableGeometry().center();
    placeWindow(*this, *screen, frameAround(asking), centre);
}

int ask(QWidget* owner, const Text& prompt, int buttons, const Text& title)
{
    // On the heap and guarded: the owner may be deleted while the box waits, taking
    // its children with it.
    QPointer<QuestionBox> box = new QuestionBox(owner, prompt, buttons, title);
    box->exec();
    if (!box)
        return No;
    const int answer = box->clickedButton() == box->button(QMessageBox::Yes) ? Yes : No;
    delete box.data();
    return answer;
}

} // namespace rt
