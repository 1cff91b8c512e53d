#include "platform/display_list.h"
#include "platform/window_manager.h"
#include "providers/timer_provider.h"
#include "screens/display_picker.h"
#include "screens/timer_screen_controls.h"
#include "support/app_harness.h"
#include "widgets/overlay_host.h"

#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>

// The timer screen on Qt's own window manager and display list, on an
// offscreen desktop of two displays: 1440 × 900 on the left, 1280 × 1024 on
// the right.
class FullscreenDisplaysTest : public QObject, public AppHarness {
    Q_OBJECT

    std::unique_ptr<QtDisplayList> displays;
    std::unique_ptr<QtWindowManager> wm;

    // Starts the app as start-up does: a normal window, shown, then full screen.
    void start()
    {
        platform = fake->platform();
        frame = std::make_unique<QWidget>();
        displays = std::make_unique<QtDisplayList>();
        wm = std::make_unique<QtWindowManager>(frame.get(), displays.get());
        platform.displays = displays.get();
        platform.windowManager = wm.get();
        wm->ensureInitialized();
        frame->resize(800, 600);
        app = std::make_unique<BorritTimerApp>(platform, frame.get());
        QCoreApplication::processEvents();
        screen = frame->findChild<TimerScreen *>();
        QVERIFY(screen);
        wm->show();
        wm->setFullScreen(true);
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        QTRY_VERIFY(store<TimerProvider>()->onComplete); // the first frame is behind us
        QTRY_COMPARE(frame->focusWidget(), screen);
    }
    void key(int k) { QTest::keyClick(frame->windowHandle(), Qt::Key(k)); }
    TimerProvider *timer() { return store<TimerProvider>(); }

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), 2); }
    void init() { initHarness(); }
    void cleanup()
    {
        resetHarness();
        wm.reset();
        displays.reset();
    }

    void theDisplayButtonShowsWithTwoDisplays()
    {
        start();
        QCOMPARE(screen->displayCount(), 2);
        QVERIFY(screen->displayButton()->isVisible());
    }

    // The button follows each press at once; the window follows.
    void fullScreenKeyTwiceComesBackToFullScreen()
    {
        start();
        key(Qt::Key_F);
        QCOMPARE(screen->fullscreenButton()->iconName(), QStringLiteral("fullscreen"));
        QVERIFY(!wm->isFullScreen());
        key(Qt::Key_F);
        QCOMPARE(screen->fullscreenButton()->iconName(), QStringLiteral("fullscreen_exit"));
        QVERIFY(wm->isFullScreen());
        QCOMPARE(frame->geometry(), QGuiApplication::primaryScreen()->geometry());
    }

    // Left through the system's own control, Escape no longer leaves full
    // screen: it resets the paused period instead.
    void escapeAfterTheSystemLeftFullScreenResets()
    {
        start();
        timer()->toggleTimer();
        fake->clock.advanceSeconds(10);
        timer()->toggleTimer();
        QCOMPARE(timer()->remainingSeconds(), 1490);
        frame->setWindowState(Qt::WindowNoState);
        QVERIFY(!screen->isFullscreen());
        QCOMPARE(screen->fullscreenButton()->iconName(), QStringLiteral("fullscreen"));
        QTRY_COMPARE(frame->focusWidget(), screen);
        key(Qt::Key_Escape);
        QCOMPARE(timer()->remainingSeconds(), 1500);
        QVERIFY(!wm->isFullScreen());
    }

    void pickerMovesOntoTheSecondDisplayThenGoesFullScreen()
    {
        start();
        key(Qt::Key_M);
        OverlayLayer *layer = screen->overlays()->topOverlay();
        QVERIFY(layer);
        auto *picker = qobject_cast<DisplayPicker *>(layer->content());
        QVERIFY(picker);
        QCOMPARE(picker->titles(), (QStringList{QStringLiteral("Primary Display"), QStringLiteral("Display 2")}));
        const QList<QAbstractButton *> rows = picker->findChildren<QAbstractButton *>();
        QCOMPARE(rows.size(), 2);
        rows.at(1)->click();
        QTRY_COMPARE(frame->windowHandle()->screen()->name(), QStringLiteral("right"));
        QVERIFY(wm->isFullScreen());
        QVERIFY(screen->isFullscreen());
        QCOMPARE(frame->geometry(), QRect(1440, 0, 1280, 1024));
        QTRY_VERIFY(!screen->overlays()->topOverlay());
    }

    // After the window was minimised and restored, the keys work without a
    // click into the window, whatever held the focus before.
    void keysWorkAfterARestore()
    {
        start();
        auto *elsewhere = new QLineEdit(frame.get());
        elsewhere->show();
        elsewhere->setFocus();
        QCOMPARE(frame->focusWidget(), elsewhere);
        frame->setWindowState(Qt::WindowMinimized);
        wm->restore();
        QTRY_COMPARE(frame->focusWidget(), screen);
        key(Qt::Key_Space);
        QVERIFY(timer()->isRunning());
    }
};

QTEST_MAIN(FullscreenDisplaysTest)
#include "test_fullscreen_displays.moc"
