#include "platform/http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>

namespace {
// Qt reports a complete reply with a 4xx or 5xx status as an error too; those
// (and success) carry a response, everything else means none arrived whole.
bool carriesResponse(QNetworkReply::NetworkError e)
{
    return e == QNetworkReply::NoError ||
           (e >= QNetworkReply::ContentAccessDenied && e <= QNetworkReply::UnknownContentError) ||
           (e >= QNetworkReply::InternalServerError && e <= QNetworkReply::UnknownServerError);
}
} // namespace

QtHttpClient::QtHttpClient(QObject *parent) : QObject(parent), m_manager(new QNetworkAccessManager(this)) {}

QtHttpClient::~QtHttpClient() = default;

void QtHttpClient::get(const QUrl &url, std::chrono::milliseconds timeout, qint64 maxBodyBytes, QObject *context,
                       std::function<void(const HttpResponse &)> done)
{
    if (!m_held) {
        send(url, timeout, maxBodyBytes, context, std::move(done));
        return;
    }
    // A context gone before the release abandons its request, as it would a sent one.
    const bool hasContext = context != nullptr;
    m_waiting.append([this, url, timeout, maxBodyBytes, hasContext, guard = QPointer<QObject>(context),
                      done = std::move(done)] {
        if (!hasContext || guard)
            send(url, timeout, maxBodyBytes, guard, done);
    });
}

void QtHttpClient::releaseRequests()
{
    m_held = false;
    const QList<std::function<void()>> waiting = std::exchange(m_waiting, {});
    for (const std::function<void()> &request : waiting)
        request();
}

void QtHttpClient::send(const QUrl &url, std::chrono::milliseconds timeout, qint64 maxBodyBytes, QObject *context,
                        std::function<void(const HttpResponse &)> done)
{
    QNetworkReply *reply = m_manager->get(QNetworkRequest(url));
    auto timedOut = std::make_shared<bool>(false);

    // The body is held whole until the reply ends, so a server must not decide
    // its size: a declared length over the limit ends the request before any
    // of it is read, and an undeclared (or compressed) one when the bytes
    // waiting pass the limit. The read buffer stops Qt reading far beyond it.
    maxBodyBytes = std::max<qint64>(0, maxBodyBytes);
    reply->setReadBufferSize(maxBodyBytes + 1);
    auto tooLarge = std::make_shared<bool>(false);
    const auto checkSize = [reply, tooLarge, maxBodyBytes] {
        if (*tooLarge || reply->isFinished())
            return;
        bool declared = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&declared);
        if ((declared && length > maxBodyBytes) || reply->bytesAvailable() > maxBodyBytes) {
            *tooLarge = true;
            reply->abort();
        }
    };
    connect(reply, &QNetworkReply::metaDataChanged, reply, checkSize);
    connect(reply, &QNetworkReply::readyRead, reply, checkSize);

    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    deadline->setTimerType(Qt::PreciseTimer); // a coarse timer may fire 5% early
    connect(deadline, &QTimer::timeout, reply, [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    deadline->start(timeout);

    const bool hasContext = context != nullptr;
    QPointer<QObject> guard(context);
    if (context)
        connect(context, &QObject::destroyed, reply, &QNetworkReply::abort);

    connect(reply, &QNetworkReply::finished, this, [=, done = std::move(done)] {
        reply->deleteLater();
        if (hasContext && !guard)
            return;
        HttpResponse response;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (*timedOut) {
            response.error = QStringLiteral("timed out: no complete reply within %1 ms").arg(timeout.count());
        } else if (*tooLarge) {
            response.error = QStringLiteral("the reply's body is larger than %1 bytes").arg(maxBodyBytes);
        } else if (status.toInt() > 0 && carriesResponse(reply->error())) {
            // An error status is still a response: its body and status go to the caller.
            response.status = status.toInt();
            response.body = reply->readAll();
        } else {
            response.error = reply->errorString();
        }
        done(response);
    });
}
