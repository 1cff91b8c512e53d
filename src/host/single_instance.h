#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

class QWidget;

// One running copy per profile: two copies would each write their own memory
// over the other's preference file. The first copy holds a lock file in the
// profile's config folder and listens on a local socket in the user's runtime
// folder; a later launch finds the lock taken and asks that copy, through the
// socket, to bring its window to the front. The lock of a copy that was
// killed is stale and taken over.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString &configFolder, QObject *parent = nullptr);

    // True when this copy now holds the profile: it listens for later launches.
    bool claim();
    // For a later launch: asks the running copy to come to the front, says so
    // in one line on standard output and gives the exit code (0).
    int handOver();
    // Brings window to the front whenever a later launch asks for it.
    void raiseOnRequest(QWidget *window);

    QString socketPath() const { return m_socketPath; }

signals:
    void activationRequested();

private:
    bool askRunningCopy(int timeoutMs);
    void serve();

    QLockFile m_lock;
    QString m_socketPath;
    QLocalServer m_server;
};
