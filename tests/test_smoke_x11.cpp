#include "support/virtual_display.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <memory>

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

    std::unique_ptr<VirtualDisplay> m_x;
    std::unique_ptr<QProcess> m_app;
    QString m_window;

private slots:
    // Each case starts the real program on a fresh profile, waits for it to
    // fill the display, and answers the first-launch language question.
    void init()
    {
        m_x = std::make_unique<VirtualDisplay>();
        QString why;
        if (!m_x->start(QStringLiteral("1280x800"), &why))
            QSKIP(qPrintable(why));
        m_app = std::make_unique<QProcess>();
        m_app->setProcessEnvironment(m_x->environment());
        m_app->setProcessChannelMode(QProcess::MergedChannels);
        m_app->start(QStringLiteral(BORRIT_BIN_DIR "/BorritTimer"), {});
        QVERIFY(m_app->waitForStarted());

        m_window = m_x->findWindow(QStringLiteral("BorritTimer"));
        QVERIFY2(!m_window.isEmpty(), "the window never appeared");
        QTRY_VERIFY_WITH_TIMEOUT(
            m_x->run(QStringLiteral("xprop"), {QStringLiteral("-id"), m_window, QStringLiteral("_NET_WM_STATE")})
                .contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN")),
            10000);
        QTRY_COMPARE_WITH_TIMEOUT(m_x->run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), m_window})
                                      .contains(QStringLiteral("1280x800")),
                                  true, 5000);
        QVERIFY(answerLanguageQuestion(*m_x));
    }

    void cleanup()
    {
        if (m_app && m_app->state() != QProcess::NotRunning) {
            m_app->terminate();
            m_app->waitForFinished(10000);
        }
        m_app.reset();
        m_x.reset();
    }

    void opensFullScreenStartsWithSpaceAndQuitsOnClose()
    {
        // real key presses (XTEST) go to the focused window, as a user's would
        const auto press = [&](const QString &key) { m_x->run(QStringLiteral("xdotool"), {QStringLiteral("key"), key}); };
        press(QStringLiteral("space"));
        QTRY_VERIFY_WITH_TIMEOUT(preferences(*m_x).contains(QStringLiteral("timerEndTime")), 5000);
        press(QStringLiteral("space"));
        QTRY_VERIFY_WITH_TIMEOUT(!preferences(*m_x).contains(QStringLiteral("timerEndTime")), 5000);

        m_x->run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), m_window});
        QVERIFY2(m_app->waitForFinished(10000), "closing the window did not end the program");
        QCOMPARE(m_app->exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_app->exitCode(), 0);
    }

    // A held Space starts the period once: the auto-repeats that X sends
    // while it is down must not toggle it on and off.
    void aHeldSpaceStartsThePeriodOnce()
    {
        QTest::qWait(500);
        m_x->run(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("space")});
        QTest::qWait(3000); // well past the repeat delay: dozens of repeats
        m_x->run(QStringLiteral("xdotool"), {QStringLiteral("keyup"), QStringLiteral("space")});
        // Running, from the full length: a pause in between would have stored less.
        QTRY_VERIFY_WITH_TIMEOUT(preferences(*m_x).contains(QStringLiteral("timerEndTime")), 5000);
        QTest::qWait(500);
        const QJsonObject prefs = preferences(*m_x);
        QVERIFY2(prefs.contains(QStringLiteral("timerEndTime")), "the period was stopped again");
        QCOMPARE(prefs.value(QStringLiteral("timerRemainingSeconds")).toArray().at(1).toString(), QStringLiteral("1500"));
    }

    // Starting the program again, from a launcher or a terminal, brings back
    // its window every time: un-minimised, on top and active. Repeated: a
    // raise that hangs on timing fails in some of the rounds.
    void laterLaunchBringsBackTheMinimisedWindow()
    {
        const auto states = [&] {
            return m_x->run(QStringLiteral("xprop"), {QStringLiteral("-id"), m_window, QStringLiteral("_NET_WM_STATE")});
        };
        const auto active = [&] { return m_x->run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}); };
        for (int round = 1; round <= 15; ++round) {
            m_x->run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), m_window});
            QTRY_VERIFY_WITH_TIMEOUT(states().contains(QStringLiteral("_NET_WM_STATE_HIDDEN")), 5000);
            QVERIFY(active() != m_window);

            QProcess later;
            later.setProcessEnvironment(m_x->environment());
            later.start(QStringLiteral(BORRIT_BIN_DIR "/BorritTimer"), {});
            QVERIFY2(later.waitForFinished(30000), "the later launch did not end");
            QCOMPARE(later.exitCode(), 0);
            QVERIFY(later.readAllStandardOutput().contains("its window was brought to the front"));

            QTRY_VERIFY2_WITH_TIMEOUT(active() == m_window && !states().contains(QStringLiteral("_NET_WM_STATE_HIDDEN")),
                                      qPrintable(QStringLiteral("round %1: active %2, state %3")
                                                     .arg(round)
                                                     .arg(active(), states())),
                                      5000);
        }
        QCOMPARE(m_app->state(), QProcess::Running);
    }
};

QTEST_GUILESS_MAIN(SmokeX11Test)
#include "test_smoke_x11.moc"
