#include "platform/window_manager.h"

#include "platform/display_list.h"
#include "platform/windowing_system.h"
#include "platform/x11_window_system.h"

#include <QApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <utility>

Q_LOGGING_CATEGORY(lcWindow, "borrit.window")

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
    // Every Wayland compositor composites.
    if (isWayland())
        return true;
    return isX11() && x11::compositorRunning();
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
    // A Wayland client cannot place its window: the compositor does, and
    // puts a new one where it sees fit. Nothing to fight there.
    if (isWayland())
        return;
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
    if (isX11()) {
        x11::applySkipTaskbar(m_window, m_skipTaskbar);
        return;
    }
    // No Wayland protocol lets a client leave the taskbar; said once.
    static bool told = false;
    if (m_skipTaskbar && isWayland() && !std::exchange(told, true))
        qCInfo(lcWindow) << "The compositor keeps the window in the taskbar: Wayland has no way to leave it";
}

namespace {
// How long the compositor has to activate the window before it is asked to
// mark it instead; nothing waits meanwhile.
constexpr int kActivationWaitMs = 1000;

// Activation on Wayland goes through the compositor (xdg_activation_v1):
// Qt's xdg-shell integration hands it the token found in
// XDG_ACTIVATION_TOKEN, and clears the variable, at its next activation.
// Without the protocol, without a token, or with one refused, the focus
// stays where it is; the window then asks for attention.
void activateOnWayland(QWidget *window, const QByteArray &token)
{
    if (!token.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", token);
    window->activateWindow();
    QTimer::singleShot(kActivationWaitMs, window, [window = QPointer<QWidget>(window), withToken = !token.isEmpty()] {
        if (!window || window->isActiveWindow())
            return;
        QApplication::alert(window);
        qCInfo(lcWindow).noquote() << "The compositor did not activate the window"
                                   << (withToken ? "(it refused the launch's activation token, or has no xdg_activation_v1)"
                                                 : "(no activation token came with the request)")
                                   << "- marked it as wanting attention";
    });
}
} // namespace

void offerActivationToken(const QByteArray &token)
{
    // Where Qt's xdg-shell integration looks for it at the next activation.
    if (isWayland() && !token.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", token);
}

void QtWindowManager::show()
{
    if (isMinimized())
        restore();
    m_window->show();
    m_window->raise();
    if (isWayland())
        activateOnWayland(m_window, qgetenv("XDG_ACTIVATION_TOKEN"));
    else
        m_window->activateWindow();
}

void QtWindowManager::bringToFront(QWidget *window, const QByteArray &startupId)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    if (isX11() && x11::activate(window, startupId))
        return;
    if (isWayland()) {
        activateOnWayland(window, startupId);
        return;
    }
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
    if (isWayland()) {
        moveToScreenAt(bounds);
        return;
    }
    // Window managers keep a full-screen window on its display, whatever
    // geometry it asks for: it leaves full screen to move.
    if (isFullScreen())
        setFullScreen(false);
    m_window->setGeometry(bounds);
}

void QtWindowManager::moveToScreenAt(const QRect &bounds)
{
    // A Wayland client cannot place itself; what it can choose is the output
    // it goes full screen on (xdg_toplevel.set_fullscreen names it).
    QScreen *target = QGuiApplication::screenAt(bounds.topLeft());
    QWindow *handle = m_window->windowHandle();
    if (!target || !handle) {
        qCInfo(lcWindow) << "No output at" << bounds.topLeft() << "- the window stays on the one the compositor chose";
        return;
    }
    if (!isFullScreen()) {
        m_requestedScreen = target;
        handle->setScreen(target);
        m_window->resize(bounds.size());
        return;
    }
    if (target == m_window->screen())
        return;
    // The output is named only when full screen is entered, and leaving and
    // entering again before the compositor answers sends nothing: the window
    // is mapped afresh, full screen from the start, on the chosen output.
    m_requestedScreen = target;
    m_window->hide();
    handle->setScreen(target);
    m_window->show();
}

void QtWindowManager::reportFullScreenOutput()
{
    QScreen *requested = m_requestedScreen;
    m_requestedScreen = nullptr;
    QScreen *now = m_window->screen();
    if (requested && now && requested != now)
        // The compositor decides: a full-screen window on another output is still full screen.
        qCInfo(lcWindow).noquote() << "Asked for full screen on" << requested->name() << "- the compositor chose"
                                   << now->name();
    qCDebug(lcWindow).noquote() << "Full screen on" << (now ? now->name() : QStringLiteral("?"));
}

bool QtWindowManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::WindowStateChange) {
            const Qt::WindowStates now = m_window->windowState();
            const Qt::WindowStates before = m_lastStates;
            m_lastStates = now;
            applyMinimumSize(); // also when the system changed the state
            if ((now & Qt::WindowFullScreen) && !(before & Qt::WindowFullScreen)) {
                // Still the framed size: on Wayland the new size comes later, with the compositor's answer.
                m_framedSize = m_window->size();
                reportFullScreenOutput();
                emit enteredFullScreen();
            } else if (!(now & Qt::WindowFullScreen) && (before & Qt::WindowFullScreen)) {
                // Left to itself, Qt's Wayland plug-in sizes the frame it returns to
                // from what it last drew, less its own decoration: the window
                // shrinks a little on every round. The frame from before comes back.
                m_restoreFramedSize = isWayland() && m_framedSize.isValid();
                emit leftFullScreen();
            }
            if ((before & Qt::WindowMinimized) && !(now & Qt::WindowMinimized))
                emit restored();
        } else if (event->type() == QEvent::Resize && m_restoreFramedSize && !isFullScreen()) {
            // The first size the compositor's answer gives; corrected once.
            m_restoreFramedSize = false;
            if (m_window->size() != m_framedSize)
                QTimer::singleShot(0, this, [this] {
                    if (!isFullScreen())
                        m_window->resize(m_framedSize);
                });
        } else if (event->type() == QEvent::WindowActivate) {
            emit focused();
        } else if (event->type() == QEvent::Show && m_skipTaskbar) {
            // A window manager drops the state of a withdrawn window.
            applySkipTaskbar();
        }
    }
    return QObject::eventFilter(watched, event);
}
