#pragma once

#include "platform/http_client.h"

#include <QList>
#include <QPointer>

// Holds every request until the test answers it with finish().
class FakeHttpClient final : public HttpClient {
public:
    struct Request {
        QUrl url;
        std::chrono::milliseconds timeout;
        qint64 maxBodyBytes;
        QPointer<QObject> context;
        std::function<void(const HttpResponse &)> done;
    };
    QList<Request> requests;

    void get(const QUrl &url, std::chrono::milliseconds timeout, qint64 maxBodyBytes, QObject *context,
             std::function<void(const HttpResponse &)> done) override
    {
        requests.append({url, timeout, maxBodyBytes, context, std::move(done)});
    }

    // Completes request i as the real client would; nothing happens when its context is gone.
    void finish(qsizetype i, const HttpResponse &response)
    {
        Request r = requests.at(i);
        if (r.context)
            r.done(response);
    }
};
