#include "key_repeat.h"

#include <QGuiApplication>

#include <xcb/xcb.h>
// The XKB header names a field "explicit", a keyword in C++.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit

#include <cstdint>

namespace rt {

namespace {

// The program's connection to the X server; null elsewhere (Wayland).
xcb_connection_t* xConnection()
{
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace

void holdKeysWithoutRepeatedReleases()
{
    xcb_connection_t* connection = xConnection();
    if (!connection)
        return;
    // Qt has asked the server for the extension already, so the answer is known here
    // without a round trip.
    const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(connection, &xcb_xkb_id);
    if (!xkb || !xkb->present)
        return;
    // Sent without waiting for the answers: the server handles a client's requests in
    // order, so the flag holds before it maps any window of this program, and so before
    // any key reaches one. Asking for the extension again keeps this independent of Qt.
    xcb_discard_reply(connection,
                      xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION).sequence);
    const std::uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    xcb_discard_reply(connection,
                      xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0).sequence);
    xcb_flush(connection);
}

std::optional<KeyRepeat> desktopKeyRepeat()
{
    xcb_connection_t* connection = xConnection();
    if (!connection)
        return std::nullopt;
    xcb_xkb_get_controls_reply_t* controls
        = xcb_xkb_get_controls_reply(connection, xcb_xkb_get_controls(connection, XCB_XKB_ID_USE_CORE_KBD), nullptr);
    if (!controls)
        return std::nullopt;
    // With repeating switched off (xset r off) a held key gives its one press.
    const bool repeats = controls->enabledControls & XCB_XKB_BOOL_CTRL_REPEAT_KEYS;
    const KeyRepeat pace{controls->repeatDelay, repeats ? controls->repeatInterval : 0};
    std::free(controls);
    return pace;
}

} // namespace rt
