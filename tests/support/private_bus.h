#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QStringList>
#include <QTemporaryFile>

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
    // The daemon's address, for a child process's DBUS_SESSION_BUS_ADDRESS.
    QString address() const { return m_address; }

private:
    QTemporaryFile m_config;
    QProcess m_daemon;
    QString m_address;
    QStringList m_names;
};
