#include "platform/desktop_notifier.h"

#include "platform/window_manager.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QLoggingCategory>
#include <QVariantMap>

Q_LOGGING_CATEGORY(lcNotify, "borrit.notifications")

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDefaultAction = QStringLiteral("default");
} // namespace

DBusDesktopNotifier::DBusDesktopNotifier(QString appName, QString appIcon, QDBusConnection bus, QObject *parent)
    : DesktopNotifier(parent), m_appName(std::move(appName)), m_appIcon(std::move(appIcon)), m_bus(std::move(bus))
{
    if (!m_bus.isConnected())
        return;
    // No service name in the match: naming one would make Qt look up its
    // owner with a blocking call. The sender is checked on arrival instead.
    m_bus.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString, QDBusMessage)));
    m_bus.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onClosed(uint, uint, QDBusMessage)));
    // Sent just before ActionInvoked by a service that can: what lets a
    // Wayland compositor give the clicked program the focus.
    m_bus.connect(QString(), kPath, kInterface, QStringLiteral("ActivationToken"), this,
                  SLOT(onActivationToken(uint, QString, QDBusMessage)));
    // An id means something only to the service that gave it: a restarted
    // service may have handed it to another program's notification, which a
    // replaces_id would then overwrite. The watcher only adds a match rule.
    auto *watcher = new QDBusServiceWatcher(kService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &DBusDesktopNotifier::onOwnerChanged);
}

void DBusDesktopNotifier::notify(const QString &title, const QString &body, const NotificationButton &button)
{
    const Pending n{title, body, button};
    if (m_inFlight) {
        m_queued = true;
        m_queuedNotification = n;
        return;
    }
    if (m_bus.isConnected() && !m_canShowButtons)
        askCapabilities(n);
    else
        send(n);
}

void DBusDesktopNotifier::askCapabilities(const Pending &n)
{
    // Asked only when there is something to show, so the service is never
    // started just to answer; what comes meanwhile waits as for a reply.
    m_inFlight = true;
    const QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, n](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        m_inFlight = false;
        QDBusPendingReply<QStringList> reply = *w;
        // A service that cannot say is taken to show no buttons, and asked
        // again next time; the notification itself reports a missing service.
        if (!reply.isError())
            m_canShowButtons = reply.value().contains(QStringLiteral("actions"));
        send(n);
    });
}

void DBusDesktopNotifier::send(const Pending &n)
{
    if (!m_bus.isConnected()) {
        qCWarning(lcNotify).noquote() << "Could not post a desktop notification: no session bus";
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    const QVariantMap hints{
        {QStringLiteral("desktop-entry"), m_appIcon},
        {QStringLiteral("urgency"), QVariant::fromValue(uchar(1))},
    };
    // The default action is what a click on the notification invokes.
    QStringList actions{kDefaultAction, m_appName};
    const bool withButton = m_canShowButtons.value_or(false) && !n.button.key.isEmpty()
                            && n.button.key != kDefaultAction;
    if (withButton)
        actions << n.button.key << n.button.label;
    call << m_appName << m_id << m_appIcon << n.title << n.body << actions << hints << qint32(-1);
    m_inFlight = true;
    const QString buttonKey = withButton ? n.button.key : QString();
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, buttonKey](QDBusPendingCallWatcher *w) {
        w->deleteLater();
        m_inFlight = false;
        QDBusPendingReply<uint> reply = *w;
        if (reply.isError()) {
            qCWarning(lcNotify).noquote() << "Could not post a desktop notification:" << reply.error().message();
        } else if (!m_ownerAnnounced || reply.reply().service() == m_owner) {
            m_id = reply.value();
            m_service = reply.reply().service();
            m_buttonKey = buttonKey;
        }
        if (std::exchange(m_queued, false))
            notify(m_queuedNotification.title, m_queuedNotification.body, m_queuedNotification.button);
    });
}

void DBusDesktopNotifier::onActionInvoked(uint id, const QString &action, const QDBusMessage &message)
{
    if (id == 0 || id != m_id || message.service() != m_service)
        return;
    if (action == kDefaultAction)
        emit activated();
    else if (!m_buttonKey.isEmpty() && action == m_buttonKey)
        emit buttonInvoked(action);
}

void DBusDesktopNotifier::onActivationToken(uint id, const QString &token, const QDBusMessage &message)
{
    if (id != 0 && id == m_id && message.service() == m_service)
        offerActivationToken(token.toUtf8());
}

void DBusDesktopNotifier::onClosed(uint id, uint, const QDBusMessage &message)
{
    // A closed notification cannot be replaced: the next one starts afresh.
    if (id != 0 && id == m_id && message.service() == m_service) {
        m_id = 0;
        m_buttonKey.clear();
    }
}

void DBusDesktopNotifier::onOwnerChanged(const QString &, const QString &, const QString &newOwner)
{
    m_owner = newOwner;
    m_ownerAnnounced = true;
    // Another service may show buttons, or not.
    m_canShowButtons.reset();
    if (newOwner != m_service) {
        m_id = 0;
        m_service.clear();
        m_buttonKey.clear();
    }
}
