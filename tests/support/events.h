#pragma once

#include "runtime/controls.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace testing_support {

// Real input, as the player gives it: a click in the middle of a control.
inline void clickAt(QWidget* window, QPoint pixel)
{
    QWidget* target = window->childAt(pixel);
    if (!target)
        target = window;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, pixel));
}

inline void click(const rt::Placed& control)
{
    clickAt(control.form().window(), control.pixelRect().center());
}

// A key pressed and released on the window itself.
inline void typeKey(const rt::Form& form, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* window = form.window();
    QWidget* target = QApplication::focusWidget() && QApplication::focusWidget()->window() == window
        ? QApplication::focusWidget()
        : window;
    QTest::keyClick(target, key, modifiers);
}

// Alt with an access letter clicks a button the way a mouse does, within the key's own
// event.
inline void altKey(const rt::Form& form, Qt::Key letter)
{
    QTest::keyClick(form.window(), letter, Qt::AltModifier);
}

// Makes `window` the active window, as a click on its title would, and waits until the
// platform says so; false when it never did.
inline bool activate(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Waits, processing events, until `done` holds; false when it never did.
template <class Predicate>
bool waitFor(Predicate done, int timeoutMs = 5000)
{
    return QTest::qWaitFor(done, timeoutMs);
}

// The close box of a window: a real close request.
inline void closeBox(const rt::Form& form) { form.window()->close(); }

} // namespace testing_support
