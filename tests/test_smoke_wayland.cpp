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

    // The program on a fresh weston with a fresh profile; false (and the
    // test skipped) where weston cannot start.
    bool launch(const QSize &size, int outputs, QString *why)
    {
        m_weston = std::make_unique<HeadlessWeston>();
        if (!m_weston->start(size, why, outputs))
            return false;
        m_app = std::make_unique<QProcess>();
        QProcessEnvironment env = m_weston->environment();
        env.insert(QStringLiteral("BORRIT_TEST_INPUT_ON_STDIN"), QStringLiteral("1"));
        m_app->setProcessEnvironment(env);
        m_app->start(QStringLiteral(BORRIT_BIN_DIR "/BorritTimer"), {});
        return m_app->waitForStarted();
    }

    // A fresh profile is asked for its language first; Return takes the one offered.
    bool answerLanguageQuestion()
    {
        return QTest::qWaitFor(
            [&] {
                ask("key Return");
                return preferences().value(QStringLiteral("isFirstLaunch")).toArray().at(1) == QJsonValue(false);
            },
            10000);
    }

private slots:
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
        QString why;
        if (!launch(QSize(1440, 900), 1, &why))
            QSKIP(qPrintable(QStringLiteral("no Wayland compositor to run on: ") + why));
        // Full screen on the output, at its size, from the start.
        QVERIFY2(waitForGeometry(QStringLiteral("geometry 1440x900 fullscreen=1")), m_errors.constData());
        QVERIFY(ask("geometry").endsWith(QLatin1String(" 1440x900")));
        QVERIFY(answerLanguageQuestion());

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

        // A second launch hands over to this copy, with the activation token
        // its launcher gave it, and ends. This weston activates nothing (no
        // seat): the window is marked instead, and the log names the token.
        QProcess later;
        QProcessEnvironment laterEnv = m_weston->environment();
        laterEnv.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QStringLiteral("token-from-the-launcher"));
        later.setProcessEnvironment(laterEnv);
        later.start(QStringLiteral(BORRIT_BIN_DIR "/BorritTimer"), {});
        QVERIFY2(later.waitForFinished(30000), "the later launch did not end");
        QCOMPARE(later.exitStatus(), QProcess::NormalExit);
        QCOMPARE(later.exitCode(), 0);
        QVERIFY(later.readAllStandardOutput().contains("its window was brought to the front"));
        QTRY_VERIFY_WITH_TIMEOUT((m_errors += m_app->readAllStandardError()).contains("A later launch asked for the window"),
                                 5000);
        QTRY_VERIFY_WITH_TIMEOUT((m_errors += m_app->readAllStandardError()).contains("refused the launch's activation token"),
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

    // The display picker puts the window full screen on the chosen output,
    // from full screen (here on the other output, where the compositor put
    // the window first) and from the normal frame. The picker's first row,
    // focused when it opens, is the primary output. (Arrows cannot move
    // between rows here: with no seat, no window is ever active.)
    void displayPickerGoesFullScreenOnTheChosenOutput()
    {
        QString why;
        if (!launch(QSize(800, 600), 2, &why))
            QSKIP(qPrintable(QStringLiteral("no compositor with two outputs: ") + why));
        QVERIFY2(waitForGeometry(QStringLiteral("geometry 800x600 fullscreen=1")), m_errors.constData());
        QVERIFY(answerLanguageQuestion());
        const auto output = [&] { return ask("geometry").section(QLatin1Char(' '), 3, 3); };
        // Each choice settles where the compositor put the window, which it
        // tells by the output the surface entered.
        const auto choosePrimary = [&] {
            QTest::qWait(800); // the sheet or dialog before has gone
            ask("key M");
            QTest::qWait(800); // the sheet slides in
            ask("key Return");
            const bool full = waitForGeometry(QStringLiteral("geometry 800x600 fullscreen=1"));
            QTest::qWait(500);
            return full && ask("geometry").startsWith(QLatin1String("geometry 800x600 fullscreen=1"));
        };
        QTest::qWait(500);
        const QString first = output();
        QVERIFY(choosePrimary());
        const QString primary = output();
        if (first == primary)
            qInfo("the compositor put the window on the primary output: no move between outputs was needed");

        ask("key F");
        QVERIFY(waitForGeometry(QStringLiteral("geometry 800x600 fullscreen=0")));
        QVERIFY(choosePrimary());
        QCOMPARE(output(), primary);
    }
};

QTEST_GUILESS_MAIN(SmokeWaylandTest)
#include "test_smoke_wayland.moc"
