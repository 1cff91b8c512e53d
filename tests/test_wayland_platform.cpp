#include "platform/desktop_notifier.h"
#include "platform/display_list.h"
#include "platform/frame_presenter.h"
#include "platform/key_repeat.h"
#include "platform/window_manager.h"
#include "platform/windowing_system.h"
#include "platform/x11_window_system.h"
#include "support/headless_weston.h"
#include "support/log_capture.h"
#include "support/private_bus.h"
#include "widgets/held_key_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>

namespace {
// Started before the QApplication, which connects to it.
HeadlessWeston *g_weston = nullptr;
QString g_whyNoWeston;

// A notification service that hands out activation tokens on a click.
class TokenNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    uint last = 0;

public slots:
    uint Notify(const QString &, uint, const QString &, const QString &, const QString &, const QStringList &,
                const QVariantMap &, int)
    {
        return ++last;
    }

signals:
    void ActionInvoked(uint id, const QString &actionKey);
    void ActivationToken(uint id, const QString &token);
};

// Counts the key presses that reach it.
class KeyCounter : public QWidget {
public:
    int presses = 0;
    KeyCounter() { setFocusPolicy(Qt::StrongFocus); }

protected:
    void keyPressEvent(QKeyEvent *) override { ++presses; }
};
} // namespace

// The window-system services as a Wayland client of a headless weston.
class WaylandPlatformTest : public QObject {
    Q_OBJECT

    static QSize outputSize() { return QGuiApplication::primaryScreen()->geometry().size(); }

private slots:
    void initTestCase()
    {
        if (!g_weston)
            QSKIP(qPrintable(QStringLiteral("no Wayland compositor to run on: ") + g_whyNoWeston));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        QVERIFY(isWayland());
        QVERIFY(!isX11());
    }

    // Every service used the way the program uses it, and not one X11 call:
    // full screen at the output's size and back to the normal frame, the
    // display picker's "full screen on that output", the taskbar, raising,
    // the held-key setting, the compositor check and direct frames (declined:
    // Qt's path draws them).
    void everyWindowServiceWithoutX11()
    {
        const int x11Before = x11::entryCount();
        QtDisplayList displays;
        QWidget window;
        QtWindowManager wm(&window, &displays);
        wm.ensureInitialized();
        QSignalSpy entered(&wm, &WindowManager::enteredFullScreen);
        QSignalSpy left(&wm, &WindowManager::leftFullScreen);
        WindowOptions options;
        options.skipTaskbar = true;
        bool ready = false;
        wm.waitUntilReadyToShow(options, [&] {
            ready = true;
            wm.show();
            wm.setFullScreen(true);
        });
        QTRY_VERIFY(ready);
        QTRY_COMPARE_WITH_TIMEOUT(window.size(), outputSize(), 5000);
        QVERIFY(wm.isFullScreen());
        QCOMPARE(entered.size(), 1);

        wm.setFullScreen(false);
        QTRY_COMPARE_WITH_TIMEOUT(window.size(), QSize(800, 600), 5000);
        QCOMPARE(left.size(), 1);
        QCOMPARE(window.minimumSize(), QSize(400, 500));
        // Placing is the compositor's: centring leaves the window where it is.
        const QPoint before = window.pos();
        wm.center();
        QCOMPARE(window.pos(), before);

        // The display picker: onto the output, then full screen there.
        const DisplayInfo output = displays.displays().constFirst();
        wm.setBounds(QRect(output.visiblePosition.value_or(output.position).toPoint(), output.size.toSize()));
        wm.setFullScreen(true);
        QTRY_COMPARE_WITH_TIMEOUT(window.size(), outputSize(), 5000);
        QCOMPARE(window.windowHandle()->screen(), QGuiApplication::primaryScreen());
        QCOMPARE(entered.size(), 2);

        wm.setSkipTaskbar(false);
        wm.setSkipTaskbar(true);
        QVERIFY(QtWindowManager::compositorRunning());
        QVERIFY(!requestDetectableKeyRepeat());
        QtWindowManager::bringToFront(&window, QByteArrayLiteral("launch-token"));
        QtWindowManager::bringToFront(&window, {});
        wm.show();
        QtFramePresenter frames;
        QCOMPARE(frames.format(&window), QImage::Format_Invalid);
        QVERIFY(!frames.present(&window, QRect(0, 0, 8, 8), QImage(8, 8, QImage::Format_RGB32)));
        QCOMPARE(x11::entryCount(), x11Before);
    }

    // Without an activation the compositor honours, the window asks for
    // attention instead, and says so once per request.
    void raisingWithoutActivationMarksTheWindow()
    {
        QtDisplayList displays;
        QWidget window;
        QtWindowManager wm(&window, &displays);
        wm.ensureInitialized();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // weston here has no seat: no keyboard focus, so no window is ever active.
        if (window.isActiveWindow())
            QSKIP("this compositor activated the window");
        LogCapture log("borrit.window");
        QtWindowManager::bringToFront(&window, {});
        QTRY_COMPARE_WITH_TIMEOUT(log.matching(QStringLiteral("The compositor did not activate the window")).size(), 1,
                                  5000);
        QVERIFY(log.texts().constFirst().contains(QLatin1String("no activation token")));
        log.clear();
        QtWindowManager::bringToFront(&window, QByteArrayLiteral("launch-token"));
        QTRY_COMPARE_WITH_TIMEOUT(log.matching(QStringLiteral("The compositor did not activate the window")).size(), 1,
                                  5000);
        QVERIFY(log.texts().constFirst().contains(QLatin1String("refused")));
    }

    // A click on our notification comes with the service's activation token,
    // kept for the activation that follows; a token for another
    // notification is not.
    void aNotificationClickHandsOverItsActivationToken()
    {
        PrivateBus bus;
        if (!bus.start())
            QSKIP("dbus-daemon is not available");
        TokenNotifications service;
        QDBusConnection serviceSide = bus.connection(QStringLiteral("service"));
        QVERIFY(serviceSide.registerService(QStringLiteral("org.freedesktop.Notifications")));
        QVERIFY(serviceSide.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                           QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        DBusDesktopNotifier notifier(QStringLiteral("BorritTimer"), QStringLiteral("io.github.borrittimer.BorritTimer"),
                                     bus.connection(QStringLiteral("client")));
        notifier.notify(QStringLiteral("Focus complete"), QStringLiteral("body"));
        QTRY_VERIFY(notifier.currentId() != 0);
        QSignalSpy activated(&notifier, &DesktopNotifier::activated);
        qunsetenv("XDG_ACTIVATION_TOKEN");

        emit service.ActivationToken(notifier.currentId() + 1, QStringLiteral("not-ours"));
        emit service.ActionInvoked(notifier.currentId() + 1, QStringLiteral("default"));
        emit service.ActivationToken(notifier.currentId(), QStringLiteral("token-of-the-click"));
        emit service.ActionInvoked(notifier.currentId(), QStringLiteral("default"));
        QTRY_COMPARE(activated.size(), 1);
        QCOMPARE(qgetenv("XDG_ACTIVATION_TOKEN"), QByteArrayLiteral("token-of-the-click"));
        qunsetenv("XDG_ACTIVATION_TOKEN");
    }

    // Qt's Wayland plug-in repeats a held key itself: a release and a press,
    // both marked as repeats. The key acts once; once released, it acts again.
    void aHeldKeyActsOnceWithTheWaylandRepeats()
    {
        KeyCounter widget;
        HeldKeyFilter filter(&widget);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QWindow *window = widget.windowHandle();
        const auto send = [window](QEvent::Type type, bool repeat) {
            qt_handleKeyEvent(window, type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), repeat);
        };
        send(QEvent::KeyPress, false);
        for (int i = 0; i < 10; ++i) {
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
        }
        QVERIFY(filter.isDown(Qt::Key_Space));
        send(QEvent::KeyRelease, false);
        QCOMPARE(widget.presses, 1);
        QVERIFY(!filter.isDown(Qt::Key_Space));
        send(QEvent::KeyPress, false);
        send(QEvent::KeyRelease, false);
        QCOMPARE(widget.presses, 2);
    }
};

int main(int argc, char **argv)
{
    auto weston = std::make_unique<HeadlessWeston>();
    if (weston->start(QSize(1280, 800), &g_whyNoWeston)) {
        const QProcessEnvironment env = weston->environment();
        for (const char *name : {"WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "QT_QPA_PLATFORM"})
            qputenv(name, env.value(QString::fromLatin1(name)).toUtf8());
        qunsetenv("DISPLAY");
        g_weston = weston.get();
    }
    QApplication app(argc, argv);
    WaylandPlatformTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_wayland_platform.moc"
