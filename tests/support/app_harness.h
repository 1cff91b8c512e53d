#pragma once

#include "borrit_timer_app.h"
#include "screens/timer_screen.h"
#include "support/fake_platform.h"

#include <QTest>
#include <memory>

// The real root and timer screen in a shown window, on fake facilities.
// init() before each test, reset() after.
class AppHarness {
protected:
    std::unique_ptr<FakePlatform> fake;
    Platform platform;
    std::unique_ptr<QWidget> frame;
    std::unique_ptr<BorritTimerApp> app;
    TimerScreen *screen = nullptr;
    // Set before show(), the app runs on this real preference file instead of
    // the fake store.
    std::unique_ptr<JsonPreferenceStore> filePrefs;
    // Set before show(), the app shows this panel item instead of the fake.
    PanelItem *panelItem = nullptr;

    // A returning user by default: the first-launch question was answered.
    void initHarness()
    {
        fake = std::make_unique<FakePlatform>();
        fake->prefs.setBool(QStringLiteral("isFirstLaunch"), false);
    }
    void resetHarness()
    {
        app.reset();
        frame.reset();
        filePrefs.reset();
        panelItem = nullptr;
        screen = nullptr;
    }
    // Builds the root in a window of the given size and shows it.
    void show(QSize size)
    {
        platform = fake->platform();
        if (filePrefs)
            platform.prefs = filePrefs.get();
        if (panelItem)
            platform.panel = panelItem;
        frame = std::make_unique<QWidget>();
        frame->resize(size);
        app = std::make_unique<BorritTimerApp>(platform, frame.get());
        QCoreApplication::processEvents(); // the stores' queued loads
        screen = frame->findChild<TimerScreen *>();
        QVERIFY(screen);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    }
    template <typename T> T *store() { return app->stores().read<T>(); }
};
