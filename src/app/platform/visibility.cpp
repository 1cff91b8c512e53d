/*
 * Turns three inputs into one "seen" flag for the window: Qt's exposure of its QWindow handle, the
 * X server's VisibilityNotify events read by an application-wide native filter, and the session
 * watcher's lock. Each input updates its own field and calls follow(), which computes exposed and
 * not covered and not locked, and emits seenChanged only when that answer changes. attach() binds
 * to the window's handle and native id; it runs at construction and again on WinIdChange or Show,
 * because both can appear or change later. The native filter is made and installed once and
 * removed in the destructor.
 */
#include "platform/visibility.h"

#include "platform/session_watcher.h"
#include "platform/windowing_system.h"
#include "platform/x11_window_system.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QWidget>
#include <QWindow>

Q_LOGGING_CATEGORY(lcVisibility, "borrit.visibility")

// Reads the X server's word on whether the window is covered.
class QtVisibility::CoverFilter final : public QAbstractNativeEventFilter {
public:
    explicit CoverFilter(QtVisibility *owner) : m_owner(owner) {}
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        // A zero m_coveredId means attach() has not yet chosen a native window, so no event is
        // read before then.
        if (type != "xcb_generic_event_t" || !m_owner->m_coveredId)
            return false;
        // -1 means the event is not a VisibilityNotify for this window; a partly covered window
        // counts as uncovered.
        const int state = x11::visibilityState(message, m_owner->m_coveredId);
        if (state >= 0)
            m_owner->setCovered(state == x11::kFullyObscured);
        return false; // Qt may look at it too
    }

private:
    QtVisibility *m_owner;
};

QtVisibility::QtVisibility(QWidget *window, SessionWatcher *session, QObject *parent)
    : Visibility(parent), m_window(window), m_session(session)
{
    if (m_session) {
        connect(m_session, &SessionWatcher::locked, this, &QtVisibility::follow);
        connect(m_session, &SessionWatcher::unlocked, this, &QtVisibility::follow);
    }
    if (m_window) {
        m_window->installEventFilter(this);
        attach();
    }
    // Settles m_seen against a session that is already locked at construction.
    follow();
}

QtVisibility::~QtVisibility()
{
    if (m_coverFilter && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(m_coverFilter.get());
}

bool QtVisibility::isSeen() const
{
    return m_seen;
}

void QtVisibility::attach()
{
    QWindow *handle = m_window ? m_window->windowHandle() : nullptr;
    // Moving the filter to the new handle keeps Expose events from a stale handle out of
    // m_exposed.
    if (handle && handle != m_handle) {
        if (m_handle)
            m_handle->removeEventFilter(this);
        m_handle = handle;
        m_handle->installEventFilter(this);
    }
    // Covering: X tells a window only when it asked to be told.
    if (!m_handle || !isX11())
        return;
    const unsigned long id = m_window->internalWinId();
    // The same id was already selected, so repeated Show events cost no further round trip.
    if (!id || id == m_coveredId)
        return;
    if (!x11::selectVisibilityChanges(id)) {
        qCInfo(lcVisibility) << "The X server cannot tell when the window is covered";
        return;
    }
    m_coveredId = id;
    // A new native window counts as uncovered until the server reports otherwise.
    m_covered = false;
    if (!m_coverFilter) {
        m_coverFilter = std::make_unique<CoverFilter>(this);
        QCoreApplication::instance()->installNativeEventFilter(m_coverFilter.get());
    }
}

bool QtVisibility::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show)
            attach();
    } else if (watched == m_handle && event->type() == QEvent::Expose) {
        // Qt has set the window's exposure before it sends the event.
        m_exposed = m_handle->isExposed();
        follow();
    }
    return QObject::eventFilter(watched, event);
}

void QtVisibility::setCovered(bool covered)
{
    m_covered = covered;
    follow();
}

void QtVisibility::follow()
{
    const bool locked = m_session && m_session->isLocked();
    const bool seen = m_exposed && !m_covered && !locked;
    if (seen == m_seen)
        return;
    m_seen = seen;
    qCDebug(lcVisibility).nospace() << (seen ? "Seen" : "Unseen") << " (exposed " << m_exposed << ", covered "
                                    << m_covered << ", locked " << locked << ')';
    emit seenChanged(seen);
}
