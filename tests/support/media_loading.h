#pragma once

#include "platform/media_backend.h"

#include <QEventLoop>
#include <QTimer>

// Starts loading the back-end and runs the event loop until it has loaded
// (or timeoutMs passes); true when it is ready to play.
inline bool loadMediaBackend(MediaBackend &backend, int timeoutMs = 20000)
{
    backend.initialize();
    QEventLoop loop;
    QObject context;
    bool over = false;
    backend.whenLoaded(&context, [&] {
        over = true;
        loop.quit();
    });
    if (!over) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return backend.state() == MediaBackend::State::Ready;
}
