#include "platform/window_manager.h"
#include "support/fake_platform.h"

#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QWindow>

// The Qt window manager on the offscreen platform: geometry and events.
class WindowManagerTest : public QObject {
    Q_OBJECT

private slots:
    void centresOnTheDisplayHoldingThePointer_data()
    {
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QPoint>("topLeft");
        // second display to the right, its visible area below a 40 px panel
        QTest::newRow("on the second") << QPoint(2500, 500) << QPoint(1920 + (1280 - 800) / 2, 40 + (984 - 600) / 2);
        QTest::newRow("on the first") << QPoint(10, 10) << QPoint((1920 - 800) / 2, (1080 - 600) / 2);
        QTest::newRow("between displays: primary") << QPoint(-50, -50) << QPoint((1920 - 800) / 2, (1080 - 600) / 2);
        // the display is found by its whole area, the window centred on its visible part
        QTest::newRow("on the second display's panel") << QPoint(2500, 10)
                                                       << QPoint(1920 + (1280 - 800) / 2, 40 + (984 - 600) / 2);
        QTest::newRow("on the edge between them") << QPoint(1920, 500)
                                                  << QPoint(1920 + (1280 - 800) / 2, 40 + (984 - 600) / 2);
    }
    void centresOnTheDisplayHoldingThePointer()
    {
        QFETCH(QPoint, cursor);
        QFETCH(QPoint, topLeft);
        FakeDisplayList displays;
        displays.list.append(DisplayInfo{QStringLiteral("second"), QSizeF(1280, 1024), QPointF(1920, 40), QSizeF(1280, 984), QPointF(1920, 0)});
        displays.cursor = cursor;
        QWidget window;
        QtWindowManager wm(&window, &displays);
        wm.ensureInitialized();
        wm.setSize(QSize(800, 600));
        wm.center();
        QCOMPARE(window.pos(), topLeft);
    }

    // The frame, title bar included, is what must sit in the middle.
    void centresTheFrameOfAShownWindow()
    {
        FakeDisplayList displays;
        QWidget window;
        window.resize(500, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QMargins frame = window.windowHandle()->frameMargins();
        if (frame.isNull())
            QSKIP("this platform draws no window frame");
        QtWindowManager wm(&window, &displays);
        wm.ensureInitialized();
        wm.center();
        QTRY_COMPARE(window.frameGeometry().center(), QRect(0, 0, 1920, 1080).center());
    }

    // Changing the taskbar state must not rebuild or hide the window.
    void skipTaskbarKeepsTheWindowShown()
    {
        FakeDisplayList displays;
        QWidget window;
        QtWindowManager wm(&window, &displays);
        wm.ensureInitialized();
        wm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const WId id = window.winId();
        const Qt::WindowFlags flags = window.windowFlags();
        for (bool skip : {false, true, true, false}) {
            wm.setSkipTaskbar(skip);
            QVERIFY(window.isVisible());
            QCOMPARE(window.winId(), id);
            QCOMPARE(window.windowFlags(), flags);
        }
    }

    // A full-screen window stays on its display whatever geometry it asks
    // for, so it leaves full screen to move and says so.
    void boundsMoveAFullScreenWindow()
    {
        FakeDisplayList displays;
        QWidget window;
        QtWindowManager wm(&window, &displays);
        wm.ensureInitialized();
        wm.show();
        wm.setFullScreen(true);
        QSignalSpy left(&wm, &WindowManager::leftFullScreen);
        wm.setBounds(QRect(60, 50, 500, 400));
        QVERIFY(!wm.isFullScreen());
        QCOMPARE(left.count(), 1);
        QCOMPARE(window.geometry(), QRect(60, 50, 500, 400));
    }

    void activeOnlyWhenShownAndNotMinimised()
    {
        FakeDisplayList displays;
        QWidget window;
        QtWindowManager wm(&window, &displays);
        wm.ensureInitialized();
        QVERIFY(!wm.isActive());
        wm.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(wm.isActive());
        window.setWindowState(Qt::WindowMinimized);
        QVERIFY(!wm.isActive());
    }

    void readyHandlerRunsAfterTheOptions()
    {
        FakeDisplayList displays;
        QWidget window;
        window.showMaximized();
        QtWindowManager wm(&window, &displays);
        wm.ensureInitialized();
        bool ready = false;
        wm.waitUntilReadyToShow(WindowOptions{}, [&] { ready = true; });
        QVERIFY(!ready); // handed to the event loop, not awaited
        QVERIFY(!wm.isMaximized());
        QCOMPARE(window.size(), QSize(800, 600));
        QCOMPARE(window.minimumSize(), QSize(400, 500));
        // no compositor on the offscreen platform: the background stays opaque
        QCOMPARE(window.palette().color(QPalette::Window).alpha(), 255);
        QVERIFY(!window.testAttribute(Qt::WA_TranslucentBackground));
        QTRY_VERIFY(ready);
    }

    void reportsFullScreenChangesAndRestores()
    {
        FakeDisplayList displays;
        QWidget window;
        QtWindowManager wm(&window, &displays);
        wm.ensureInitialized();
        QSignalSpy entered(&wm, &WindowManager::enteredFullScreen);
        QSignalSpy left(&wm, &WindowManager::leftFullScreen);
        QSignalSpy restored(&wm, &WindowManager::restored);
        wm.show();
        wm.setFullScreen(true);
        QVERIFY(wm.isFullScreen());
        QCOMPARE(entered.count(), 1);
        wm.setFullScreen(false);
        QCOMPARE(left.count(), 1);
        window.setWindowState(Qt::WindowMinimized);
        wm.restore();
        QCOMPARE(restored.count(), 1);
        QCOMPARE(entered.count(), 1);
    }

    // The minimum size is for the framed window: in full screen on a display
    // smaller than it (here 800 × 600 against 1000 × 700) the window manager
    // would otherwise keep the window at the minimum, past the display's
    // edges. Entered by us or by the system, the same.
    void theMinimumSizeHoldsOnlyOutsideFullScreen_data()
    {
        QTest::addColumn<bool>("bySystem");
        QTest::newRow("asked") << false;
        QTest::newRow("by the system") << true;
    }
    void theMinimumSizeHoldsOnlyOutsideFullScreen()
    {
        QFETCH(bool, bySystem);
        FakeDisplayList displays;
        QWidget window;
        QtWindowManager wm(&window, &displays);
        wm.ensureInitialized();
        const QSize minimum(1000, 700);
        wm.setMinimumSize(minimum);
        wm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowHandle()->minimumSize(), minimum);
        const auto fullScreen = [&](bool on) {
            if (bySystem)
                window.setWindowState(on ? Qt::WindowFullScreen : Qt::WindowNoState);
            else
                wm.setFullScreen(on);
        };
        fullScreen(true);
        QVERIFY(wm.isFullScreen());
        QCOMPARE(window.minimumSize(), QSize(0, 0));
        QCOMPARE(window.windowHandle()->minimumSize(), QSize(0, 0));
        QTRY_COMPARE(window.geometry(), window.screen()->geometry());
        fullScreen(false);
        QCOMPARE(window.minimumSize(), minimum);
        QCOMPARE(window.windowHandle()->minimumSize(), minimum);
        // Set while in full screen, it waits for the framed window.
        fullScreen(true);
        wm.setMinimumSize(QSize(900, 650));
        QCOMPARE(window.minimumSize(), QSize(0, 0));
        fullScreen(false);
        QCOMPARE(window.minimumSize(), QSize(900, 650));
    }
};

QTEST_MAIN(WindowManagerTest)
#include "test_window_manager.moc"
