#pragma once

#include "runtime/controls.h"

#include <QApplication>
#include <QPointingDevice>
#include <QTest>
#include <QWidget>
#include <QWindow>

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

// The touchscreen that the tests' fingers touch, registered with Qt once.
inline QPointingDevice* touchScreen()
{
    static QPointingDevice* const screen = QTest::createTouchDevice();
    return screen;
}

// A finger put down, moved and lifted on a window (`pixel` in its coordinates): real touch
// events, which Qt delivers as a touchscreen's, widgets under the finger first. They go
// to the window's own platform window, which places them: a compositor that places the
// windows itself (Wayland's) leaves a widget's idea of its place on the screen behind.
inline void touchDown(QWidget* window, QPoint pixel, int finger = 0)
{
    QTest::touchEvent(window->windowHandle(), touchScreen()).press(finger, pixel, window->windowHandle());
}
inline void touchMove(QWidget* window, QPoint pixel, int finger = 0)
{
    QTest::touchEvent(window->windowHandle(), touchScreen()).move(finger, pixel, window->windowHandle());
}
inline void touchUp(QWidget* window, QPoint pixel, int finger = 0)
{
    QTest::touchEvent(window->windowHandle(), touchScreen()).release(finger, pixel, window->windowHandle());
}

// A tap: a finger put down and lifted at once, in one place.
inline void tapAt(QWidget* window, QPoint pixel)
{
    touchDown(window, pixel);
    touchUp(window, pixel);
}

inline void tap(const rt::Placed& control) { tapAt(control.form().window(), control.pixelRect().center()); }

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
