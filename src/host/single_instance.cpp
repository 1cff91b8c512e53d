#include "single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <cstdio>

Q_LOGGING_CATEGORY(lcInstance, "borrit.instance")

namespace {
// The one request a later launch can make; anything else is ignored.
// "activate", then optionally a space and the later launch's startup id.
const QByteArray kActivate = QByteArrayLiteral("activate");
constexpr qint64 kMaxRequest = 1024;
const QByteArray kDone = QByteArrayLiteral("ok\n");

// Named from the application id and the profile, so each profile has its own.
QString socketPathFor(const QString &configFolder)
{
    const QByteArray profile =
        QCryptographicHash::hash(QDir(configFolder).absolutePath().toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    // The runtime folder belongs to the user alone: no one else can reach or
    // take the name.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QLatin1Char('/') +
           QStringLiteral(BORRIT_APP_ID "-") + QString::fromLatin1(profile);
}
} // namespace

SingleInstance::SingleInstance(const QString &configFolder, QObject *parent)
    : QObject(parent),
      m_lock(configFolder + QStringLiteral("/BorritTimer.lock")),
      m_socketPath(socketPathFor(configFolder))
{
    // Whether the lock is stale is told by who holds it open, never by its age
    // (a copy may run for weeks) or by the process id written in it (that id
    // may belong to another PID namespace, or be our own).
    m_lock.setStaleLockTime(0);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::serve);
}

bool SingleInstance::claim(int waitMs)
{
    QDir().mkpath(QFileInfo(m_lock.fileName()).absolutePath());
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (m_lock.tryLock(0)) {
            listen();
            return true;
        }
        if (m_lock.error() != QLockFile::LockFailedError) {
            // No lock can be made here (permissions, a full disk). A running
            // copy can still be asked; without one, this copy runs unguarded.
            if (askRunningCopy(deadline))
                return false;
            qCWarning(lcInstance).noquote()
                << "Cannot create the lock file" << m_lock.fileName()
                << (m_lock.error() == QLockFile::PermissionError ? "(permission denied)" : "(full disk or other error)")
                << "- starting anyway; a second copy on this profile would not be detected";
            listen();
            return true;
        }
        if (askRunningCopy(deadline))
            return false;
        if (removeLockNobodyHolds()) {
            qCInfo(lcInstance).noquote() << "Took over the stale lock file" << m_lock.fileName();
            continue;
        }
        if (deadline.hasExpired()) {
            qCWarning(lcInstance).noquote() << "The copy holding" << m_lock.fileName() << "did not answer in"
                                            << waitMs / 1000 << "s; taking the profile over";
            QFile::remove(m_lock.fileName());
            if (m_lock.tryLock(0)) {
                listen();
                return true;
            }
            qCWarning(lcInstance).noquote() << "Cannot take the lock file" << m_lock.fileName()
                                            << "- starting anyway; a second copy on this profile would not be detected";
            listen();
            return true;
        }
        // Its holder is starting (it listens right after locking) or quitting
        // (it stopped listening and lets go of the lock when it ends).
        QThread::msleep(50);
    }
}

bool SingleInstance::removeLockNobodyHolds()
{
    // Two launches must not both clear the way: the later one would remove
    // the lock the earlier one has just made. Where even this guard cannot be
    // made, the removal goes ahead without it.
    QLockFile guard(m_lock.fileName() + QStringLiteral(".rmlock"));
    if (!guard.tryLock(0) && guard.error() == QLockFile::LockFailedError)
        return false;
    // Fails while any process holds the file open and locked.
    return m_lock.removeStaleLockFile();
}

void SingleInstance::listen()
{
    // A socket left behind by a copy that is gone: the lock says so.
    if (!m_server.listen(m_socketPath)) {
        QLocalServer::removeServer(m_socketPath);
        if (!m_server.listen(m_socketPath))
            qCWarning(lcInstance).noquote() << "Cannot listen for later launches on" << m_socketPath << ":"
                                            << m_server.errorString();
    }
}

void SingleInstance::stopListening()
{
    m_server.close();
}

int SingleInstance::handOver()
{
    std::printf("%s\n", "BorritTimer is already running; its window was brought to the front.");
    std::fflush(stdout);
    return 0;
}

bool SingleInstance::askRunningCopy(const QDeadlineTimer &deadline)
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    // Nobody listening fails at once; a listener accepts at once.
    if (!socket.waitForConnected(100))
        return false;
    socket.write(kActivate + (m_launchToken.isEmpty() ? QByteArray() : ' ' + m_launchToken) + '\n');
    socket.waitForBytesWritten(int(deadline.remainingTime()));
    // A busy copy answers late; one that ends meanwhile closes the connection.
    while (socket.bytesAvailable() < kDone.size() && socket.state() == QLocalSocket::ConnectedState &&
           socket.waitForReadyRead(int(qMax<qint64>(0, deadline.remainingTime())))) {
    }
    return socket.readAll().startsWith(kDone);
}

void SingleInstance::serve()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A peer that never sends its request is not kept waiting on.
        QTimer::singleShot(2000, socket, [socket] { socket->disconnectFromServer(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxRequest)
                    socket->disconnectFromServer();
                return;
            }
            const QByteArray line = socket->readLine(kMaxRequest).trimmed();
            const QByteArray token = line.mid(kActivate.size()).trimmed();
            if (line.startsWith(kActivate) && (line.size() == kActivate.size() || line.at(kActivate.size()) == ' ')) {
                qCInfo(lcInstance) << "A later launch asked for the window";
                emit activationRequested(token);
                socket->write(kDone);
            }
            socket->disconnectFromServer();
        });
    }
}
