#include "support/loopback_http_server.h"

#include <QTcpSocket>
#include <QTimer>

LoopbackHttpServer::LoopbackHttpServer(Mode mode, int status, QByteArray body, QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::onConnection);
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
    return QByteArrayLiteral("HTTP/1.1 ") + QByteArray::number(m_status) +
           QByteArrayLiteral(" Status\r\nContent-Type: application/json\r\nContent-Length: ") +
           QByteArray::number(m_body.size()) + QByteArrayLiteral("\r\nConnection: close\r\n\r\n") + m_body;
}

void LoopbackHttpServer::onReadable(QTcpSocket *socket)
{
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    socket->setProperty("head", head);
    const qsizetype end = head.indexOf("\r\n\r\n");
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
    case Mode::Drip: {
        auto *timer = new QTimer(socket);
        const QByteArray bytes = replyBytes();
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
