#include "support/headless_weston.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <memory>

// The real program as a native Wayland client of a headless weston. Weston
// there has no seat, so no input device: keys come through the program's
// test-only input on standard input (BORRIT_TEST_INPUT_ON_STDIN), which puts
// them into Qt's window-system queue as the Wayland plug-in does its own.
// What the compositor did with the window is read back from the window.
class SmokeWaylandTest : public QObject {
    Q_OBJECT

    std::unique_ptr<HeadlessWeston> m_weston;
    std::unique_ptr<QProcess> m_app;
    QByteArray m_errors; // the program's log, for failure messages

    QJsonObject preferences() const
    {
        QFile f(m_weston->home() + QStringLiteral("/.config/BorritTimer/preferences.json"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("values")).toObject();
    }

    // Sends one command and returns its answer line.
    QString ask(const QByteArray &command)
    {
        m_app->write(command + '\n');
        QString line;
        (void)QTest::qWaitFor(
            [&] {
                m_errors += m_app->readAllStandardError();
                while (m_app->canReadLine()) {
                    const QString l = QString::fromUtf8(m_app->readLine()).trimmed();
                    if (l.startsWith(QLatin1String("geometry")) || l.startsWith(QLatin1String("ok")) ||
                        l.startsWith(QLatin1String("error"))) {
                        line = l;
                        return true;
                    }
                }
                return m_app->state() == QProcess::NotRunning;
            },
            5000);
        return line;
    }

    // Polls the window until the compositor has given it the state and size.
    bool waitForGeometry(const QString &expected)
    {
        QString last;
        const bool reached = QTest::qWaitFor(
            [&] {
                last = ask("geometry");
                return last.startsWith(expected);
            },
            10000);
        if (!reached)
            qWarning().noquote() << "expected" << expected << "- last answer" << last;
        return reached;
    }

private slots:
    void init()
    {
        m_weston = std::make_unique<HeadlessWeston>();
        QString why;
        if (!m_weston->start(QSize(1440, 900), &why))
            QSKIP(qPrintable(QStringLiteral("no Wayland compositor to run on: ") + why));
        m_app = std::make_unique<QProcess>();
        QProcessEnvironment env = m_weston->environment();
        env.insert(QStringLiteral("BORRIT_TEST_INPUT_ON_STDIN"), QStringLiteral("1"));
        m_app->setProcessEnvironment(env);
        m_app->start(QStringLiteral(BORRIT_BIN_DIR "/BorritTimer"), {});
        QVERIFY(m_app->waitForStarted());
    }

    void cleanup()
    {
        if (m_app && m_app->state() != QProcess::NotRunning) {
            m_app->terminate();
            m_app->waitForFinished(10000);
        }
        if (QTest::currentTestFailed())
            qWarning().noquote() << "program log:\n" << m_errors + (m_app ? m_app->readAllStandardError() : QByteArray());
        m_app.reset();
        m_weston.reset();
        m_errors.clear();
    }

    void fullScreenKeysHandOverAndClose()
    {
        // Full screen on the output, at its size, from the start.
        QVERIFY2(waitForGeometry(QStringLiteral("geometry 1440x900 fullscreen=1")), m_errors.constData());
        QVERIFY(ask("geometry").endsWith(QLatin1String(" 1440x900")));

        // A fresh profile is asked for its language first; Return takes the one offered.
        QVERIFY(QTest::qWaitFor(
            [&] {
                ask("key Return");
                return preferences().value(QStringLiteral("isFirstLaunch")).toArray().at(1) == QJsonValue(false);
            },
            10000));

        // F leaves full screen for the normal frame and enters it again; so does Escape leave it.
        QCOMPARE(ask("key F"), QStringLiteral("ok key F"));
        QVERIFY(waitForGeometry(QStringLiteral("geometry 800x600 fullscreen=0")));
        ask("key F");
        QVERIFY(waitForGeometry(QStringLiteral("geometry 1440x900 fullscreen=1")));
        ask("key Escape");
        QVERIFY(waitForGeometry(QStringLiteral("geometry 800x600 fullscreen=0")));
        ask("key F");
        QVERIFY(waitForGeometry(QStringLiteral("geometry 1440x900 fullscreen=1")));

        // Space starts the period, once even when held: the Wayland plug-in's
        // repeats (a release and a press, both marked) must not pause it again.
        QCOMPARE(ask("hold Space 19"), QStringLiteral("ok hold Space 19"));
        QTRY_VERIFY_WITH_TIMEOUT(preferences().contains(QStringLiteral("timerEndTime")), 5000);
        QTest::qWait(300);
        QVERIFY2(preferences().contains(QStringLiteral("timerEndTime")), "the held Space stopped the period again");

        // A second launch hands over to this copy and ends.
        QProcess later;
        later.setProcessEnvironment(m_weston->environment());
        later.start(QStringLiteral(BORRIT_BIN_DIR "/BorritTimer"), {});
        QVERIFY2(later.waitForFinished(30000), "the later launch did not end");
        QCOMPARE(later.exitStatus(), QProcess::NormalExit);
        QCOMPARE(later.exitCode(), 0);
        QVERIFY(later.readAllStandardOutput().contains("its window was brought to the front"));
        QTRY_VERIFY_WITH_TIMEOUT((m_errors += m_app->readAllStandardError()).contains("A later launch asked for the window"),
                                 5000);
        QCOMPARE(m_app->state(), QProcess::Running);

        // Closing, as the compositor asks it, ends the program with its state
        // stored: the period stops, with the time it ran counted.
        QTest::qWait(1100);
        QCOMPARE(ask("close"), QStringLiteral("ok close"));
        QVERIFY2(m_app->waitForFinished(10000), "closing the window did not end the program");
        QCOMPARE(m_app->exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_app->exitCode(), 0);
        const QJsonObject stored = preferences();
        QVERIFY(!stored.contains(QStringLiteral("timerEndTime")));
        const int remaining = stored.value(QStringLiteral("timerRemainingSeconds")).toArray().at(1).toString().toInt();
        QVERIFY2(remaining > 1400 && remaining < 1500, qPrintable(QString::number(remaining)));
        QCOMPARE(stored.value(QStringLiteral("isFirstLaunch")).toArray().at(1), QJsonValue(false));
        m_errors += m_app->readAllStandardError();
        QVERIFY2(!m_errors.contains("xcb"), m_errors.constData());
    }
};

QTEST_GUILESS_MAIN(SmokeWaylandTest)
#include "test_smoke_wayland.moc"
