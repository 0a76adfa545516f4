// Showing a window in the browser.
#include "window_show.h"

#include <QPointer>
#include <QWidget>

namespace rt {

void showWindow(QWidget& window)
{
    // The browser's platform shows a plain show() full screen; the window keeps its size.
    // It also activates the window before its controls are visible, and the activation
    // moves the focus on from the control that has it to the next: it goes back.
    const QPointer<QWidget> focused = window.focusWidget();
    window.showNormal();
    if (focused && !focused->hasFocus())
        focused->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace rt
