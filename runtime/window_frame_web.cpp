// Windows in the page. Qt's browser platform draws each window and its frame (the
// caption bar and the border) as an element of the page, named by the window's id, in
// the shadow root of the page's screen; the page is the screen. A window larger than the
// page is scaled down to fit it whole: its element, by a CSS transform about its top-left
// corner. The platform maps a pointer through the element's place in the page and the
// pointer's place within the element, and measures the frame as the page shows it, so
// that with the element's corner as the origin of the scaling the client area stays
// where the platform puts it, and a tap lands on the control drawn under the finger.
#include "window_frame.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// The frame around the window's contents in CSS pixels, unscaled, into margins[0..3]
// (left, top, right, bottom); zeros where the window has no element. A window not yet
// shown is laid out unseen for the measure.
EM_JS(void, vendrily_measure_frame, (int id, int* margins), {
    const hosts = document.querySelectorAll("#qt-shadow-container");
    for (const host of hosts) {
        const element = host.shadowRoot ? host.shadowRoot.getElementById("qt-window-" + id) : null;
        const contents = element ? element.querySelector(".qt-window-contents") : null;
        if (!contents)
            continue;
        const style = element.style;
        const saved = [style.display, style.visibility, style.transform];
        style.transform = "";
        if (style.display === "none") {
            style.visibility = "hidden";
            style.display = "block";
        }
        const outer = element.getBoundingClientRect();
        const inner = contents.getBoundingClientRect();
        [style.display, style.visibility, style.transform] = saved;
        const measured = [inner.left - outer.left, inner.top - outer.top, outer.right - inner.right,
                          outer.bottom - inner.bottom];
        HEAP32.set(measured.map(Math.round), margins >> 2);
        return;
    }
    HEAP32.set([0, 0, 0, 0], margins >> 2);
});

// Shows the window's element at `scale` (1: as it is), about its top-left corner.
EM_JS(void, vendrily_scale_window, (int id, double scale), {
    for (const host of document.querySelectorAll("#qt-shadow-container")) {
        const element = host.shadowRoot ? host.shadowRoot.getElementById("qt-window-" + id) : null;
        if (!element)
            continue;
        element.style.transformOrigin = "0 0";
        element.style.transform = scale < 1 ? "scale(" + scale + ")" : "";
    }
});

int windowId(QWidget& window)
{
    // The platform's window, and with it the page's element, is made here if it was not.
    // The browser's platform activates a window as it makes it, before its controls are
    // visible, and the activation moves the focus on from the control that has it to the
    // next: it goes back (as when the window is shown, window_show_web.cpp).
    const QPointer<QWidget> focused = window.focusWidget();
    const auto id = static_cast<int>(window.winId());
    if (focused && window.focusWidget() != focused)
        focused->setFocus(Qt::OtherFocusReason);
    return id;
}

} // namespace

QMargins frameOnScreen(QWidget& window, QMargins)
{
    int margins[4] = {};
    vendrily_measure_frame(windowId(window), margins);
    return {margins[0], margins[1], margins[2], margins[3]};
}

qreal fitToScreen(QWidget& window, QMargins frame, const QRect& area)
{
    const QSize framed = window.size().grownBy(frame);
    const qreal scale = std::min({1.0, static_cast<qreal>(area.width()) / framed.width(),
                                  static_cast<qreal>(area.height()) / framed.height()});
    vendrily_scale_window(windowId(window), scale);
    return scale;
}

void putFrameAt(QWidget& window, QPoint corner, QMargins frame, qreal scale)
{
    // A window's position is its client area's; the platform puts the frame around it as
    // the page shows it, scaled.
    const QPoint client = corner + QPoint(static_cast<int>(std::lround(frame.left() * scale)),
                                          static_cast<int>(std::lround(frame.top() * scale)));
    window.setGeometry({client, window.size()});
}

} // namespace rt
