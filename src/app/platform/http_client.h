#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>

class QNetworkAccessManager;

// What came back from one request. A reply with any status is a response;
// error is set only when none arrived (no connection, time-out, not HTTP).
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
    // The whole exchange, from connecting to the last byte, is bounded by timeout.
    virtual void get(const QUrl &url, std::chrono::milliseconds timeout, QObject *context,
                     std::function<void(const HttpResponse &)> done) = 0;
};

// QNetworkAccessManager with a deadline of our own: its transfer time-out only
// measures inactivity, so a server that trickles bytes would never trip it.
class QtHttpClient final : public QObject, public HttpClient {
    Q_OBJECT
public:
    explicit QtHttpClient(QObject *parent = nullptr);
    ~QtHttpClient() override;

    void get(const QUrl &url, std::chrono::milliseconds timeout, QObject *context,
             std::function<void(const HttpResponse &)> done) override;

private:
    QNetworkAccessManager *m_manager;
};
