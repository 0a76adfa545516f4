/*
 * Opens its own connection to the X server, fakes pointer, button and key input through XTest,
 * sends client messages to the window manager or to a window's owner, and reads window geometry,
 * focus and root-window properties. The constructor is the only place that checks the connection:
 * on failure it leaves display_ null and writes the reason into problem_, while every other method
 * hands display_ to Xlib as it stands. The cardinals helper reads the property arrays behind the
 * window-manager, frame, client-list and process queries. Requests are buffered by Xlib until
 * flush sends them.
 */
#include "x_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <unistd.h>

namespace monkey {

namespace {

// Reads up to 1 << 16 items of a 32-bit property; the length is counted in 32-bit units, so that
// is 65536 values. Xlib hands format-32 data back as an array of unsigned long whatever the size
// of long, hence the cast. The result is empty when the read fails or returns no data.
template <class T>
std::vector<T> cardinals(Display* d, ::Window w, Atom name, Atom type)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<T> out;
    if (XGetWindowProperty(d, w, name, 0, 1 << 16, False, type, &actualType, &format, &count, &after, &data) ==
            Success &&
        data) {
        // 8- and 16-bit data is freed and dropped, so a property of the wrong format reads as
        // empty.
        if (format == 32)
            for (unsigned long i = 0; i < count; ++i)
                out.push_back(static_cast<T>(reinterpret_cast<unsigned long*>(data)[i]));
        XFree(data);
    }
    return out;
}

// Input the server refuses (a key the keyboard lacks) must not end the run.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

} // namespace

// XOpenDisplay(nullptr) takes the server from DISPLAY. Returning early on failure skips the
// extension query, the error handler and the grab control. A missing XTest sets problem_ but still
// finishes the setup.
XDisplay::XDisplay()
{
    display_ = XOpenDisplay(nullptr);
    if (!display_) {
        problem_ = "no X display (DISPLAY is unset or the server does not answer)";
        return;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor))
        problem_ = "the X server has no XTest extension";
    // The handler is process-wide. Returning 0 keeps Xlib's default handler, which would exit,
    // from seeing any error.
    XSetErrorHandler(ignoreErrors);
    // The monkey's input must not wait for another client's grab to end.
    XTestGrabControl(display_, True);
}

XDisplay::~XDisplay()
{
    if (display_)
        XCloseDisplay(display_);
}

bool XDisplay::windowManagerRunning()
{
    // A window manager that announces itself puts a window id in _NET_SUPPORTING_WM_CHECK on the
    // root, so any value at all counts as running.
    return !cardinals<::Window>(display_, DefaultRootWindow(display_), atom("_NET_SUPPORTING_WM_CHECK"), XA_WINDOW)
                .empty();
}

// Screen -1 means the pointer's current screen; the coordinates are the root's.
void XDisplay::movePointer(QPoint root) { XTestFakeMotionEvent(display_, -1, root.x(), root.y(), CurrentTime); }

void XDisplay::button(int number, bool down)
{
    XTestFakeButtonEvent(display_, static_cast<unsigned>(number), down ? True : False, CurrentTime);
}

// Two lookups turn the name into a keycode: the name into a keysym, then the keysym into the key
// that produces it. Either can fail, giving 0. An example is a keysym that no key on the current
// keyboard map produces.
bool XDisplay::key(const std::string& keysym, bool down)
{
    const KeySym sym = XStringToKeysym(keysym.c_str());
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display_, sym);
    if (code == 0)
        return false;
    XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
    return true;
}

void XDisplay::requestClose(unsigned long window)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = atom("_NET_CLOSE_WINDOW");
    e.xclient.format = 32;
    e.xclient.data.l[0] = CurrentTime;
    e.xclient.data.l[1] = 2; // from a pager or a task bar: always honoured
    // Sent to the root with the substructure masks so that the window manager, which selects
    // redirection there, receives it.
    XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

void XDisplay::requestFrameExtents(unsigned long window)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = atom("_NET_REQUEST_FRAME_EXTENTS");
    e.xclient.format = 32;
    // The message carries no data; the answer comes as the window's _NET_FRAME_EXTENTS property,
    // which frameExtents reads.
    XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

void XDisplay::mark(unsigned long window, unsigned long messageType, long serial)
{
    // With no event mask the server hands the message to the client that made the window.
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = messageType;
    e.xclient.format = 32;
    // The serial lets the receiver match this mark to the point in the input where it was sent.
    e.xclient.data.l[0] = serial;
    XSendEvent(display_, window, False, NoEventMask, &e);
}

unsigned long XDisplay::atom(const char* name) { return XInternAtom(display_, name, False); }

void XDisplay::flush() { XFlush(display_); }

QRect XDisplay::rootRect(unsigned long window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, window, &attributes))
        return {};
    int x = 0, y = 0;
    ::Window child = 0;
    // Translating the client's origin (0, 0) to the root gives its screen position; the size comes
    // from the attributes. Either call failing yields an empty rectangle.
    if (!XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child))
        return {};
    return QRect(x, y, attributes.width, attributes.height);
}

bool XDisplay::viewable(unsigned long window)
{
    XWindowAttributes attributes{};
    // Only IsViewable counts, so a mapped window under an unmapped ancestor is reported as not
    // viewable.
    return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
}

QMargins XDisplay::frameExtents(unsigned long window)
{
    const auto e = cardinals<int>(display_, window, atom("_NET_FRAME_EXTENTS"), XA_CARDINAL);
    // The property holds left, right, top, bottom, while QMargins takes left, top, right, bottom.
    // For example, {2, 2, 24, 2} becomes left 2, top 24, right 2, bottom 2. Any count other than
    // four gives zero margins.
    return e.size() == 4 ? QMargins(e[0], e[2], e[1], e[3]) : QMargins();
}

unsigned long XDisplay::inputFocus()
{
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    return focus;
}

// Keeps the windows in _NET_CLIENT_LIST whose first _NET_WM_PID value equals getpid(); a window
// without that property is left out. Each client costs one property read.
std::vector<unsigned long> XDisplay::managedWindowsOfThisProcess()
{
    std::vector<unsigned long> ours;
    const auto clients =
        cardinals<::Window>(display_, DefaultRootWindow(display_), atom("_NET_CLIENT_LIST"), XA_WINDOW);
    for (::Window w : clients) {
        const auto pid = cardinals<long>(display_, w, atom("_NET_WM_PID"), XA_CARDINAL);
        if (!pid.empty() && pid.front() == static_cast<long>(::getpid()))
            ours.push_back(w);
    }
    return ours;
}

} // namespace monkey
