#include "platform/x11_window_system.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSysInfo>
#include <QWidget>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>
// The C header names a field "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

namespace x11 {
namespace {
// A window's attributes (its visual, the events chosen for it): one round
// trip; null when the server does not answer.
using WindowAttributes = std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)>;
WindowAttributes attributesOf(xcb_connection_t *conn, xcb_window_t id)
{
    return {xcb_get_window_attributes_reply(conn, xcb_get_window_attributes(conn, id), nullptr), &free};
}
std::atomic<int> g_entries{0};

xcb_connection_t *connection()
{
    ++g_entries;
    // Looking the interface up costs more than a direct frame's checks; the
    // connection lives as long as the application that made it.
    static const QGuiApplication *askedOf = nullptr;
    static xcb_connection_t *conn = nullptr;
    if (askedOf != qGuiApp) {
        auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        conn = x11 ? x11->connection() : nullptr;
        askedOf = qGuiApp;
    }
    return conn;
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

// What a top-level window takes frames through, learnt at its first frame.
struct FrameTarget {
    bool rgb32 = false;
    uint8_t depth = 0;
    xcb_gcontext_t gc = 0;
};
QHash<xcb_window_t, FrameTarget> &frameTargets()
{
    static QHash<xcb_window_t, FrameTarget> targets;
    return targets;
}

// The visual's depth, when it keeps an RGB32 pixel as it is; 0 otherwise.
uint8_t rgb32Depth(xcb_connection_t *conn, xcb_visualid_t visual)
{
    const xcb_setup_t *setup = xcb_get_setup(conn);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return 0;
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens)) {
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem; xcb_depth_next(&depths)) {
            for (auto v = xcb_depth_visuals_iterator(depths.data); v.rem; xcb_visualtype_next(&v)) {
                if (v.data->visual_id != visual)
                    continue;
                const uint8_t depth = depths.data->depth;
                const bool trueColor = v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xff0000
                    && v.data->green_mask == 0xff00 && v.data->blue_mask == 0xff;
                if (!trueColor || (depth != 24 && depth != 32))
                    return 0;
                for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
                    if (f.data->depth == depth)
                        return f.data->bits_per_pixel == 32 ? depth : 0;
                return 0;
            }
        }
    }
    return 0;
}

FrameTarget *frameTarget(xcb_connection_t *conn, QWidget *window)
{
    const auto id = xcb_window_t(window->winId());
    auto found = frameTargets().find(id);
    if (found != frameTargets().end())
        return &*found;
    // Once per window: the one round trip of direct frames.
    FrameTarget target;
    if (const WindowAttributes attributes = attributesOf(conn, id)) {
        target.depth = rgb32Depth(conn, attributes->visual);
        target.rgb32 = target.depth != 0;
    }
    if (target.rgb32) {
        target.gc = xcb_generate_id(conn);
        const uint32_t noExposures = 0;
        xcb_create_gc(conn, target.gc, id, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    }
    // A new window of the same id (after this one is gone) is asked again.
    QObject::connect(window, &QObject::destroyed, qGuiApp, [id] {
        const FrameTarget gone = frameTargets().take(id);
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (gone.gc && x11 && x11->connection())
            xcb_free_gc(x11->connection(), gone.gc);
    });
    return &*frameTargets().insert(id, target);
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

bool takesRgb32Frames(QWidget *window)
{
    xcb_connection_t *conn = connection();
    return conn && window && window->isWindow() && frameTarget(conn, window)->rgb32;
}

bool putRgb32Frame(QWidget *window, const QPoint &at, const QImage &image)
{
    xcb_connection_t *conn = connection();
    if (!conn || !window || !window->isWindow() || image.format() != QImage::Format_RGB32 || image.isNull())
        return false;
    const FrameTarget *target = frameTarget(conn, window);
    if (!target->rgb32)
        return false;
    // Rows packed as the server reads them: 32 bits a pixel, padded to 32.
    const QImage packed = image.bytesPerLine() == image.width() * 4 ? image : image.copy();
    const auto bytes = uint32_t(packed.sizeInBytes());
    // A request longer than the server takes would end the connection.
    const uint64_t limit = uint64_t(xcb_get_maximum_request_length(conn)) * 4;
    if (packed.bytesPerLine() != packed.width() * 4 || uint64_t(bytes) + 32 > limit)
        return false;
    xcb_put_image(conn, XCB_IMAGE_FORMAT_Z_PIXMAP, xcb_window_t(window->winId()), target->gc, uint16_t(packed.width()),
                  uint16_t(packed.height()), int16_t(at.x()), int16_t(at.y()), 0, target->depth, bytes,
                  packed.constBits());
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
    const WindowAttributes attributes = attributesOf(conn, id);
    if (!attributes)
        return false;
    const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    xcb_change_window_attributes(conn, id, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(conn);
    return true;
}

namespace {
// The tray's names, looked up once per connection.
struct TrayAtoms {
    const xcb_connection_t *conn = nullptr;
    xcb_atom_t manager = XCB_ATOM_NONE;
    xcb_atom_t selection = XCB_ATOM_NONE;
};
TrayAtoms g_tray;
} // namespace

unsigned long trayManager()
{
    xcb_connection_t *conn = connection();
    if (!conn)
        return 0;
    if (g_tray.conn != conn) {
        // Qt's connection is to the display DISPLAY names, whose screen Qt takes first.
        char *host = nullptr;
        int display = 0, screen = 0;
        if (!xcb_parse_display(nullptr, &host, &display, &screen))
            screen = 0;
        free(host);
        const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen);
        g_tray = {conn, internAtom(conn, "MANAGER"), internAtom(conn, name.constData())};
    }
    if (g_tray.selection == XCB_ATOM_NONE)
        return 0;
    xcb_get_selection_owner_reply_t *reply =
        xcb_get_selection_owner_reply(conn, xcb_get_selection_owner(conn, g_tray.selection), nullptr);
    const xcb_window_t owner = reply ? reply->owner : xcb_window_t(XCB_WINDOW_NONE);
    free(reply);
    if (owner != XCB_WINDOW_NONE) {
        // Another client's window: only this connection's own mask for it changes.
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(conn, owner, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(conn);
    }
    return owner;
}

int trayManagerChange(const void *event, unsigned long manager)
{
    const auto *generic = static_cast<const xcb_generic_event_t *>(event);
    const int type = generic->response_type & ~0x80;
    if (type == XCB_CLIENT_MESSAGE && g_tray.manager != XCB_ATOM_NONE) {
        const auto *message = static_cast<const xcb_client_message_event_t *>(event);
        if (message->type == g_tray.manager && message->format == 32
            && message->data.data32[1] == g_tray.selection)
            return 1;
    }
    if (type == XCB_DESTROY_NOTIFY && manager) {
        const auto *destroyed = static_cast<const xcb_destroy_notify_event_t *>(event);
        if (destroyed->window == manager)
            return 0;
    }
    return -1;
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
