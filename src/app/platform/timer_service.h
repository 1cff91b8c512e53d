#pragma once

#include "platform/clock.h"
#include "platform/timer_snapshot.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QVariantMap>

// The timer offered to other programs: they read what the screen last
// published and ask for actions, which the screen performs.
class TimerService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~TimerService() override = default;

    // The timer as it is now; called with every change of its shape, never
    // per tick.
    virtual void publish(const TimerSnapshot &snapshot) = 0;

signals:
    // Another program asked for this; it must be done before returning.
    void actionRequested(RemoteAction action);
};

class DBusTimerObject;

// io.github.borrittimer.Timer1 on the session bus (see
// data/dbus/io.github.borrittimer.Timer1.xml). The object is registered at
// once; the name is asked for without waiting, and a name held by another
// program costs one log line, the timer runs on. Calls arrive on the GUI
// thread and are answered there without waiting on anything.
class DBusTimerService final : public TimerService {
    Q_OBJECT
public:
    static const QString kInterface;

    // serviceName is the application id; the object's path is made from it.
    DBusTimerService(const Clock &clock, QString serviceName, QDBusConnection bus = QDBusConnection::sessionBus(),
                     QObject *parent = nullptr);
    ~DBusTimerService() override;

    void publish(const TimerSnapshot &snapshot) override;

    QString objectPath() const { return m_path; }
    // True once the bus confirmed the name is ours.
    bool ownsName() const { return m_ownsName; }

    // The interface's properties by name, as read now.
    QVariantMap properties() const;

private slots:
    void onNameAcquired(const QString &name, const QDBusMessage &message);
    void onNameLost(const QString &name, const QDBusMessage &message);

private:
    friend class DBusTimerObject;
    void requestName();

    const Clock &m_clock;
    QString m_serviceName;
    QString m_path;
    QDBusConnection m_bus;
    DBusTimerObject *m_object = nullptr;
    bool m_registered = false;
    bool m_ownsName = false;
    TimerSnapshot m_snapshot;
    QVariantMap m_announced; // the properties as last announced
};
