#include "main_window.h"

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The host program: it must start App, and fail in one clear line without it.
class HostTest : public QObject {
    Q_OBJECT

    QTemporaryDir home;

    // Runs a copy of the program in dir; returns its exit code, stderr in err.
    int runIn(const QString &dir, QByteArray *err, int *runningMs = nullptr)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        QDir(home.path()).mkpath(QStringLiteral("run"));
        QFile::setPermissions(home.filePath(QStringLiteral("run")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
        p.setProcessEnvironment(env);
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
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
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
