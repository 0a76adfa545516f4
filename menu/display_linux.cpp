#include "menu/display.h"

#include <cstdlib>

#include <xcb/xcb.h>

namespace menu {

namespace {

bool set(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

// Connecting is the only sure test: a local server also answers on its abstract
// socket, which is all a sandbox with a private /tmp offers, and a remote one needs
// the network.
bool xDisplayAnswers()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

} // namespace

bool pickDisplay()
{
    // On X, Qt's backing store puts the window's pixels to the server over the connection
    // rather than through shared memory. With shared memory, Qt must wait for the server
    // to have read the last picture before it paints over any of it again: a round trip
    // at every paint, a hundred a second in the egg game, which wakes the program's X
    // reader thread and the program twice more. The pictures a paint sends are the few
    // small rectangles that changed, which cost the server no more to read from the
    // connection.
    setenv("QT_XCB_NO_MITSHM", "1", 0);
    if (set("QT_QPA_PLATFORM"))
        return true;
    if (set("DISPLAY") && xDisplayAnswers()) {
        // Qt itself would take Wayland in a Wayland session where its plugin is installed.
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        return true;
    }
    return set("WAYLAND_DISPLAY");
}

} // namespace menu
