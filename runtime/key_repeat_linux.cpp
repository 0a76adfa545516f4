#include "key_repeat.h"

#include <QGuiApplication>

#include <xcb/xcb.h>
// The XKB header names a field "explicit", a keyword in C++.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>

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
    // Qt has set the extension up already; asking again costs a round trip and makes
    // this independent of it.
    xcb_xkb_use_extension_reply_t* use = xcb_xkb_use_extension_reply(
        connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr);
    const bool supported = use && use->supported;
    std::free(use);
    if (!supported)
        return;
    const std::uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    // Waits for the answer, so that the flag holds before the first key arrives.
    std::free(xcb_xkb_per_client_flags_reply(
        connection, xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0), nullptr));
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
