/*
 * Keeps the window manager's ready handler for the test, and stores the update checker's
 * completion until answer() runs it.
 */
#include "support/fake_platform.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

void FakeWindowManager::waitUntilReadyToShow(const WindowOptions &o, std::function<void()> ready)
{
    // The ready handler is kept so a test decides when the window is ready.
    ops << QStringLiteral("waitUntilReadyToShow");
    applyOptions(o);
    pendingReady = std::move(ready);
}

void FakeUpdateChecker::initialize(QObject *context, std::function<void()> done)
{
    // A null context always gets done; a context given and later destroyed skips it.
    m_pending = [guard = QPointer<QObject>(context), hasContext = context != nullptr, done = std::move(done)] {
        if (!hasContext || guard)
            done();
    };
    if (!held)
        QTimer::singleShot(0, context ? context : qApp, [this] { answer(); });
}

void FakeUpdateChecker::answer()
{
    // Cleared before the call, so a second answer() does nothing.
    if (auto pending = std::exchange(m_pending, {}))
        pending();
}
