#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

// What the desktop session tells about the user being away: the machine going
// to sleep and waking, the screen locking and unlocking. It can also hold back
// sleep for a moment, so that the running period is written before the
// machine stops.
class SessionWatcher : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~SessionWatcher() override = default;

    // Asks for sleep to wait for the program (true) or lets it go ahead
    // (false); returns at once, and may be called any number of times.
    virtual void setSleepDelay(bool wanted) = 0;
    // Whether the screen is locked as far as is known now.
    virtual bool isLocked() const = 0;

signals:
    // The machine is about to sleep; sleep waits for a held delay.
    void aboutToSleep();
    // The machine woke up.
    void resumed();
    // The screen locked or the screen saver came on; unlocked() when it is
    // off again and no source still says locked.
    void locked();
    void unlocked();
};

// login1 on the system bus (PrepareForSleep, a "delay" sleep inhibitor, and
// the LockedHint of this process's own session), and the screen savers of
// freedesktop and GNOME on the session bus (ActiveChanged). Every call is
// asynchronous. A missing bus or service is logged once and then ignored.
// Signals are believed only from the current owner of the service's name.
class DBusSessionWatcher final : public SessionWatcher {
    Q_OBJECT
public:
    DBusSessionWatcher(QDBusConnection systemBus = QDBusConnection::systemBus(),
                       QDBusConnection sessionBus = QDBusConnection::sessionBus(), QObject *parent = nullptr);
    ~DBusSessionWatcher() override;

    void setSleepDelay(bool wanted) override;
    bool isLocked() const override;

    // For diagnostics and tests: whether the sleep delay is held now, and
    // whether every question asked of the buses so far has been answered.
    bool holdsSleepDelay() const { return m_fd >= 0; }
    bool settled() const { return m_lookups == 0; }

private slots:
    void onPrepareForSleep(bool start, const QDBusMessage &message);
    void onSessionPropertiesChanged(const QString &interface, const QVariantMap &changed,
                                    const QStringList &invalidated, const QDBusMessage &message);
    void onScreenSaverActiveChanged(bool active, const QDBusMessage &message);

private:
    // Learns the owner of name on bus now and whenever it changes; found()
    // runs once the first answer is in, with the owner or empty.
    void followOwner(QDBusConnection &bus, const QString &name, std::function<void(const QString &)> found);
    void findSession();
    void readLockedHint();
    void setSource(const QString &source, bool isLocked);
    void reconcileDelay();
    void closeDelay();

    QDBusConnection m_system;
    QDBusConnection m_session;
    QHash<QString, QString> m_owners;       // well-known name -> unique name, "" when none
    QHash<QString, bool> m_lockedBy;        // source -> says locked
    QString m_sessionPath;                  // this process's login1 session object
    bool m_lockedNow = false;
    bool m_delayWanted = false;
    bool m_delayPending = false;            // an Inhibit call is in flight
    int m_fd = -1;                          // the delay inhibitor; closing it releases it
    int m_screenSaversAnswered = 0;
    int m_lookups = 0;                      // owner and session questions in flight
};
