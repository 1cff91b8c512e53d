/*
 * Listens on a free localhost port and answers each connection according to the current mode.
 * onConnection adopts every pending socket and keeps its input in a dynamic "head" property. Once
 * the blank line ending the head arrives, onReadable records the head and replies, stays silent,
 * sends junk or hands the socket to pour. pour writes a 200 head, then either a timed stream or a
 * body kept topped up from bytesWritten. Sockets are children of the server and delete themselves
 * on disconnect, taking their timers with them.
 */
#include "support/loopback_http_server.h"

#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <memory>

LoopbackHttpServer::LoopbackHttpServer(Mode mode, int status, QByteArray body, QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::onConnection);
    // No port is given, so the system picks a free one. Failing to listen aborts the whole test.
    if (!m_server.listen(QHostAddress::LocalHost))
        qFatal("loopback server: cannot listen: %s", qPrintable(m_server.errorString()));
    m_port = m_server.serverPort();
    setBehaviour(mode, status, std::move(body));
}

void LoopbackHttpServer::setBehaviour(Mode mode, int status, QByteArray body)
{
    m_mode = mode;
    m_status = status;
    m_body = std::move(body);
    // Closing the listener refuses new connections. Nothing here listens again, so a later
    // setBehaviour cannot undo Refused.
    if (mode == Mode::Refused)
        m_server.close();
}

LoopbackHttpServer::~LoopbackHttpServer() = default;

QUrl LoopbackHttpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

void LoopbackHttpServer::onConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        socket->setProperty("head", QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

QByteArray LoopbackHttpServer::replyBytes() const
{
    // Content-Length matches the body, and Connection: close lets the client take the disconnect
    // as the end of the reply.
    return QByteArrayLiteral("HTTP/1.1 ") + QByteArray::number(m_status) +
           QByteArrayLiteral(" Status\r\nContent-Type: application/json\r\nContent-Length: ") +
           QByteArray::number(m_body.size()) + QByteArrayLiteral("\r\nConnection: close\r\n\r\n") + m_body;
}

void LoopbackHttpServer::onReadable(QTcpSocket *socket)
{
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    socket->setProperty("head", head);
    const qsizetype end = head.indexOf("\r\n\r\n");
    // Bytes after the head, such as a request body, keep accumulating but are ignored. The
    // answered flag gives each socket exactly one reply.
    if (end < 0 || socket->property("answered").toBool())
        return;
    socket->setProperty("answered", true);
    requests.append(head.left(end));

    switch (m_mode) {
    case Mode::Respond:
        socket->write(replyBytes());
        socket->disconnectFromHost();
        break;
    case Mode::Silent:
    case Mode::Refused:
        break;
    case Mode::Garbage:
        socket->write(QByteArrayLiteral("\x01\x02 this is not HTTP at all \xff\xfe\r\n\r\n"));
        socket->disconnectFromHost();
        break;
    case Mode::Oversized:
    case Mode::Endless:
    case Mode::Stream:
        pour(socket);
        break;
    case Mode::Drip: {
        auto *timer = new QTimer(socket);
        const QByteArray bytes = replyBytes();
        // at is the drip's own position, held in the mutable lambda. One byte goes out per 300 ms
        // tick, so a 100-byte reply takes about 30 s.
        connect(timer, &QTimer::timeout, socket, [this, socket, timer, bytes, at = qsizetype(0)]() mutable {
            if (at >= bytes.size()) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(bytes.mid(at++, 1));
            ++dripped;
        });
        timer->start(kDripIntervalMs);
        break;
    }
    }
}

void LoopbackHttpServer::pour(QTcpSocket *socket)
{
    QByteArray head = QByteArrayLiteral("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n");
    if (m_mode == Mode::Oversized)
        head += QByteArrayLiteral("Content-Length: ") + QByteArray::number(kOversizedBytes) + "\r\n";
    head += QByteArrayLiteral("Connection: close\r\n\r\n");
    // Counts bytes the socket handed to the system, head included, for every flooding mode.
    connect(socket, &QTcpSocket::bytesWritten, this, [this](qint64 n) { poured += n; });
    socket->write(head);
    if (m_mode == Mode::Stream) {
        auto *timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket] {
            if (socket->state() == QAbstractSocket::ConnectedState)
                socket->write(QByteArray(kStreamChunk, 'x'));
        });
        timer->start(kStreamIntervalMs);
        return;
    }
    // Keeps a few chunks queued, so the body goes out as fast as the client reads it.
    const QByteArray chunk(64 * 1024, 'x');
    // left is the body still due: kOversizedBytes for Oversized, and -1, meaning no end, for
    // Endless. It is shared so every call of topUp counts down one value.
    auto left = std::make_shared<qint64>(m_mode == Mode::Oversized ? kOversizedBytes : -1);
    const auto topUp = [socket, chunk, left] {
        // Adds chunks only while fewer than 256 KiB (four 64 KiB chunks) wait in the socket's
        // buffer. With 300 KiB queued, nothing is added until writes drain it.
        while (*left != 0 && socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 4 * chunk.size()) {
            const qint64 n = *left < 0 ? chunk.size() : std::min<qint64>(*left, chunk.size());
            socket->write(chunk.constData(), n);
            if (*left > 0)
                *left -= n;
        }
        // Closes only once the declared length is all queued and written; Endless never gets here.
        if (*left == 0 && socket->bytesToWrite() == 0)
            socket->disconnectFromHost();
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
    // The first call fills the buffer; after that, bytesWritten calls it as the client reads.
    topUp();
}
