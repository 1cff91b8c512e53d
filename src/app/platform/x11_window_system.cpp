#include "platform/x11_window_system.h"

#include <QGuiApplication>
#include <QList>
#include <QWidget>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
// The C header names a field "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace x11 {
namespace {
std::atomic<int> g_entries{0};

xcb_connection_t *connection()
{
    ++g_entries;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t *conn, const char *name, bool onlyIfExists = false)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
        conn, xcb_intern_atom(conn, onlyIfExists ? 1 : 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return atom;
}

// The time in a startup id such as "launcher-123-host-prog-0_TIME4711", or 0.
xcb_timestamp_t launchTime(const QByteArray &startupId)
{
    const qsizetype at = startupId.lastIndexOf("_TIME");
    if (at < 0)
        return XCB_CURRENT_TIME;
    bool ok = false;
    const uint time = startupId.mid(at + 5).toUInt(&ok);
    return ok ? xcb_timestamp_t(time) : XCB_CURRENT_TIME;
}

// The X server's current time: the time stamp of a property change on a
// window of a connection of our own (Qt's connection delivers its events to
// Qt alone).
xcb_timestamp_t serverTime()
{
    xcb_connection_t *conn = xcb_connect(nullptr, nullptr);
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    if (!xcb_connection_has_error(conn)) {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(conn)).data;
        const xcb_window_t window = xcb_generate_id(conn);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(conn, XCB_COPY_FROM_PARENT, window, screen->root, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        xcb_change_property(conn, XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(conn);
        while (xcb_generic_event_t *event = xcb_wait_for_event(conn)) {
            const bool found = (event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY;
            if (found)
                time = reinterpret_cast<xcb_property_notify_event_t *>(event)->time;
            free(event);
            if (found)
                break;
        }
        xcb_destroy_window(conn, window);
    }
    xcb_disconnect(conn);
    return time;
}
} // namespace

int entryCount() { return g_entries.load(); }

bool compositorRunning()
{
    xcb_connection_t *conn = connection();
    if (!conn)
        return false;
    // A compositing manager owns the _NET_WM_CM_S<screen> selection.
    const xcb_atom_t selection = internAtom(conn, "_NET_WM_CM_S0", true);
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(conn, xcb_get_selection_owner(conn, selection), nullptr);
    const bool running = owner && owner->owner != XCB_WINDOW_NONE;
    free(owner);
    return running;
}

void applySkipTaskbar(QWidget *window, bool skip)
{
    xcb_connection_t *conn = connection();
    if (!conn)
        return;
    const xcb_atom_t state = internAtom(conn, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = internAtom(conn, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;
    const auto id = xcb_window_t(window->winId());

    // The property is what the window manager reads when it maps the window
    // (Qt keeps atoms it does not know when it maps)...
    QList<xcb_atom_t> atoms;
    xcb_get_property_reply_t *prop =
        xcb_get_property_reply(conn, xcb_get_property(conn, 0, id, state, XCB_ATOM_ATOM, 0, 1024), nullptr);
    if (prop && prop->format == 32 && prop->type == XCB_ATOM_ATOM) {
        const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(prop));
        atoms = QList<xcb_atom_t>(data, data + xcb_get_property_value_length(prop) / 4);
    }
    free(prop);
    atoms.removeAll(skipTaskbar);
    if (skip)
        atoms.append(skipTaskbar);
    xcb_change_property(conn, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()),
                        atoms.constData());

    // ...and a mapped window's state changes only by asking the window manager.
    if (window->isVisible()) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = id;
        event.type = state;
        event.data.data32[0] = skip ? 1 : 0; // add, remove
        event.data.data32[1] = skipTaskbar;
        event.data.data32[3] = 1; // from a normal application
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(conn)).data;
        xcb_send_event(conn, 0, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&event));
    }
    xcb_flush(conn);
}

bool activate(QWidget *window, const QByteArray &startupId)
{
    xcb_connection_t *conn = connection();
    const xcb_atom_t activeWindow = conn ? internAtom(conn, "_NET_ACTIVE_WINDOW") : xcb_atom_t(XCB_ATOM_NONE);
    if (activeWindow == XCB_ATOM_NONE)
        return false;
    xcb_timestamp_t time = launchTime(startupId);
    if (time == XCB_CURRENT_TIME)
        time = serverTime();
    const auto id = xcb_window_t(window->winId());
    // Mapping a minimised window asks the window manager to restore it: this
    // holds even while Qt has not yet heard that the window was minimised.
    xcb_map_window(conn, id);
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = activeWindow;
    event.data.data32[0] = 1; // from an application
    event.data.data32[1] = time;
    event.data.data32[2] = XCB_WINDOW_NONE; // none of ours is active
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(conn)).data;
    xcb_send_event(conn, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(conn);
    return true;
}

bool requestDetectableKeyRepeat()
{
    xcb_connection_t *conn = connection();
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

bool selectVisibilityChanges(unsigned long window)
{
    xcb_connection_t *conn = connection();
    if (!conn || !window)
        return false;
    // Qt's own choice of events stays: the mask is read once and widened.
    const auto id = xcb_window_t(window);
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(conn, xcb_get_window_attributes(conn, id), nullptr);
    if (!attributes)
        return false;
    const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    free(attributes);
    xcb_change_window_attributes(conn, id, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(conn);
    return true;
}

int visibilityState(const void *event, unsigned long window)
{
    const auto *generic = static_cast<const xcb_generic_event_t *>(event);
    if ((generic->response_type & ~0x80) != XCB_VISIBILITY_NOTIFY)
        return -1;
    const auto *visibility = static_cast<const xcb_visibility_notify_event_t *>(event);
    return visibility->window == window ? int(visibility->state) : -1;
}

} // namespace x11
