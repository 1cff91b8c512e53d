#include "support/fake_platform.h"

void FakeWindowManager::waitUntilReadyToShow(const WindowOptions &o, std::function<void()> ready)
{
    // The ready handler is kept so a test decides when the window is ready.
    ops << QStringLiteral("waitUntilReadyToShow");
    applyOptions(o);
    pendingReady = std::move(ready);
}
