#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>

class QNetworkAccessManager;

// What came back from one request. A reply with any status is a response;
// error is set only when none arrived (no connection, time-out, not HTTP, a
// body over the request's size limit).
struct HttpResponse {
    int status = 0;
    QByteArray body;
    QString error;

    bool failed() const { return !error.isEmpty(); }
};

// Plain HTTP(S) requests that complete on the caller's event loop.
class HttpClient {
public:
    HttpClient() = default;
    virtual ~HttpClient() = default;
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    // Starts a GET of url with no extra headers. done runs once, later, unless
    // context or the client is destroyed first (which abandons the request).
    // The whole exchange, from connecting to the last byte, is bounded by
    // timeout; a body longer than maxBodyBytes ends it as soon as that shows.
    virtual void get(const QUrl &url, std::chrono::milliseconds timeout, qint64 maxBodyBytes, QObject *context,
                     std::function<void(const HttpResponse &)> done) = 0;
};

// QNetworkAccessManager with a deadline of our own: its transfer time-out only
// measures inactivity, so a server that trickles bytes would never trip it.
class QtHttpClient final : public QObject, public HttpClient {
    Q_OBJECT
public:
    explicit QtHttpClient(QObject *parent = nullptr);
    ~QtHttpClient() override;

    void get(const QUrl &url, std::chrono::milliseconds timeout, qint64 maxBodyBytes, QObject *context,
             std::function<void(const HttpResponse &)> done) override;

    // While held, requests wait and are sent, in order, on release; their
    // deadlines start then. The first HTTPS request loads the TLS back-end and
    // the system's certificates on the calling thread, which the window's
    // first frame need not wait for.
    void holdRequests() { m_held = true; }
    void releaseRequests();

private:
    void send(const QUrl &url, std::chrono::milliseconds timeout, qint64 maxBodyBytes, QObject *context,
              std::function<void(const HttpResponse &)> done);

    QNetworkAccessManager *m_manager;
    bool m_held = false;
    QList<std::function<void()>> m_waiting;
};
