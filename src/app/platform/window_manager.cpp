#include "platform/window_manager.h"

#include "platform/display_list.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>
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
    m_window->setWindowState(s);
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
    const QPoint cursor = m_displays->cursorPosition();
    auto area = [](const DisplayInfo &d) {
        return QRectF(d.visiblePosition.value_or(QPointF()), d.visibleSize.isEmpty() ? d.size : d.visibleSize);
    };
    QRectF target = area(all.first());
    for (const DisplayInfo &d : all) {
        if (area(d).contains(cursor)) {
            target = area(d);
            break;
        }
    }
    const QSize size = m_window->size();
    m_window->move((target.center() - QPointF(size.width() / 2.0, size.height() / 2.0)).toPoint());
}

void QtWindowManager::setMinimumSize(const QSize &size) { m_window->setMinimumSize(size); }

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
    m_window->setWindowFlag(Qt::Tool, skip);
}

void QtWindowManager::show()
{
    if (isMinimized())
        restore();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void QtWindowManager::focus()
{
    m_window->activateWindow();
}

void QtWindowManager::close() { m_window->close(); }

QRect QtWindowManager::bounds() const { return m_window->frameGeometry(); }

void QtWindowManager::setBounds(const QRect &bounds)
{
    m_window->setGeometry(bounds);
}

bool QtWindowManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::WindowStateChange) {
            const Qt::WindowStates now = m_window->windowState();
            const Qt::WindowStates before = m_lastStates;
            m_lastStates = now;
            if ((now & Qt::WindowFullScreen) && !(before & Qt::WindowFullScreen))
                emit enteredFullScreen();
            else if (!(now & Qt::WindowFullScreen) && (before & Qt::WindowFullScreen))
                emit leftFullScreen();
            if ((before & Qt::WindowMinimized) && !(now & Qt::WindowMinimized))
                emit restored();
        } else if (event->type() == QEvent::WindowActivate) {
            emit focused();
        }
    }
    return QObject::eventFilter(watched, event);
}
