#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QStringList>

// A dbus-daemon of the test's own, so a test never touches the desktop's
// session bus. Each named connection is a separate peer on it.
class PrivateBus {
public:
    PrivateBus() = default;
    ~PrivateBus();
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    // Starts the daemon; false when it cannot run here.
    bool start();
    // The peer of this name, connected on first use.
    QDBusConnection connection(const QString &name);
    // For DBUS_SESSION_BUS_ADDRESS of a child process.
    QString address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
    QStringList m_names;
};
