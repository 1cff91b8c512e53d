#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;
class QTimer;

// A plain-HTTP server on 127.0.0.1 for one kind of behaviour, so clients can
// be tested against real sockets without leaving the machine.
class LoopbackHttpServer : public QObject {
    Q_OBJECT
public:
    enum class Mode {
        Respond, // the fixed status and body, then close
        Silent,  // accept and read the request, never answer
        Drip,    // a 200 reply with the body, one byte every 300 ms
        Garbage,   // bytes that are not HTTP, then close
        Refused,   // nothing listens on the port any more
        Oversized, // a 200 reply declaring kOversizedBytes of body, sent as fast as it is taken
        Endless,   // a 200 reply without a declared length whose body never ends, as fast as it is taken
        Stream,    // like Endless, but kStreamChunk bytes every kStreamIntervalMs
    };

    explicit LoopbackHttpServer(Mode mode, int status = 200, QByteArray body = {}, QObject *parent = nullptr);
    ~LoopbackHttpServer() override;

    // Changes what the next request gets; Refused stops listening for good.
    void setBehaviour(Mode mode, int status = 200, QByteArray body = {});

    // The server's address with the given path.
    QUrl url(const QString &path) const;

    // Request heads (request line and headers) seen so far.
    QList<QByteArray> requests;
    // Bytes sent by the drip so far, over all connections.
    int dripped = 0;

    // Bytes the flooding modes handed to the network so far, heads included.
    qint64 poured = 0;

    static constexpr int kDripIntervalMs = 300;
    static constexpr qint64 kOversizedBytes = 200 * 1024 * 1024;
    static constexpr int kStreamChunk = 8 * 1024;
    static constexpr int kStreamIntervalMs = 50;

private:
    void onConnection();
    void onReadable(QTcpSocket *socket);
    QByteArray replyBytes() const;
    void pour(QTcpSocket *socket);

    QTcpServer m_server;
    quint16 m_port = 0;
    Mode m_mode = Mode::Respond;
    int m_status = 200;
    QByteArray m_body;
};
