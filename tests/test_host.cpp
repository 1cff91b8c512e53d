#include "main_window.h"
#include "platform/preference_store.h"
#include "single_instance.h"
#include "support/full_disk.h"
#include "support/log_capture.h"
#include "support/virtual_display.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QMainWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <memory>

// The host program: it must start App, and fail in one clear line without it.
class HostTest : public QObject {
    Q_OBJECT

    QTemporaryDir home;
    // How long a later launch may take on a busy machine: its own start-up
    // plus up to 10 s waiting for the running copy to answer.
    static constexpr int kHandOverMs = 30000;

    // The environment of a profile in folder (the test's home by default).
    QProcessEnvironment profile(QString folder = {})
    {
        if (folder.isEmpty())
            folder = home.path();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), folder);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), folder + QStringLiteral("/data"));
        QDir(folder).mkpath(QStringLiteral("run"));
        QFile::setPermissions(folder + QStringLiteral("/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder + QStringLiteral("/run"));
        return env;
    }

    // Starts the real program on a profile and waits until it holds it.
    std::unique_ptr<QProcess> launch(const QString &folder = {})
    {
        auto p = std::make_unique<QProcess>();
        const QProcessEnvironment env = profile(folder);
        p->setProcessEnvironment(env);
        const QString lock = env.value(QStringLiteral("XDG_CONFIG_HOME")) + QStringLiteral("/BorritTimer/BorritTimer.lock");
        QFile::remove(lock);
        p->start(QStringLiteral(BORRIT_BIN_DIR "/BorritTimer"), {});
        if (!p->waitForStarted())
            return nullptr;
        QDeadlineTimer deadline(20000);
        while (!QFile::exists(lock) && p->state() == QProcess::Running && !deadline.hasExpired())
            QTest::qWait(20);
        // the App's entry point runs in the first turn of the event loop
        QTest::qWait(300);
        return p->state() == QProcess::Running ? std::move(p) : nullptr;
    }

    // Runs a copy of the program in dir; returns its exit code, stderr in err.
    int runIn(const QString &dir, QByteArray *err, int *runningMs = nullptr, QByteArray *out = nullptr)
    {
        QProcess p;
        p.setProcessEnvironment(profile());
        p.start(QDir(dir).filePath(QStringLiteral("BorritTimer")), {});
        if (!p.waitForStarted())
            return -100;
        const bool finished = p.waitForFinished(runningMs ? *runningMs : 10000);
        if (!finished) {
            p.kill();
            p.waitForFinished();
            *err = p.readAllStandardError();
            return -1; // still running: the success case
        }
        *err = p.readAllStandardError();
        if (out)
            *out = p.readAllStandardOutput();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }

    // This test process on the test's profile, as the program sees it: its
    // lock folder, and the runtime folder that names its socket.
    QString useProfileHere()
    {
        const QProcessEnvironment env = profile();
        qputenv("XDG_RUNTIME_DIR", env.value(QStringLiteral("XDG_RUNTIME_DIR")).toLocal8Bit());
        return env.value(QStringLiteral("XDG_CONFIG_HOME")) + QStringLiteral("/BorritTimer");
    }

    // A later launch on the test's profile: exit code 0 and the line saying
    // the running copy came to the front.
    void verifyHandedOver()
    {
        QByteArray err, out;
        int ms = kHandOverMs;
        QCOMPARE(runIn(QStringLiteral(BORRIT_BIN_DIR), &err, &ms, &out), 0);
        QCOMPARE(out, QByteArray("BorritTimer is already running; its window was brought to the front.\n"));
    }

    QString hostAlone(const QString &library = {})
    {
        auto *dir = new QTemporaryDir; // lives until the test ends
        connect(this, &QObject::destroyed, [dir] { delete dir; });
        QFile::copy(QStringLiteral(BORRIT_BIN_DIR "/BorritTimer"), dir->filePath(QStringLiteral("BorritTimer")));
        if (!library.isEmpty())
            QFile::copy(library, dir->filePath(QStringLiteral("libApp.so")));
        return dir->path();
    }

private slots:
    void failsInOneLineWithoutAUsableApp_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QString() << "BorritTimer: cannot load the application library";
        QTest::newRow("no entry point") << QStringLiteral(BORRIT_FIXTURE_DIR "/libNoEntryLib.so")
                                        << "has no entry point borritAppMain";
    }
    void failsInOneLineWithoutAUsableApp()
    {
        QFETCH(QString, library);
        QFETCH(QString, message);
        QByteArray err;
        const int code = runIn(hostAlone(library), &err);
        QVERIFY2(code > 0, qPrintable(QStringLiteral("exit code %1").arg(code)));
        const QList<QByteArray> lines = err.trimmed().split('\n');
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(message.toUtf8()), lines.first().constData());
    }

    void runsWithApp()
    {
        QByteArray err;
        int ms = 2500;
        const int code = runIn(QStringLiteral(BORRIT_BIN_DIR), &err, &ms);
        QVERIFY2(code == -1, err.constData());
        QVERIFY2(!err.contains("may not work as expected"), err.constData());
    }

    // Two copies on one profile would write over each other's data: a second
    // launch only wakes the first and ends; another profile runs alongside.
    void secondLaunchWakesTheRunningCopyAndEnds()
    {
        std::unique_ptr<QProcess> first = launch();
        QVERIFY(first);
        QByteArray err, out;
        // Longer than the later launch itself waits for a busy running copy.
        int ms = kHandOverMs;
        const int code = runIn(QStringLiteral(BORRIT_BIN_DIR), &err, &ms, &out);
        QCOMPARE(code, 0);
        QCOMPARE(out, QByteArray("BorritTimer is already running; its window was brought to the front.\n"));
        QCOMPARE(first->state(), QProcess::Running);
        QByteArray firstErr;
        QTRY_VERIFY((firstErr += first->readAllStandardError()).contains("A later launch asked for the window"));

        QTemporaryDir otherHome;
        std::unique_ptr<QProcess> other = launch(otherHome.path());
        QVERIFY2(other, "a copy on another profile must run too");
        QCOMPARE(first->state(), QProcess::Running);
        first->terminate();
        other->terminate();
        QVERIFY(first->waitForFinished(20000));
        QVERIFY(other->waitForFinished(20000));
    }

    // A copy killed outright leaves its lock and socket behind; the next
    // launch takes both over and serves later launches itself.
    void killedCopysProfileIsTakenOver()
    {
        std::unique_ptr<QProcess> killed = launch();
        QVERIFY(killed);
        killed->kill();
        QVERIFY(killed->waitForFinished());
        std::unique_ptr<QProcess> next = launch();
        QVERIFY2(next, "the stale lock was not taken over");
        QByteArray err, out;
        int ms = kHandOverMs;
        QCOMPARE(runIn(QStringLiteral(BORRIT_BIN_DIR), &err, &ms, &out), 0);
        QVERIFY2(out.contains("its window was brought to the front"), out.constData());
        QByteArray nextErr;
        QTRY_VERIFY((nextErr += next->readAllStandardError()).contains("A later launch asked for the window"));
        next->terminate();
        QVERIFY(next->waitForFinished(20000));
    }

    // Only a copy that answers runs. A lock file that no process holds open
    // is stale whatever it says, even the id of this very process (a copy
    // in a sandbox had it), and is taken over at once.
    void staleLockIsTakenOverAtOnce_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("unreadable") << QByteArray("\xff\xfe\x00garbage\n\n\n", 13);
        // What a lock written by this process says, left without its holder.
        QLockFile ours(home.filePath(QStringLiteral("ours.lock")));
        QVERIFY(ours.tryLock(0));
        QFile written(ours.fileName());
        QVERIFY(written.open(QIODevice::ReadOnly));
        QTest::newRow("our own process id") << written.readAll();
    }
    void staleLockIsTakenOverAtOnce()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir config;
        QFile lock(config.filePath(QStringLiteral("BorritTimer.lock")));
        QVERIFY(lock.open(QIODevice::WriteOnly) && lock.write(content) == content.size());
        lock.close();
        useProfileHere();

        LogCapture log("borrit.instance");
        SingleInstance instance(config.path());
        QVERIFY2(instance.claim(), "the stale lock kept the program from starting");
        QCOMPARE(log.matching(QStringLiteral("Took over the stale lock file")).size(), 1);
        QVERIFY(log.matching(QStringLiteral("The copy holding")).isEmpty()); // not after the whole wait
        QVERIFY2(QFile::exists(instance.socketPath()), "it listens for later launches");
    }

    // Where no lock can be made (here: a full disk) the program still
    // starts, says once that a second copy would go unnoticed, and still
    // answers later launches.
    void programStartsWhereNoLockCanBeMade()
    {
        const QString config = useProfileHere();
        std::unique_ptr<FullDisk> disk = FullDisk::tmpfs(config);
        if (!disk->why.isEmpty())
            QSKIP(qPrintable(disk->why));
        QVERIFY(disk->fill());
        QProcess first;
        first.setProcessEnvironment(profile());
        first.start(QStringLiteral(BORRIT_BIN_DIR "/BorritTimer"), {});
        QVERIFY(first.waitForStarted());
        QByteArray err;
        QTRY_VERIFY_WITH_TIMEOUT((err += first.readAllStandardError()).contains("would not be detected") ||
                                     first.state() != QProcess::Running,
                                 20000);
        QVERIFY2(first.state() == QProcess::Running, err.constData());
        QCOMPARE(err.count("would not be detected"), 1);
        QTRY_VERIFY(QFile::exists(SingleInstance(config).socketPath()));
        verifyHandedOver();
        QCOMPARE(first.state(), QProcess::Running);
        first.terminate();
        QVERIFY(first.waitForFinished(20000));
    }

    // A copy that is quitting holds its lock until it ends but answers no
    // more: a launch meanwhile waits for it to end, then runs.
    void launchWhileTheRunningCopyQuits_data()
    {
        QTest::addColumn<bool>("stillListening");
        QTest::newRow("stopped listening") << false;
        QTest::newRow("listening, event loop gone") << true;
    }
    void launchWhileTheRunningCopyQuits()
    {
        QFETCH(bool, stillListening);
        auto quitting = std::make_unique<SingleInstance>(useProfileHere());
        QVERIFY(quitting->claim());
        if (!stillListening)
            quitting->stopListening();
        const QString socket = quitting->socketPath();

        QProcess later;
        later.setProcessEnvironment(profile());
        later.start(QStringLiteral(BORRIT_BIN_DIR "/BorritTimer"), {});
        QVERIFY(later.waitForStarted());
        // No events here: the quitting copy answers nothing.
        QThread::msleep(1500);
        QVERIFY2(later.state() == QProcess::Running, later.readAllStandardError().constData());
        if (!stillListening)
            QVERIFY2(!QFile::exists(socket), "the later launch took the profile while its holder still ran");
        quitting.reset();

        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket) || later.state() != QProcess::Running, 10000);
        verifyHandedOver();
        QVERIFY2(later.state() == QProcess::Running, later.readAllStandardError().constData());
        later.terminate();
        QVERIFY(later.waitForFinished(20000));
    }

    // A logout or kill quits the way closing the window does: a normal exit.
    void quitsCleanlyOnSignals_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void quitsCleanlyOnSignals()
    {
        QFETCH(int, signal);
        std::unique_ptr<QProcess> p = launch();
        QVERIFY(p);
        ::kill(pid_t(p->processId()), signal);
        QVERIFY2(p->waitForFinished(20000), "the program did not quit");
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
        const QByteArray err = p->readAllStandardError();
        QVERIFY2(err.contains("BorritTimer: quitting on"), err.constData());
        // the profile is free again at once: the next copy runs
        std::unique_ptr<QProcess> next = launch();
        QVERIFY(next);
        next->terminate();
        QVERIFY(next->waitForFinished(20000));
    }

    // A clean quit pauses a running period, so the next start finds it where
    // it was; a copy killed outright keeps what the period's start stored.
    void quitStoresTheRunningPeriodPaused_data()
    {
        QTest::addColumn<QString>("quit");
        QTest::addColumn<bool>("kept");
        QTest::newRow("SIGTERM") << "SIGTERM" << true;
        QTest::newRow("window closed") << "close" << true;
        QTest::newRow("SIGKILL") << "SIGKILL" << false;
    }
    void quitStoresTheRunningPeriodPaused()
    {
        QFETCH(QString, quit);
        QFETCH(bool, kept);
        VirtualDisplay x;
        QString why;
        if (!x.start(QStringLiteral("1024x768"), &why))
            QSKIP(qPrintable(why));
        const QString file = x.environment().value(QStringLiteral("XDG_CONFIG_HOME")) +
                             QStringLiteral("/BorritTimer/preferences.json");
        {
            // a returning user: no language question over the timer
            JsonPreferenceStore seed(file);
            seed.setBool(QStringLiteral("isFirstLaunch"), false);
        }
        const auto stored = [&](const QString &key) {
            return JsonPreferenceStore(file, JsonPreferenceStore::Access::ReadOnly).getInt(key);
        };

        QProcess p;
        p.setProcessEnvironment(x.environment());
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(BORRIT_BIN_DIR "/BorritTimer"), {});
        QVERIFY(p.waitForStarted());
        const QString window = x.findWindow(QStringLiteral("BorritTimer"));
        QVERIFY2(!window.isEmpty(), p.readAll().constData());
        QTRY_VERIFY_WITH_TIMEOUT(
            x.run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_STATE")})
                .contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN")),
            10000);
        // Space starts the period; a press the screen missed is pressed again.
        QElapsedTimer sincePress;
        const bool running = QTest::qWaitFor(
            [&] {
                sincePress.start();
                x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("space")});
                return QTest::qWaitFor([&] { return stored(QStringLiteral("timerEndTime")).has_value(); }, 3000);
            },
            20000);
        QVERIFY2(running, p.readAll().constData());
        const std::optional<qint64> atStart = stored(QStringLiteral("timerRemainingSeconds"));
        QVERIFY(atStart);
        QTest::qWait(2500); // long enough to count down by whole seconds

        if (quit == QLatin1String("close"))
            x.run(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), window});
        else
            ::kill(pid_t(p.processId()), quit == QLatin1String("SIGTERM") ? SIGTERM : SIGKILL);
        QVERIFY2(p.waitForFinished(20000), "the program did not quit");
        const qint64 ranAtMost = sincePress.elapsed() / 1000 + 1;
        const QByteArray output = p.readAll();

        const std::optional<qint64> remaining = stored(QStringLiteral("timerRemainingSeconds"));
        QVERIFY(remaining);
        if (!kept) {
            QVERIFY(stored(QStringLiteral("timerEndTime")));
            QCOMPARE(*remaining, *atStart);
            return;
        }
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QVERIFY2(!stored(QStringLiteral("timerEndTime")), output.constData());
        QVERIFY2(*remaining <= *atStart - 2 && *remaining >= *atStart - ranAtMost,
                 qPrintable(QStringLiteral("%1 left of %2").arg(*remaining).arg(*atStart)));
    }

    void windowKeepsItsFrameAndRegistersPluginsInOrder()
    {
        MainWindow window(QRect(100, 120, 800, 600), Qt::Window);
        QString error;
        QVERIFY2(window.windowDidLoad(QStringLiteral(BORRIT_FIXTURE_DIR "/libNoEntryLib.so"), &error) == false,
                 "a library without the entry point is refused");
        QVERIFY(error.contains(QStringLiteral("no entry point")));

        MainWindow real(QRect(100, 120, 800, 600), Qt::Window);
        QVERIFY2(real.windowDidLoad(QStringLiteral(BORRIT_BIN_DIR "/libApp.so"), &error), qPrintable(error));
        QCOMPARE(real.geometry(), QRect(100, 120, 800, 600));
        QCOMPARE(real.centralWidget(), real.view());
        const QStringList names = real.registry().pluginNames();
        QCOMPARE(names.first(), QStringLiteral("audio_session"));
        QCOMPARE(names.last(), QStringLiteral("window_manager"));
        QVERIFY(names.indexOf(QStringLiteral("preference_store")) < names.indexOf(QStringLiteral("keep_awake")));
    }
};

QTEST_MAIN(HostTest)
#include "test_host.moc"
