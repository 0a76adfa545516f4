#pragma once

#include "support/events.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace touch_testing {

// The system takes the touch on `window` back, as a gesture of the desktop's or of the
// phone's does: Qt's cancel, as a platform gives it, delivered at once.
inline void cancelTouch(QWidget* window)
{
    QWindowSystemInterface::handleTouchCancelEvent<QWindowSystemInterface::SynchronousDelivery>(
        window->windowHandle(), testing_support::touchScreen());
    QApplication::processEvents();
}

} // namespace touch_testing
