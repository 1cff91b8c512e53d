#include "support/virtual_display.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QThread>

// The real program on a virtual X display with a window manager.
class SmokeX11Test : public QObject {
    Q_OBJECT

    static QJsonObject preferences(const VirtualDisplay &x)
    {
        QFile f(x.home() + QStringLiteral("/.config/BorritTimer/preferences.json"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("values")).toObject();
    }

    // A fresh profile is asked for its language first; Return takes the one
    // offered (Return before the question shows does nothing).
    static bool answerLanguageQuestion(const VirtualDisplay &x)
    {
        const auto answered = [&] {
            return preferences(x).value(QStringLiteral("isFirstLaunch")).toArray().at(1) == QJsonValue(false);
        };
        return QTest::qWaitFor(
            [&] {
                x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
                return answered();
            },
            10000);
    }

private slots:
    void opensFullScreenStartsWithSpaceAndQuitsOnClose()
    {
        VirtualDisplay x;
        QString why;
        if (!x.start(QStringLiteral("1280x800"), &why))
            QSKIP(qPrintable(why));
        QProcess app;
        app.setProcessEnvironment(x.environment());
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(QStringLiteral(BORRIT_BIN_DIR "/BorritTimer"), {});
        QVERIFY(app.waitForStarted());

        const QString window = x.findWindow(QStringLiteral("BorritTimer"));
        QVERIFY2(!window.isEmpty(), "the window never appeared");
        QTRY_VERIFY_WITH_TIMEOUT(x.run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_STATE")})
                                     .contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN")),
                                 10000);
        QTRY_COMPARE_WITH_TIMEOUT(x.run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), window})
                                      .contains(QStringLiteral("1280x800")),
                                  true, 5000);

        // real key presses (XTEST) go to the focused window, as a user's would
        const auto press = [&](const QString &key) { x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), key}); };
        QVERIFY(answerLanguageQuestion(x));
        press(QStringLiteral("space"));
        QTRY_VERIFY_WITH_TIMEOUT(preferences(x).contains(QStringLiteral("timerEndTime")), 5000);
        press(QStringLiteral("space"));
        QTRY_VERIFY_WITH_TIMEOUT(!preferences(x).contains(QStringLiteral("timerEndTime")), 5000);

        x.run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), window});
        QVERIFY2(app.waitForFinished(10000), "closing the window did not end the program");
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
    }

    // A held Space starts the period once: the auto-repeats that X sends
    // while it is down must not toggle it on and off.
    void aHeldSpaceStartsThePeriodOnce()
    {
        VirtualDisplay x;
        QString why;
        if (!x.start(QStringLiteral("1280x800"), &why))
            QSKIP(qPrintable(why));
        QProcess app;
        app.setProcessEnvironment(x.environment());
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(QStringLiteral(BORRIT_BIN_DIR "/BorritTimer"), {});
        QVERIFY(app.waitForStarted());
        const QString window = x.findWindow(QStringLiteral("BorritTimer"));
        QVERIFY2(!window.isEmpty(), "the window never appeared");
        QTRY_VERIFY_WITH_TIMEOUT(x.run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_STATE")})
                                     .contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN")),
                                 10000);
        QVERIFY(answerLanguageQuestion(x));
        QTest::qWait(500);

        x.run(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("space")});
        QTest::qWait(3000); // well past the repeat delay: dozens of repeats
        x.run(QStringLiteral("xdotool"), {QStringLiteral("keyup"), QStringLiteral("space")});
        // Running, from the full length: a pause in between would have stored less.
        QTRY_VERIFY_WITH_TIMEOUT(preferences(x).contains(QStringLiteral("timerEndTime")), 5000);
        QTest::qWait(500);
        const QJsonObject prefs = preferences(x);
        QVERIFY2(prefs.contains(QStringLiteral("timerEndTime")), "the period was stopped again");
        QCOMPARE(prefs.value(QStringLiteral("timerRemainingSeconds")).toArray().at(1).toString(), QStringLiteral("1500"));

        app.terminate();
        QVERIFY(app.waitForFinished(10000));
    }
};

QTEST_GUILESS_MAIN(SmokeX11Test)
#include "test_smoke_x11.moc"
