#include "platform/window_manager.h"

#include "platform/display_list.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <cstring>
#include <xcb/xcb.h>

void WindowManager::applyOptions(const WindowOptions &options)
{
    setTitleBarHidden(options.titleBarHidden);
    if (isFullScreen())
        setFullScreen(false);
    if (isMaximized())
        unmaximize();
    if (isMinimized())
        restore();
    setSize(options.size);
    if (options.center)
        center();
    setMinimumSize(options.minimumSize);
    setBackgroundColor(options.backgroundColor);
    setSkipTaskbar(options.skipTaskbar);
}

QtWindowManager::QtWindowManager(QWidget *window, DisplayList *displays, QObject *parent)
    : WindowManager(parent), m_window(window), m_displays(displays)
{
}

void QtWindowManager::ensureInitialized()
{
    m_window->installEventFilter(this);
    m_lastStates = m_window->windowState();
}

bool QtWindowManager::compositorRunning()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("wayland"))
        return true;
    if (platform != QLatin1String("xcb"))
        return false;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *conn = x11 ? x11->connection() : nullptr;
    if (!conn)
        return false;
    // A compositing manager owns the _NET_WM_CM_S<screen> selection.
    const QByteArray name = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 1, name.size(), name.constData()), nullptr);
    if (!atom)
        return false;
    const xcb_atom_t selection = atom->atom;
    free(atom);
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t *owner =
        xcb_get_selection_owner_reply(conn, xcb_get_selection_owner(conn, selection), nullptr);
    const bool running = owner && owner->owner != XCB_WINDOW_NONE;
    free(owner);
    return running;
}

void QtWindowManager::waitUntilReadyToShow(const WindowOptions &options, std::function<void()> ready)
{
    // X11 picks a window's visual when the native window is made, so the choice
    // of a translucent background has to come before it.
    if (options.backgroundColor.alpha() < 255 && compositorRunning())
        m_window->setAttribute(Qt::WA_TranslucentBackground, true);
    m_window->winId();
    applyOptions(options);
    if (ready)
        QTimer::singleShot(0, m_window, std::move(ready));
}

void QtWindowManager::setTitleBarHidden(bool)
{
    // Linux window managers draw the title bar and its buttons together; the
    // window keeps its frame so close, minimise and zoom stay reachable.
}

bool QtWindowManager::isFullScreen() const { return m_window->windowState() & Qt::WindowFullScreen; }

void QtWindowManager::setFullScreen(bool on)
{
    Qt::WindowStates s = m_window->windowState();
    s.setFlag(Qt::WindowFullScreen, on);
    // Lifted before going full screen, so a display smaller than the
    // minimum still gets the window exactly; back once it is left.
    if (on)
        m_window->setMinimumSize(0, 0);
    m_window->setWindowState(s);
    applyMinimumSize();
}

void QtWindowManager::applyMinimumSize()
{
    // The minimum is for the framed window only: full screen is the display's size, however small.
    const QSize minimum = isFullScreen() ? QSize(0, 0) : m_minimumSize;
    if (m_window->minimumSize() != minimum)
        m_window->setMinimumSize(minimum);
}

bool QtWindowManager::isMaximized() const { return m_window->windowState() & Qt::WindowMaximized; }

void QtWindowManager::unmaximize()
{
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMaximized);
}

bool QtWindowManager::isMinimized() const { return m_window->windowState() & Qt::WindowMinimized; }

void QtWindowManager::restore()
{
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
}

void QtWindowManager::setSize(const QSize &size) { m_window->resize(size); }

void QtWindowManager::center()
{
    const QList<DisplayInfo> all = m_displays->displays();
    if (all.isEmpty())
        return;
    // The display under the pointer is found by its whole area: a pointer on
    // a panel is still on that display.
    const QPoint cursor = m_displays->cursorPosition();
    const DisplayInfo *target = &all.first();
    for (const DisplayInfo &d : all) {
        if (QRect(d.position.toPoint(), d.size.toSize()).contains(cursor)) {
            target = &d;
            break;
        }
    }
    const QRectF area(target->visiblePosition.value_or(target->position),
                      target->visibleSize.isEmpty() ? target->size : target->visibleSize);
    // What the user sees centred is the frame, title bar included; move()
    // places the frame's corner.
    const QSize frame = m_window->frameGeometry().size();
    m_window->move((area.center() - QPointF(frame.width() / 2.0, frame.height() / 2.0)).toPoint());
}

void QtWindowManager::setMinimumSize(const QSize &size)
{
    m_minimumSize = size;
    applyMinimumSize();
}

void QtWindowManager::setBackgroundColor(const QColor &color)
{
    QColor c = color;
    if (!m_window->testAttribute(Qt::WA_TranslucentBackground))
        c.setAlpha(255); // without a compositor a translucent window shows black garbage
    QPalette pal = m_window->palette();
    pal.setColor(QPalette::Window, c);
    m_window->setPalette(pal);
    m_window->setAutoFillBackground(c.alpha() == 255);
}

void QtWindowManager::setSkipTaskbar(bool skip)
{
    // Qt::Tool would do it too, but that flag changes the window's type:
    // Qt destroys the native window and hides a shown one.
    if (skip == m_skipTaskbar)
        return;
    m_skipTaskbar = skip;
    applySkipTaskbar();
}

void QtWindowManager::applySkipTaskbar()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *conn = x11 ? x11->connection() : nullptr;
    if (!conn)
        return;
    const auto intern = [conn](const char *name) {
        xcb_intern_atom_reply_t *r =
            xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return atom;
    };
    const xcb_atom_t state = intern("_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = intern("_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE)
        return;
    const auto window = xcb_window_t(m_window->winId());

    // The property is what the window manager reads when it maps the window
    // (Qt keeps atoms it does not know when it maps)...
    QList<xcb_atom_t> atoms;
    xcb_get_property_reply_t *prop =
        xcb_get_property_reply(conn, xcb_get_property(conn, 0, window, state, XCB_ATOM_ATOM, 0, 1024), nullptr);
    if (prop && prop->format == 32 && prop->type == XCB_ATOM_ATOM) {
        const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(prop));
        atoms = QList<xcb_atom_t>(data, data + xcb_get_property_value_length(prop) / 4);
    }
    free(prop);
    atoms.removeAll(skipTaskbar);
    if (m_skipTaskbar)
        atoms.append(skipTaskbar);
    xcb_change_property(conn, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()),
                        atoms.constData());

    // ...and a mapped window's state changes only by asking the window manager.
    if (m_window->isVisible()) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = state;
        event.data.data32[0] = m_skipTaskbar ? 1 : 0; // add, remove
        event.data.data32[1] = skipTaskbar;
        event.data.data32[3] = 1; // from a normal application
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(conn)).data;
        xcb_send_event(conn, 0, screen->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&event));
    }
    xcb_flush(conn);
}

void QtWindowManager::show()
{
    if (isMinimized())
        restore();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

namespace {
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

xcb_atom_t internAtom(xcb_connection_t *conn, const char *name)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return atom;
}

// Asks the window manager to un-minimise, raise and focus the window. False
// where that cannot be asked (no X11 connection).
bool activateOnX11(QWidget *window, const QByteArray &startupId)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *conn = x11 ? x11->connection() : nullptr;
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
} // namespace

void QtWindowManager::bringToFront(QWidget *window, const QByteArray &startupId)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    if (QGuiApplication::platformName() == QLatin1String("xcb") && activateOnX11(window, startupId))
        return;
    window->activateWindow();
}

extern "C" Q_DECL_EXPORT void borritBringToFront(QWidget *window, const QByteArray *startupId)
{
    if (window && startupId)
        QtWindowManager::bringToFront(window, *startupId);
}

void QtWindowManager::focus()
{
    m_window->activateWindow();
}

bool QtWindowManager::isActive() const
{
    return m_window->isVisible() && !isMinimized() && m_window->isActiveWindow();
}

void QtWindowManager::close() { m_window->close(); }

QRect QtWindowManager::bounds() const { return m_window->frameGeometry(); }

void QtWindowManager::setBounds(const QRect &bounds)
{
    // Window managers keep a full-screen window on its display, whatever
    // geometry it asks for: it leaves full screen to move.
    if (isFullScreen())
        setFullScreen(false);
    m_window->setGeometry(bounds);
}

bool QtWindowManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::WindowStateChange) {
            const Qt::WindowStates now = m_window->windowState();
            const Qt::WindowStates before = m_lastStates;
            m_lastStates = now;
            applyMinimumSize(); // also when the system changed the state
            if ((now & Qt::WindowFullScreen) && !(before & Qt::WindowFullScreen))
                emit enteredFullScreen();
            else if (!(now & Qt::WindowFullScreen) && (before & Qt::WindowFullScreen))
                emit leftFullScreen();
            if ((before & Qt::WindowMinimized) && !(now & Qt::WindowMinimized))
                emit restored();
        } else if (event->type() == QEvent::WindowActivate) {
            emit focused();
        } else if (event->type() == QEvent::Show && m_skipTaskbar) {
            // A window manager drops the state of a withdrawn window.
            applySkipTaskbar();
        }
    }
    return QObject::eventFilter(watched, event);
}
