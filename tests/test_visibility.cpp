/*
 * Checks window visibility on a real X server with a real window manager. Each test function first
 * runs in the parent, which starts a private virtual display and runs the same function again in a
 * child process. There it runs for real against the xcb plugin. One test follows isSeen through
 * minimising, covering, a desktop switch and a session lock. The other checks that after being
 * unseen while a timer runs, the first frame back shows the present time with open eyes, comparing
 * the pixels the server shows with those the widget draws.
 */
#include "borrit_timer_app.h"
#include "platform/visibility.h"
#include "providers/timer_provider.h"
#include "screens/timer_screen.h"
#include "support/child_test.h"
#include "support/fake_platform.h"
#include "support/virtual_display.h"
#include "widgets/borrit_face.h"
#include "widgets/borrit_face_eye.h"

#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <memory>

// Whether the window can be seen, on a real X server with a real window
// manager: the cases run in a child process on a private display.
class VisibilityTest : public QObject {
    Q_OBJECT

    static constexpr const char *kChild = "BORRIT_ON_PRIVATE_DISPLAY";

    // Skips with the display's reason when it cannot start; on failure the child's output is
    // printed.
    static void onPrivateDisplay(const char *function)
    {
        VirtualDisplay x;
        QString why;
        if (!x.start(QStringLiteral("1280x800"), &why))
            QSKIP(qPrintable(why));
        QProcessEnvironment env = x.environment();
        // Forces the X plugin in the child, whatever the parent uses.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // Marks the child so that inChild holds there and the body runs instead of launching
        // again.
        env.insert(QString::fromLatin1(kChild), QStringLiteral("1"));
        QString output;
        const bool passed = runTestFunctionInChild(QString::fromLatin1(function), env, &output);
        QVERIFY2(passed, qPrintable(output));
    }
    static bool inChild() { return qEnvironmentVariableIsSet(kChild); }
    static void wmctrl(const QStringList &args) { QProcess::execute(QStringLiteral("wmctrl"), args); }

    // The pixels the X server shows of a widget, and those the widget draws.
    static QImage onServer(QWidget *w)
    {
        // grabWindow(0, ...) grabs that area of the root window, so the image holds whatever the
        // server really shows there, covering windows included.
        const QPoint at = w->mapToGlobal(QPoint(0, 0));
        return w->screen()->grabWindow(0, at.x(), at.y(), w->width(), w->height()).toImage().convertToFormat(
            QImage::Format_RGB32);
    }
    static QImage drawn(QWidget *w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

private slots:
    void minimisedCoveredOnAnotherDesktopOrLockedIsUnseen()
    {
        // In the parent the whole test is the child's result.
        if (!inChild())
            return onPrivateDisplay(QTest::currentTestFunction());
        FakeSessionWatcher session;
        QWidget window;
        window.resize(800, 600);
        QtVisibility visibility(&window, &session);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(visibility.isSeen());
        // The spy starts after the first isSeen, so the initial change is not counted.
        QSignalSpy changes(&visibility, &Visibility::seenChanged);

        window.showMinimized();
        QTRY_VERIFY(!visibility.isSeen());
        window.showNormal();
        QTRY_VERIFY(visibility.isSeen());

        // Covered by a full-screen window; half covered is still seen.
        QWidget cover;
        cover.setGeometry(0, 0, 300, 300);
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        // A 300x300 window over an 800x600 one leaves it partly visible, so after the wait it must
        // still be seen.
        QTest::qWait(300);
        QVERIFY(visibility.isSeen());
        cover.showFullScreen();
        QTRY_VERIFY(visibility.isCovered());
        QVERIFY(!visibility.isSeen());
        // Qt still reports the window exposed under a full-screen cover; covered has to be found
        // by other means.
        QVERIFY(visibility.isExposed()); // Qt alone would not know
        cover.hide();
        QTRY_VERIFY(visibility.isSeen());

        // Switches to desktop 1, where the window is not, and back to 0.
        wmctrl({QStringLiteral("-s"), QStringLiteral("1")});
        QTRY_VERIFY(!visibility.isSeen());
        wmctrl({QStringLiteral("-s"), QStringLiteral("0")});
        QTRY_VERIFY(visibility.isSeen());

        // locked_ is set before the signal so the state read on it agrees; the change takes effect
        // at once, with no QTRY.
        session.locked_ = true;
        emit session.locked();
        QVERIFY(!visibility.isSeen());
        session.locked_ = false;
        emit session.unlocked();
        QVERIFY(visibility.isSeen());

        // One signal for each change, none in between.
        QCOMPARE(changes.size(), 8);
        for (int i = 0; i < changes.size(); ++i)
            QCOMPARE(changes.at(i).at(0).toBool(), i % 2 == 1);
    }

    // Minimised or covered while a period runs, then seen again: the first
    // frame on the server shows the time of now with both eyes open.
    void theFirstFrameBackOnTheServerShowsThePresent()
    {
        if (!inChild())
            return onPrivateDisplay(QTest::currentTestFunction());
        FakePlatform fake;
        fake.prefs.setBool(QStringLiteral("isFirstLaunch"), false);
        Platform platform = fake.platform();
        QWidget frame;
        QtVisibility visibility(&frame, &fake.session);
        platform.visibility = &visibility;
        BorritTimerApp app(platform, &frame);
        QCoreApplication::processEvents();
        frame.showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        auto *screen = frame.findChild<TimerScreen *>();
        QVERIFY(screen);
        TimerProvider *timer = app.stores().read<TimerProvider>();
        // Waits until onComplete is set before starting the timer.
        QTRY_VERIFY(timer->onComplete); // the first frame is behind us
        BorritFace *face = screen->face();
        timer->toggleTimer();
        QVERIFY(timer->isRunning());

        const auto checkShown = [&](const QString &minutes, const QString &seconds) {
            QTRY_VERIFY(visibility.isSeen());
            QCOMPARE(face->leftEye()->displayedText(), minutes);
            QCOMPARE(face->rightEye()->displayedText(), seconds);
            for (SimpleEye *eye : {face->leftEye(), face->rightEye()}) {
                QVERIFY(!eye->isBlinking());
                QCOMPARE(eye->openness(), 1.0);
                // Waits until the server's pixels match what the eye draws, so a stale frame still
                // on the server fails.
                QTRY_COMPARE(onServer(eye), drawn(eye));
            }
        };

        frame.showMinimized();
        QTRY_VERIFY(!visibility.isSeen());
        // The clock jumps 125.3 s while minimised; the eyes then show minutes and seconds as 22
        // and 54.
        fake.clock.advanceMs(125'300);
        timer->tick();
        frame.showFullScreen();
        frame.activateWindow();
        checkShown(QStringLiteral("22"), QStringLiteral("54"));

        QWidget cover;
        cover.showFullScreen();
        QTRY_VERIFY(!visibility.isSeen());
        // 61 s more under the cover takes the display from 22:54 to 21:53.
        fake.clock.advanceMs(61'000);
        timer->tick();
        cover.hide();
        checkShown(QStringLiteral("21"), QStringLiteral("53"));
    }
};

QTEST_MAIN(VisibilityTest)
#include "test_visibility.moc"
