#include "single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cstdio>

Q_LOGGING_CATEGORY(lcInstance, "borrit.instance")

namespace {
// The one request a later launch can make; anything else is ignored.
const QByteArray kActivate = QByteArrayLiteral("activate\n");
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
    // Stale only when its holder is gone, never by age: a copy may run for weeks.
    m_lock.setStaleLockTime(0);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::serve);
}

bool SingleInstance::claim()
{
    QDir().mkpath(QFileInfo(m_lock.fileName()).absolutePath());
    if (!m_lock.tryLock(0))
        return false;
    // A socket left by a killed copy: the lock says it is gone.
    if (!m_server.listen(m_socketPath)) {
        QLocalServer::removeServer(m_socketPath);
        if (!m_server.listen(m_socketPath))
            qCWarning(lcInstance).noquote() << "Cannot listen for later launches on" << m_socketPath << ":"
                                            << m_server.errorString();
    }
    return true;
}

int SingleInstance::handOver()
{
    // The running copy may still be starting (it takes the lock before it
    // listens) or busy with its start-up work.
    const bool raised = askRunningCopy(10000);
    std::printf("%s\n", raised ? "BorritTimer is already running; its window was brought to the front."
                               : "BorritTimer is already running.");
    std::fflush(stdout);
    return 0;
}

bool SingleInstance::askRunningCopy(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(int(deadline.remainingTime()))) {
            socket.write(kActivate);
            socket.waitForBytesWritten(int(deadline.remainingTime()));
            while (socket.bytesAvailable() < kDone.size() && socket.waitForReadyRead(int(deadline.remainingTime()))) {
            }
            return socket.readAll().startsWith(kDone);
        }
        QThread::msleep(50);
    }
    return false;
}

void SingleInstance::serve()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A peer that never sends its request is not kept waiting on.
        QTimer::singleShot(2000, socket, [socket] { socket->disconnectFromServer(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() < kActivate.size())
                return;
            if (socket->read(kActivate.size()) == kActivate) {
                qCInfo(lcInstance) << "A later launch asked for the window";
                emit activationRequested();
                socket->write(kDone);
            }
            socket->disconnectFromServer();
        });
    }
}

void SingleInstance::raiseOnRequest(QWidget *window)
{
    connect(this, &SingleInstance::activationRequested, window, [window] {
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        window->show();
        window->raise();
        window->activateWindow();
    });
}
