#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

// One running copy per profile: two copies would each write their own memory
// over the other's preference file. The first copy holds a lock file in the
// profile's config folder and listens on a local socket in the user's runtime
// folder; a later launch asks that copy, through the socket, to bring its
// window to the front.
//
// Only an answer on the socket proves that a copy runs. A lock file nobody
// holds open (its holder was killed, ran in another PID namespace, or left it
// empty) is stale and taken over at once; one whose holder answers nothing
// for the whole wait (it is quitting or hung) is taken over at the end of it.
// A lock that cannot be created at all does not keep the program from
// starting: a second copy would just not be detected.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // How long a later launch waits for a running copy to answer, or to end.
    static constexpr int kWaitMs = 10000;

    explicit SingleInstance(const QString &configFolder, QObject *parent = nullptr);

    // What a later launch passes to the running copy with its request: the
    // launcher's startup id, whose timestamp lets the window be activated.
    void setLaunchToken(const QByteArray &token) { m_launchToken = token; }

    // True when this copy is to run: it now holds the profile (or cannot, and
    // says so) and listens for later launches. False only when a running copy
    // acknowledged the request to come to the front.
    bool claim(int waitMs = kWaitMs);
    // For a later launch whose request was acknowledged: says so in one line
    // on standard output and gives the exit code (0).
    int handOver();
    // Stops answering later launches, for a copy that is quitting: they wait
    // for the lock instead of being told that this copy runs.
    void stopListening();

    QString socketPath() const { return m_socketPath; }
    QString lockPath() const { return m_lock.fileName(); }

signals:
    // A later launch asked for the window; token is the one it passed, if any.
    void activationRequested(const QByteArray &token);

private:
    bool askRunningCopy(const QDeadlineTimer &deadline);
    bool removeLockNobodyHolds();
    void listen();
    void serve();

    QLockFile m_lock;
    QString m_socketPath;
    QLocalServer m_server;
    QByteArray m_launchToken;
};
