#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <optional>

// A button offered on a notification: the key reported back when it is
// pressed, and its text. An empty key offers none.
struct NotificationButton {
    QString key;
    QString label;
};

// Desktop notifications of this program: at most one is on screen, each new
// one replacing the one before.
class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~DesktopNotifier() override = default;

    // Shows a notification, or replaces the one shown; returns at once. The
    // button is offered where the service can show buttons.
    virtual void notify(const QString &title, const QString &body, const NotificationButton &button = {}) = 0;

signals:
    // The user activated (clicked) the notification.
    void activated();
    // The user pressed the button of the notification shown.
    void buttonInvoked(const QString &key);
};

// The freedesktop Notifications service on the session bus. Every call is
// asynchronous; without the service a notification is dropped with one log
// line. Only the service that took a notification is believed about its
// activation and its buttons. Whether the service shows buttons is asked once
// (again after it restarted), before the first notification.
class DBusDesktopNotifier final : public DesktopNotifier {
    Q_OBJECT
public:
    // appName and appIcon name the program to the notification service; the
    // icon is an icon-theme name, which is also the desktop entry's id.
    DBusDesktopNotifier(QString appName, QString appIcon, QDBusConnection bus = QDBusConnection::sessionBus(),
                        QObject *parent = nullptr);

    void notify(const QString &title, const QString &body, const NotificationButton &button = {}) override;

    // The service's id of the notification shown; 0 when none is.
    uint currentId() const { return m_id; }

private slots:
    void onActionInvoked(uint id, const QString &action, const QDBusMessage &message);
    void onClosed(uint id, uint reason, const QDBusMessage &message);
    void onOwnerChanged(const QString &service, const QString &oldOwner, const QString &newOwner);
    void onActivationToken(uint id, const QString &token, const QDBusMessage &message);

private:
    struct Pending {
        QString title, body;
        NotificationButton button;
    };
    void send(const Pending &n);
    void askCapabilities(const Pending &n);

    QString m_appName;
    QString m_appIcon;
    QDBusConnection m_bus;
    uint m_id = 0;
    QString m_service; // unique bus name of the service that holds m_id
    // The service's owner as last announced; a reply from an owner already
    // replaced carries an id that means nothing any more.
    QString m_owner;
    bool m_ownerAnnounced = false;
    bool m_inFlight = false;
    // A notification asked for while another is on its way: sent once the
    // first one's id is known, so that it replaces instead of stacking.
    bool m_queued = false;
    Pending m_queuedNotification;
    // What the service said it can do; nullopt until it answered.
    std::optional<bool> m_canShowButtons;
    QString m_buttonKey; // the button on the notification shown
};
