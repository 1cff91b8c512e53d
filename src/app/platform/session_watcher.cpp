/*
 * Follows login1 on the system bus and the freedesktop and GNOME screen savers on the session bus,
 * and turns their signals into sleep, wake, lock and unlock notifications. The constructor
 * subscribes by path and interface and starts owner lookups through followOwner, which fills
 * m_owners; each handler compares the message's sender with the stored owner before believing it.
 * Lock reports from every source are kept in m_lockedBy and combined by setSource, which emits
 * only when the combined answer changes. The sleep delay is a login1 inhibitor descriptor that
 * reconcileDelay asks for and closeDelay releases, and m_lookups counts the questions whose
 * replies have not arrived yet.
 */
#include "platform/session_watcher.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcSession, "borrit.session")

namespace {
const QString kLogin1 = QStringLiteral("org.freedesktop.login1");
const QString kLogin1Path = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSessionInterface = QStringLiteral("org.freedesktop.login1.Session");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kLockedHint = QStringLiteral("LockedHint");
const QString kFreedesktopSaver = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kGnomeSaver = QStringLiteral("org.gnome.ScreenSaver");

struct ScreenSaver {
    QString name, path;
};
// Each screen saver is a separate lock source in m_lockedBy, keyed by its service name.
const ScreenSaver kScreenSavers[] = {
    {kFreedesktopSaver, QStringLiteral("/org/freedesktop/ScreenSaver")},
    {kGnomeSaver, QStringLiteral("/org/gnome/ScreenSaver")},
};
} // namespace

DBusSessionWatcher::DBusSessionWatcher(QDBusConnection systemBus, QDBusConnection sessionBus, QObject *parent)
    : SessionWatcher(parent), m_system(std::move(systemBus)), m_session(std::move(sessionBus))
{
    // No service names in the matches: naming one would make Qt look up its
    // owner with a blocking call. The sender is checked on arrival instead.
    if (!m_system.isConnected()) {
        qCInfo(lcSession).noquote() << "No system bus: sleep and the session's lock are not followed";
    } else {
        m_system.connect(QString(), kLogin1Path, kManager, QStringLiteral("PrepareForSleep"), this,
                         SLOT(onPrepareForSleep(bool, QDBusMessage)));
        // When login1 gains an owner, the owner-change and lookup handlers call findSession to
        // find this process's session.
        followOwner(m_system, kLogin1, [this](const QString &owner) {
            if (owner.isEmpty())
                qCInfo(lcSession).noquote()
                    << "No login1 service on the system bus: sleep and the session's lock are not followed";
        });
    }

    if (!m_session.isConnected()) {
        qCInfo(lcSession).noquote() << "No session bus: the screen saver is not followed";
        return;
    }
    for (const ScreenSaver &saver : kScreenSavers) {
        m_session.connect(QString(), saver.path, saver.name, QStringLiteral("ActiveChanged"), this,
                          SLOT(onScreenSaverActiveChanged(bool, QDBusMessage)));
        // Runs once per screen saver. With two entries the first answer brings the count to 1 and
        // returns, and the second brings it to 2, so "none found" is judged only after both are
        // known and logged at most once.
        followOwner(m_session, saver.name, [this](const QString &) {
            if (++m_screenSaversAnswered != int(std::size(kScreenSavers)))
                return;
            bool any = false;
            for (const ScreenSaver &s : kScreenSavers)
                any = any || !m_owners.value(s.name).isEmpty();
            if (!any)
                qCInfo(lcSession).noquote() << "No screen saver service on the session bus: its lock is not followed";
        });
    }
}

// Closing the descriptor releases the inhibitor, so sleep is not held past this object's life.
DBusSessionWatcher::~DBusSessionWatcher()
{
    closeDelay();
}

void DBusSessionWatcher::followOwner(QDBusConnection &bus, const QString &name,
                                     std::function<void(const QString &)> found)
{
    // The watcher only adds a match rule; the first owner comes from an
    // asynchronous question to the bus.
    auto *watcher = new QDBusServiceWatcher(name, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this, name](const QString &, const QString &, const QString &newOwner) {
                // Stored before the lookup reply is handled, so a later GetNameOwner reply does
                // not overwrite this newer owner.
                m_owners.insert(name, newOwner);
                // A service that went (or came back) says nothing of the
                // lock any more until it tells again.
                setSource(name, false);
                // A login1 that came back needs its session path and LockedHint read afresh.
                if (name == kLogin1 && !newOwner.isEmpty())
                    findSession();
            });
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                       QStringLiteral("/org/freedesktop/DBus"),
                                                       QStringLiteral("org.freedesktop.DBus"),
                                                       QStringLiteral("GetNameOwner"));
    call << name;
    // Paired with the decrement when the reply arrives, so settled() stays false until then.
    ++m_lookups;
    auto *pending = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this, name, found = std::move(found)](QDBusPendingCallWatcher *w) {
                w->deleteLater();
                QDBusPendingReply<QString> reply = *w;
                // An error answer, such as a name with no owner, is stored as an empty owner,
                // which means none.
                const QString owner = reply.isError() ? QString() : reply.value();
                // An owner change announced before this answer is newer.
                if (!m_owners.contains(name)) {
                    m_owners.insert(name, owner);
                    if (name == kLogin1 && !owner.isEmpty())
                        findSession();
                }
                // The owner passed on may come from a change signal that arrived before this
                // reply, not from the reply itself.
                found(m_owners.value(name));
                --m_lookups;
            });
}

void DBusSessionWatcher::findSession()
{
    // The session of this very process: /session/auto names it too, but
    // sends no change of its properties.
    QDBusMessage byPid =
        QDBusMessage::createMethodCall(kLogin1, kLogin1Path, kManager, QStringLiteral("GetSessionByPID"));
    byPid << uint(::getpid());
    ++m_lookups;
    auto *pending = new QDBusPendingCallWatcher(m_system.asyncCall(byPid), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        // The guard decrements on every return, including the early return after a successful
        // answer.
        const auto answered = qScopeGuard([this] { --m_lookups; });
        QDBusPendingReply<QDBusObjectPath> reply = *w;
        const auto follow = [this](const QString &path) {
            // An unchanged path keeps its existing subscription rather than adding a second one.
            if (path == m_sessionPath)
                return;
            // The old session's subscription is dropped first, so only one session's property
            // changes reach the handler.
            if (!m_sessionPath.isEmpty())
                m_system.disconnect(QString(), m_sessionPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                                    SLOT(onSessionPropertiesChanged(QString, QVariantMap, QStringList, QDBusMessage)));
            m_sessionPath = path;
            m_system.connect(QString(), m_sessionPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                             SLOT(onSessionPropertiesChanged(QString, QVariantMap, QStringList, QDBusMessage)));
            // PropertiesChanged reports only later changes; the current value has to be asked for
            // once.
            readLockedHint();
        };
        if (!reply.isError()) {
            follow(reply.value().path());
            return;
        }
        // A program started outside the session (by the user's service
        // manager) belongs to none; "auto" resolves to the user's display
        // session, whose real object path does send changes.
        QDBusMessage autoCall =
            QDBusMessage::createMethodCall(kLogin1, kLogin1Path, kManager, QStringLiteral("GetSession"));
        autoCall << QStringLiteral("auto");
        ++m_lookups;
        auto *second = new QDBusPendingCallWatcher(m_system.asyncCall(autoCall), this);
        connect(second, &QDBusPendingCallWatcher::finished, this,
                [this, follow, firstError = reply.error().message()](QDBusPendingCallWatcher *w2) {
                    w2->deleteLater();
                    const auto answered = qScopeGuard([this] { --m_lookups; });
                    QDBusPendingReply<QDBusObjectPath> r = *w2;
                    if (r.isError())
                        qCInfo(lcSession).noquote()
                            << "No login1 session for this program (" + firstError + "): the session's lock is not followed";
                    else
                        follow(r.value().path());
                });
    });
}

void DBusSessionWatcher::readLockedHint()
{
    QDBusMessage get = QDBusMessage::createMethodCall(kLogin1, m_sessionPath, kProperties, QStringLiteral("Get"));
    get << kSessionInterface << kLockedHint;
    ++m_lookups;
    auto *pending = new QDBusPendingCallWatcher(m_system.asyncCall(get), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        const auto answered = qScopeGuard([this] { --m_lookups; });
        QDBusPendingReply<QDBusVariant> reply = *w;
        if (reply.isError()) {
            qCDebug(lcSession).noquote() << "Could not read the session's LockedHint:" << reply.error().message();
            return;
        }
        // A reply sent by a login1 owner that has since gone or changed is ignored.
        if (reply.reply().service() == m_owners.value(kLogin1))
            setSource(kLogin1, reply.value().variant().toBool());
    });
}

void DBusSessionWatcher::onPrepareForSleep(bool start, const QDBusMessage &message)
{
    const QString owner = m_owners.value(kLogin1);
    // An empty owner means login1 is unknown or missing, so nothing is accepted.
    if (owner.isEmpty() || message.service() != owner)
        return;
    qCDebug(lcSession) << (start ? "Going to sleep" : "Woke up");
    if (start)
        emit aboutToSleep();
    else
        emit resumed();
}

void DBusSessionWatcher::onSessionPropertiesChanged(const QString &interface, const QVariantMap &changed,
                                                    const QStringList &invalidated, const QDBusMessage &message)
{
    const QString owner = m_owners.value(kLogin1);
    // Changes to other interfaces on the same object, or to another session's path, are ignored.
    if (owner.isEmpty() || message.service() != owner || message.path() != m_sessionPath ||
        interface != kSessionInterface)
        return;
    // A sent value is used directly; one that is only named as invalidated is read again with Get.
    if (const auto it = changed.constFind(kLockedHint); it != changed.constEnd())
        setSource(kLogin1, it->toBool());
    else if (invalidated.contains(kLockedHint))
        readLockedHint();
}

void DBusSessionWatcher::onScreenSaverActiveChanged(bool active, const QDBusMessage &message)
{
    for (const ScreenSaver &saver : kScreenSavers) {
        const QString owner = m_owners.value(saver.name);
        // Both the interface and the path must match one service, and the sender must be that
        // service's current owner.
        if (message.interface() == saver.name && message.path() == saver.path && !owner.isEmpty() &&
            message.service() == owner)
            setSource(saver.name, active);
    }
}

// Example: the screen saver says locked while login1 says not, so the result is locked and
// locked() fires; a second source then saying locked changes nothing; only when every source says
// not locked does unlocked() fire.
void DBusSessionWatcher::setSource(const QString &source, bool isLocked)
{
    m_lockedBy.insert(source, isLocked);
    bool any = false;
    for (bool v : std::as_const(m_lockedBy))
        any = any || v;
    if (any == m_lockedNow)
        return;
    m_lockedNow = any;
    qCDebug(lcSession) << (any ? "Locked" : "Unlocked") << "as told by" << source;
    if (any)
        emit locked();
    else
        emit unlocked();
}

bool DBusSessionWatcher::isLocked() const
{
    return m_lockedNow;
}

void DBusSessionWatcher::setSleepDelay(bool wanted)
{
    // Asked on every change of the timer: only a change of mind does anything.
    if (wanted == m_delayWanted)
        return;
    m_delayWanted = wanted;
    reconcileDelay();
}

void DBusSessionWatcher::reconcileDelay()
{
    // Only one Inhibit call is in flight at a time; the reply calls this again, so a change of
    // mind made meanwhile still takes effect. If the delay is no longer wanted by then, the new
    // descriptor is closed right away.
    if (m_delayPending)
        return; // the reply reconciles again
    if (!m_delayWanted) {
        closeDelay();
        return;
    }
    // Nothing to do when the descriptor is already held or there is no system bus to ask.
    if (m_fd >= 0 || !m_system.isConnected())
        return;
    // Known to be missing: said once already.
    if (m_owners.contains(kLogin1) && m_owners.value(kLogin1).isEmpty())
        return;
    // A "delay" inhibitor makes sleep wait until its descriptor is closed; "sleep" is the only
    // kind of shutdown it holds back.
    QDBusMessage call = QDBusMessage::createMethodCall(kLogin1, kLogin1Path, kManager, QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral("BorritTimer")
         << QStringLiteral("Writing the running period before sleep") << QStringLiteral("delay");
    m_delayPending = true;
    auto *pending = new QDBusPendingCallWatcher(m_system.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        // Cleared before the reconcile below, which would otherwise return at once.
        m_delayPending = false;
        QDBusPendingReply<QDBusUnixFileDescriptor> reply = *w;
        if (reply.isError()) {
            // With login1 known to be missing the failure is expected, so it is logged at debug
            // level only.
            if (m_owners.value(kLogin1).isEmpty())
                qCDebug(lcSession).noquote() << "No sleep delay:" << reply.error().message();
            else
                qCWarning(lcSession).noquote() << "Could not delay sleep:" << reply.error().message();
            return;
        }
        // The reply's descriptor closes with the reply; the inhibitor is
        // held by a copy of our own until it is released.
        m_fd = ::fcntl(reply.value().fileDescriptor(), F_DUPFD_CLOEXEC, 0);
        if (m_fd < 0)
            qCWarning(lcSession).noquote() << "Could not keep the sleep delay:" << qt_error_string();
        // Applies any change of m_delayWanted made while the call was pending.
        reconcileDelay();
    });
}

void DBusSessionWatcher::closeDelay()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    // Reset so that a second call, or the destructor, does not close the descriptor again.
    m_fd = -1;
}
