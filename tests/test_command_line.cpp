#include "history_export.h"
#include "platform/preference_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The program's command line: it answers without a display and without
// changing the preference file, and fails in one line on bad input.
class CommandLineTest : public QObject {
    Q_OBJECT

    struct Result {
        int code = -100;
        QByteArray out, err;
    };

    // A profile folder whose preference file holds the given history.
    static QString profileWith(QTemporaryDir &home, const OrderedHistory &history)
    {
        const QString file = home.filePath(QStringLiteral("config/BorritTimer/preferences.json"));
        JsonPreferenceStore prefs(file);
        prefs.setString(QStringLiteral("focusHistory"), history.toJson());
        prefs.setInt(QStringLiteral("currentStreak"), 2);
        prefs.flush();
        return file;
    }

    static QProcessEnvironment environment(const QTemporaryDir &home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // No display at all: a command that needed one would fail here.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        return env;
    }

    static Result run(const QTemporaryDir &home, const QStringList &args)
    {
        QProcess p;
        p.setProcessEnvironment(environment(home));
        p.start(QStringLiteral(BORRIT_BIN_DIR "/BorritTimer"), args);
        Result r;
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished();
            r.code = -1;
        } else if (p.exitStatus() == QProcess::NormalExit) {
            r.code = p.exitCode();
        }
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }

    static OrderedHistory fixture()
    {
        OrderedHistory h;
        h.insertOrReplace(QStringLiteral("2025-01-05"),
                          {QStringLiteral("2025-01-05"), 4500000, 3, {QStringLiteral("Work"), QStringLiteral("Study")}});
        h.insertOrReplace(QStringLiteral("2025-01-06"),
                          {QStringLiteral("2025-01-06"), 1500000, 1, {QStringLiteral("Deep, \"hard\" work")}});
        h.insertOrReplace(QStringLiteral("2025-01-07"),
                          {QStringLiteral("2025-01-07"), 3030000, 2, {QStringLiteral("数学"), QStringLiteral("Чтение")}});
        h.insertOrReplace(QStringLiteral("2025-01-09"), {QStringLiteral("2025-01-09"), 100, 0, {}});
        return h;
    }

    static void verifyOneErrorLine(const Result &r)
    {
        QVERIFY2(r.code > 0, qPrintable(QStringLiteral("exit code %1").arg(r.code)));
        QVERIFY2(r.out.isEmpty(), r.out.constData());
        QVERIFY2(r.err.endsWith('\n') && r.err.count('\n') == 1, r.err.constData());
        QVERIFY2(r.err.startsWith("BorritTimer: "), r.err.constData());
    }

    static QByteArray contents(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void versionAndHelp()
    {
        QTemporaryDir home;
        const Result version = run(home, {QStringLiteral("--version")});
        QCOMPARE(version.code, 0);
        QCOMPARE(version.out, QByteArray("BorritTimer " BORRIT_VERSION "\n"));
        const Result help = run(home, {QStringLiteral("-h")});
        QCOMPARE(help.code, 0);
        QVERIFY2(help.out.contains("--export-history <csv|json>") && help.out.contains("--version"), help.out.constData());
        QVERIFY2(!help.out.contains("platform"), "Qt's own options stay out of the help");
        QVERIFY(!QDir(home.filePath(QStringLiteral("config"))).exists());
    }

    void badArgumentsFailInOneLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("names");
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--frobnicate")} << "frobnicate";
        QTest::newRow("unknown short option") << QStringList{QStringLiteral("-x")} << "'x'";
        QTest::newRow("missing format") << QStringList{QStringLiteral("--export-history")} << "export-history";
        QTest::newRow("unknown format") << QStringList{QStringLiteral("--export-history"), QStringLiteral("xml")}
                                        << "\"xml\"";
        QTest::newRow("stray argument") << QStringList{QStringLiteral("notes.txt")} << "notes.txt";
    }
    void badArgumentsFailInOneLine()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, names);
        QTemporaryDir home;
        const Result r = run(home, args);
        verifyOneErrorLine(r);
        QVERIFY2(r.err.contains(names.toUtf8()), r.err.constData());
    }

    void qtOptionsStillReachQt()
    {
        // "-platform offscreen" is Qt's: the window opens instead of an error.
        QTemporaryDir home;
        const Result r = run(home, {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--help")});
        QCOMPARE(r.code, 0);
        QProcess p;
        p.setProcessEnvironment(environment(home));
        p.start(QStringLiteral(BORRIT_BIN_DIR "/BorritTimer"), {QStringLiteral("-platform"), QStringLiteral("offscreen")});
        QVERIFY(p.waitForStarted());
        const bool ended = p.waitForFinished(2500);
        if (!ended) {
            p.kill();
            p.waitForFinished();
        }
        QVERIFY2(!ended, p.readAllStandardError().constData());
    }

    void exportsTheStoredHistory()
    {
        QTemporaryDir home;
        const QString file = profileWith(home, fixture());
        const QByteArray before = contents(file);
        const QDateTime modified = QFileInfo(file).lastModified();

        const Result csv = run(home, {QStringLiteral("--export-history"), QStringLiteral("csv")});
        QCOMPARE(csv.code, 0);
        QCOMPARE(QString::fromUtf8(csv.out), QStringLiteral("date,categories,pomodoros,focus_minutes\n"
                                                            "2025-01-05,Work; Study,3,75\n"
                                                            "2025-01-06,\"Deep, \"\"hard\"\" work\",1,25\n"
                                                            "2025-01-07,数学; Чтение,2,50.5\n"
                                                            "2025-01-09,,0,0\n"));

        const Result json = run(home, {QStringLiteral("--export-history=json")});
        QCOMPARE(json.code, 0);
        QVERIFY2(json.err.isEmpty(), json.err.constData());
        QJsonParseError error{};
        const QJsonArray days = QJsonDocument::fromJson(json.out, &error).array();
        QCOMPARE(error.error, QJsonParseError::NoError);
        const auto day = [](const char *date, QStringList categories, int pomodoros, double minutes) {
            return QJsonObject{{QStringLiteral("date"), QString::fromLatin1(date)},
                               {QStringLiteral("categories"), QJsonArray::fromStringList(categories)},
                               {QStringLiteral("pomodoros"), pomodoros},
                               {QStringLiteral("focusMinutes"), minutes}};
        };
        QCOMPARE(days, (QJsonArray{day("2025-01-05", {QStringLiteral("Work"), QStringLiteral("Study")}, 3, 75),
                                   day("2025-01-06", {QStringLiteral("Deep, \"hard\" work")}, 1, 25),
                                   day("2025-01-07", {QStringLiteral("数学"), QStringLiteral("Чтение")}, 2, 50.5),
                                   day("2025-01-09", {}, 0, 0)}));
        // Members in the CSV's column order, one day per line, texts unescaped beyond JSON's needs.
        QCOMPARE(QString::fromUtf8(json.out),
                 QStringLiteral("[\n"
                                "  {\"date\": \"2025-01-05\", \"categories\": [\"Work\", \"Study\"], \"pomodoros\": 3, \"focusMinutes\": 75},\n"
                                "  {\"date\": \"2025-01-06\", \"categories\": [\"Deep, \\\"hard\\\" work\"], \"pomodoros\": 1, \"focusMinutes\": 25},\n"
                                "  {\"date\": \"2025-01-07\", \"categories\": [\"数学\", \"Чтение\"], \"pomodoros\": 2, \"focusMinutes\": 50.5},\n"
                                "  {\"date\": \"2025-01-09\", \"categories\": [], \"pomodoros\": 0, \"focusMinutes\": 0}\n"
                                "]\n"));

        QCOMPARE(contents(file), before);
        QCOMPARE(QFileInfo(file).lastModified(), modified);
        QCOMPARE(QDir(QFileInfo(file).path()).entryList(QDir::Files), QStringList{QStringLiteral("preferences.json")});
    }

    void exportOfANewProfileIsEmpty()
    {
        QTemporaryDir home;
        const Result r = run(home, {QStringLiteral("--export-history"), QStringLiteral("csv")});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QByteArray("date,categories,pomodoros,focus_minutes\n"));
        QVERIFY2(!QDir(home.filePath(QStringLiteral("config"))).exists(), "an export creates no profile");
    }

    // Faults the running program repairs on its own do not concern the export:
    // it neither fails on them nor talks about repairs it does not make.
    void exportIgnoresOtherFaultsQuietly_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("csv");
        QTest::newRow("empty file") << QByteArray() << QByteArray("date,categories,pomodoros,focus_minutes\n");
        QTest::newRow("another value unreadable")
            << QByteArray("{\"values\":{\"soundVolume\":[\"d\",\"loud\"],\"focusHistory\":[\"s\",\"{\\\"2025-01-01\\\":"
                          "{\\\"date\\\":\\\"2025-01-01\\\",\\\"focusTimeMs\\\":60000,\\\"pomodoros\\\":1}}\"]},\"version\":1}")
            << QByteArray("date,categories,pomodoros,focus_minutes\n2025-01-01,,1,1\n");
    }
    void exportIgnoresOtherFaultsQuietly()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, csv);
        QTemporaryDir home;
        const QString dir = home.filePath(QStringLiteral("config/BorritTimer"));
        QVERIFY(QDir().mkpath(dir));
        QFile f(dir + QStringLiteral("/preferences.json"));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(content) == content.size());
        f.close();
        const Result r = run(home, {QStringLiteral("--export-history"), QStringLiteral("csv")});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QCOMPARE(r.out, csv);
        QCOMPARE(contents(f.fileName()), content);
        QCOMPARE(QDir(dir).entryList(QDir::Files), QStringList{QStringLiteral("preferences.json")});
    }

    void unreadableFileFailsAndStaysInPlace_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: the path is a folder
        QTest::newRow("not JSON") << QByteArray("{\"values\":{\"focusHistory\":[\"s\",");
        QTest::newRow("history not a text") << QByteArray("{\"values\":{\"focusHistory\":[\"i\",\"5\"]},\"version\":1}");
        QTest::newRow("history of no known type") << QByteArray("{\"values\":{\"focusHistory\":[\"x\",\"{}\"]},\"version\":1}");
        QTest::newRow("history not readable") << QByteArray("{\"values\":{\"focusHistory\":[\"s\",\"{\\\"x\\\":1}\"]},\"version\":1}");
        QTest::newRow("a folder") << QByteArray();
    }
    void unreadableFileFailsAndStaysInPlace()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir home;
        const QString dir = home.filePath(QStringLiteral("config/BorritTimer"));
        const QString file = dir + QStringLiteral("/preferences.json");
        QVERIFY(QDir().mkpath(content.isEmpty() ? file : dir));
        if (!content.isEmpty()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(content) == content.size());
        }
        const Result r = run(home, {QStringLiteral("--export-history"), QStringLiteral("json")});
        verifyOneErrorLine(r);
        QVERIFY2(r.err.contains(file.toUtf8()), r.err.constData());
        QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("preferences.json")});
        if (!content.isEmpty())
            QCOMPARE(contents(file), content);
    }

    void exportWorksBesideARunningCopy()
    {
        QTemporaryDir home;
        profileWith(home, fixture());
        QProcess running;
        QProcessEnvironment env = environment(home);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        running.setProcessEnvironment(env);
        running.start(QStringLiteral(BORRIT_BIN_DIR "/BorritTimer"), {});
        QVERIFY(running.waitForStarted());
        QVERIFY2(!running.waitForFinished(1500), running.readAllStandardError().constData());

        const Result r = run(home, {QStringLiteral("--export-history"), QStringLiteral("csv")});
        running.kill();
        running.waitForFinished();
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, formatHistory(fixture(), HistoryExportFormat::Csv));
    }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "test_command_line.moc"
