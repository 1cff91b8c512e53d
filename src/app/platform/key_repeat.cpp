#include "platform/key_repeat.h"

#include <QGuiApplication>
#include <xcb/xcb.h>
// The C header names a field "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

bool requestDetectableKeyRepeat()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *conn = x11 ? x11->connection() : nullptr;
    if (!conn)
        return false;
    // Qt has taken XKB into use on its connection already; the flag holds for
    // that connection only, which is the one the key events come through.
    const xcb_query_extension_reply_t *xkb = xcb_get_extension_data(conn, &xcb_xkb_id);
    if (!xkb || !xkb->present)
        return false;
    const uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const xcb_xkb_per_client_flags_cookie_t cookie =
        xcb_xkb_per_client_flags(conn, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0);
    // Nothing waits for the answer: without the flag the key tracking still holds.
    xcb_discard_reply(conn, cookie.sequence);
    xcb_flush(conn);
    return true;
}
