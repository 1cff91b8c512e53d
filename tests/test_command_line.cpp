/*
 * Runs the built program as a child process against a throwaway home folder with no display, and
 * checks its command-line behaviour: version and help, one-line failures on bad arguments, history
 * export as CSV and JSON, and failures on unreadable preference files or output that cannot be
 * written. profileWith and fixture prepare a preference file, environment points HOME and the XDG
 * folders into the temporary home, and run starts the binary and collects its exit code and both
 * streams. The export tests also compare the preference file's bytes, timestamp and folder listing
 * before and after, to show an export only reads. exportedDays calls formatHistory in this process
 * instead of the binary.
 */
#include "history_export.h"
#include "platform/preference_store.h"
#include "support/full_disk.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <limits>
#include <unistd.h>

// The program's command line: it answers without a display and without
// changing the preference file, and fails in one line on bad input.
class CommandLineTest : public QObject {
    Q_OBJECT

    struct Result {
        // run overwrites this only on a normal exit or a timeout (-1), so -100 is left after a
        // crash. Neither value passes verifyOneErrorLine's check for a positive code.
        int code = -100;
        QByteArray out, err;
    };

    // A profile folder whose preference file holds the given history.
    static QString profileWith(QTemporaryDir &home, const OrderedHistory &history)
    {
        // This matches XDG_CONFIG_HOME from environment(), which is home/config, so the child
        // reads this file.
        const QString file = home.filePath(QStringLiteral("config/BorritTimer/preferences.json"));
        JsonPreferenceStore prefs(file);
        prefs.setString(QStringLiteral("focusHistory"), history.toJson());
        // A value besides the history, so the file holds more than the exported key.
        prefs.setInt(QStringLiteral("currentStreak"), 2);
        // The file must be on disk before the child starts and reads it.
        prefs.flush();
        return file;
    }

    static QProcessEnvironment environment(const QTemporaryDir &home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // No display at all: a command that needed one would fail here.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // With DISPLAY and WAYLAND_DISPLAY removed, the xcb platform has nothing to connect to, so
        // a command that created a GUI would fail.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("HOME"), home.path());
        // These redirects keep the user's real configuration and data folders out of every test.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        return env;
    }

    // beforeStart runs after the environment is set and before start, so a test can redirect
    // stdout or add a child modifier.
    static Result run(const QTemporaryDir &home, const QStringList &args,
                      const std::function<void(QProcess &)> &beforeStart = {})
    {
        QProcess p;
        p.setProcessEnvironment(environment(home));
        if (beforeStart)
            beforeStart(p);
        p.start(QStringLiteral(BORRIT_BIN_DIR "/BorritTimer"), args);
        Result r;
        // The child gets 10 seconds. A hung child is killed and reported as -1 rather than
        // blocking the test.
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished();
            r.code = -1;
        } else if (p.exitStatus() == QProcess::NormalExit) {
            r.code = p.exitCode();
        }
        // The streams are read only after exit. QProcess has buffered all of the output by then.
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }

    // Four days that cover the export's edge cases: a comma and quotes in a category, two
    // non-Latin scripts, no categories, and a skipped date (the 8th). The focus times 4500000,
    // 1500000, 3030000 and 100 ms export as 75, 25, 50 and 0 whole minutes.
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

    // A failure must give a positive exit code, nothing on stdout, and exactly one newline-ended
    // line on stderr that starts with the program name.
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
        // A file that cannot be opened reads as empty bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void versionAndHelp()
    {
        QTemporaryDir home;
        const Result version = run(home, {QStringLiteral("--version")});
        QCOMPARE(version.code, 0);
        // BORRIT_VERSION is pasted into the expected line, so the version must be exactly one
        // line.
        QCOMPARE(version.out, QByteArray("BorritTimer " BORRIT_VERSION "\n"));
        const Result help = run(home, {QStringLiteral("-h")});
        QCOMPARE(help.code, 0);
        QVERIFY2(help.out.contains("--export-history <csv|json>") && help.out.contains("--version"), help.out.constData());
        // Only the program's own options may appear in the help, not Qt's.
        QVERIFY2(!help.out.contains("platform"), "Qt's own options stay out of the help");
        for (const char *control : {"--toggle", "--start", "--pause", "--reset", "--status", "--json"})
            QVERIFY2(help.out.contains(control), control);
        QVERIFY2(help.out.simplified().contains("It does not start the program"), help.out.constData());
        // Answering --version or -h must not create the profile folder.
        QVERIFY(!QDir(home.filePath(QStringLiteral("config"))).exists());
    }

    void badArgumentsFailInOneLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("names");
        // The second column is a fragment that the single error line has to contain, naming the
        // offending option, argument or rule.
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--frobnicate")} << "frobnicate";
        QTest::newRow("unknown short option") << QStringList{QStringLiteral("-x")} << "'x'";
        QTest::newRow("missing format") << QStringList{QStringLiteral("--export-history")} << "export-history";
        QTest::newRow("unknown format") << QStringList{QStringLiteral("--export-history"), QStringLiteral("xml")}
                                        << "\"xml\"";
        QTest::newRow("stray argument") << QStringList{QStringLiteral("notes.txt")} << "notes.txt";
        QTest::newRow("two controls") << QStringList{QStringLiteral("--start"), QStringLiteral("--pause")}
                                      << "one of --toggle";
        QTest::newRow("json alone") << QStringList{QStringLiteral("--json")} << "--json goes with --status";
        QTest::newRow("json with an action") << QStringList{QStringLiteral("--toggle"), QStringLiteral("--json")}
                                             << "--json goes with --status";
        QTest::newRow("export and status") << QStringList{QStringLiteral("--export-history"), QStringLiteral("csv"),
                                                          QStringLiteral("--status")}
                                           << "--export-history goes alone";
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

    // Qt consumes "-platform offscreen" before the program parses its own options, so --help still
    // succeeds.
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
        // Without --help the window opens and keeps running. The test passes only if the child has
        // not ended after 2.5 s, and then kills it.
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
        // Captured before any run, to show afterwards that the export neither rewrote nor touched
        // the file.
        const QByteArray before = contents(file);
        const QDateTime modified = QFileInfo(file).lastModified();

        const Result csv = run(home, {QStringLiteral("--export-history"), QStringLiteral("csv")});
        QCOMPARE(csv.code, 0);
        // Categories are joined by "; ". A field holding a comma or quote is quoted, with inner
        // quotes doubled. Minutes are floored: 3030000 / 60000 = 50.5 gives 50.
        QCOMPARE(QString::fromUtf8(csv.out), QStringLiteral("date,categories,pomodoros,focus_minutes\n"
                                                            "2025-01-05,Work; Study,3,75\n"
                                                            "2025-01-06,\"Deep, \"\"hard\"\" work\",1,25\n"
                                                            "2025-01-07,数学; Чтение,2,50\n"
                                                            "2025-01-09,,0,0\n"));

        // The "=value" spelling of the option must act like the two-argument form.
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
        // This compares the parsed structure. The exact text is checked next.
        QCOMPARE(days, (QJsonArray{day("2025-01-05", {QStringLiteral("Work"), QStringLiteral("Study")}, 3, 75),
                                   day("2025-01-06", {QStringLiteral("Deep, \"hard\" work")}, 1, 25),
                                   day("2025-01-07", {QStringLiteral("数学"), QStringLiteral("Чтение")}, 2, 50),
                                   day("2025-01-09", {}, 0, 0)}));
        // Members in the CSV's column order, one day per line, texts unescaped beyond JSON's needs.
        QCOMPARE(QString::fromUtf8(json.out),
                 QStringLiteral("[\n"
                                "  {\"date\": \"2025-01-05\", \"categories\": [\"Work\", \"Study\"], \"pomodoros\": 3, \"focusMinutes\": 75},\n"
                                "  {\"date\": \"2025-01-06\", \"categories\": [\"Deep, \\\"hard\\\" work\"], \"pomodoros\": 1, \"focusMinutes\": 25},\n"
                                "  {\"date\": \"2025-01-07\", \"categories\": [\"数学\", \"Чтение\"], \"pomodoros\": 2, \"focusMinutes\": 50},\n"
                                "  {\"date\": \"2025-01-09\", \"categories\": [], \"pomodoros\": 0, \"focusMinutes\": 0}\n"
                                "]\n"));

        // The export must leave the preference file byte-identical, with the same modification
        // time, and with no extra files such as temporaries beside it.
        QCOMPARE(contents(file), before);
        QCOMPARE(QFileInfo(file).lastModified(), modified);
        QCOMPARE(QDir(QFileInfo(file).path()).entryList(QDir::Files), QStringList{QStringLiteral("preferences.json")});
    }

    void exportOfANewProfileIsEmpty()
    {
        QTemporaryDir home;
        // No preference file exists, so the export gives the header only.
        const Result r = run(home, {QStringLiteral("--export-history"), QStringLiteral("csv")});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.out, QByteArray("date,categories,pomodoros,focus_minutes\n"));
        // Reading a missing profile must not create its folder.
        QVERIFY2(!QDir(home.filePath(QStringLiteral("config"))).exists(), "an export creates no profile");
    }

    // Faults the running program repairs on its own do not concern the export:
    // it neither fails on them nor talks about repairs it does not make.
    void exportIgnoresOtherFaultsQuietly_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("csv");
        QTest::newRow("empty file") << QByteArray() << QByteArray("date,categories,pomodoros,focus_minutes\n");
        // Only soundVolume is unreadable. The history record has no categories member, so its CSV
        // categories field is empty, and 60000 ms gives 1 minute.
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
        // The content is written raw, bypassing JsonPreferenceStore, so malformed files can be set
        // up.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(content) == content.size());
        f.close();
        const Result r = run(home, {QStringLiteral("--export-history"), QStringLiteral("csv")});
        QCOMPARE(r.code, 0);
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QCOMPARE(r.out, csv);
        // The program must not rewrite or repair the file, nor leave anything beside it.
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
        // An empty value stands for a folder at the file's path.
        QTest::newRow("a folder") << QByteArray();
    }
    void unreadableFileFailsAndStaysInPlace()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir home;
        const QString dir = home.filePath(QStringLiteral("config/BorritTimer"));
        const QString file = dir + QStringLiteral("/preferences.json");
        // For the folder case, mkpath on the file path creates a directory named preferences.json.
        QVERIFY(QDir().mkpath(content.isEmpty() ? file : dir));
        if (!content.isEmpty()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(content) == content.size());
        }
        const Result r = run(home, {QStringLiteral("--export-history"), QStringLiteral("json")});
        verifyOneErrorLine(r);
        // The error line must name the path of the file it could not read.
        QVERIFY2(r.err.contains(file.toUtf8()), r.err.constData());
        // The unreadable entry must stay under its own name, not be moved aside or replaced.
        QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("preferences.json")});
        if (!content.isEmpty())
            QCOMPARE(contents(file), content);
    }

    // Each day as the timer itself counts it: negatives as 0, whole minutes
    // as plain integers however large; and a text a spreadsheet would run as
    // a formula stays a text in the CSV. JSON carries the texts as they are.
    void exportedDays_data()
    {
        QTest::addColumn<QStringList>("categories");
        QTest::addColumn<qint64>("focusTimeMs");
        QTest::addColumn<qint64>("pomodoros");
        QTest::addColumn<QString>("csvLine");
        QTest::addColumn<QString>("jsonCategories");
        // The largest qint64 in milliseconds floors to 153722867280912 minutes
        // (9223372036854775807 / 60000). The export must print that number in full.
        const qint64 most = std::numeric_limits<qint64>::max();
        // Negative time and count both export as 0.
        QTest::newRow("negative figures") << QStringList() << qint64(-1500000) << qint64(-1) << "d,,0,0" << "[]";
        QTest::newRow("saturated total") << QStringList() << most << qint64(7) << "d,,7,153722867280912" << "[]";
        // 119999 ms is just under two minutes and floors to 1.
        QTest::newRow("part of a minute") << QStringList() << qint64(119999) << qint64(0) << "d,,0,1" << "[]";
        // A category starting with "=" gets a leading apostrophe and is quoted in the CSV. The
        // JSON keeps the text unchanged.
        QTest::newRow("command") << QStringList{QStringLiteral("=cmd|' /C calc'!A0")} << qint64(0) << qint64(0)
                                 << "d,\"'=cmd|' /C calc'!A0\",0,0" << "[\"=cmd|' /C calc'!A0\"]";
        QTest::newRow("link, quotes doubled")
            << QStringList{QStringLiteral("=HYPERLINK(\"http://x.example\",\"go\")")} << qint64(0) << qint64(0)
            << "d,\"'=HYPERLINK(\"\"http://x.example\"\",\"\"go\"\")\",0,0"
            << "[\"=HYPERLINK(\\\"http://x.example\\\",\\\"go\\\")\"]";
        // The other leading characters that get the apostrophe are +, -, @, tab and carriage
        // return. Rows are named by character code, and the empty jsonCategories skips the JSON
        // text check.
        for (const char *start : {"+", "-", "@", "\t", "\r"}) {
            const QString text = QString::fromLatin1(start) + QStringLiteral("SUM(A1)");
            QTest::addRow("starts with %d", int(*start))
                << QStringList{text} << qint64(0) << qint64(0) << QStringLiteral("d,\"'%1\",0,0").arg(text) << QString();
        }
        // Only the field's first character counts. The joined field starts with "W", so the "=" of
        // the second category gets no apostrophe.
        QTest::newRow("formula after the first category")
            << QStringList{QStringLiteral("Work"), QStringLiteral("=1+1")} << qint64(0) << qint64(0) << "d,Work; =1+1,0,0"
            << "[\"Work\", \"=1+1\"]";
        // A minus inside the text gets no prefix. 60000 ms is exactly 1 minute.
        QTest::newRow("minus inside") << QStringList{QStringLiteral("Self-study")} << qint64(60000) << qint64(1)
                                      << "d,Self-study,1,1" << "[\"Self-study\"]";
    }
    void exportedDays()
    {
        QFETCH(QStringList, categories);
        QFETCH(qint64, focusTimeMs);
        QFETCH(qint64, pomodoros);
        QFETCH(QString, csvLine);
        QFETCH(QString, jsonCategories);
        OrderedHistory h;
        h.insertOrReplace(QStringLiteral("d"), {QStringLiteral("d"), focusTimeMs, pomodoros, categories});
        QCOMPARE(QString::fromUtf8(formatHistory(h, HistoryExportFormat::Csv)),
                 QStringLiteral("date,categories,pomodoros,focus_minutes\n") + csvLine + u'\n');
        // Splitting on commas is enough to take the last two fields, because the pomodoro and
        // minute fields never contain a comma.
        const QStringList csvFields = csvLine.split(u',');
        QJsonParseError error{};
        const QJsonObject day = QJsonDocument::fromJson(formatHistory(h, HistoryExportFormat::Json), &error).array().at(0).toObject();
        QCOMPARE(error.error, QJsonParseError::NoError);
        // Categories go through JSON unchanged, whatever the CSV did to them.
        QCOMPARE(day.value(QStringLiteral("categories")).toVariant().toStringList(), categories);
        const QByteArray json = formatHistory(h, HistoryExportFormat::Json);
        // The JSON must carry the same integers as the CSV, so the saturated total must appear in
        // full and not in exponent form.
        const QString figures = QStringLiteral("\"pomodoros\": %1, \"focusMinutes\": %2}")
                                    .arg(csvFields.at(csvFields.size() - 2), csvFields.last());
        QVERIFY2(json.contains(figures.toUtf8()), json.constData());
        if (!jsonCategories.isEmpty())
            QVERIFY2(json.contains(("\"categories\": " + jsonCategories).toUtf8()), json.constData());
    }

    // An export that cannot be written completely fails, in one line, and is
    // never ended silently by a signal: a full disk, a file past the size
    // limit (cut short after the first few kilobytes), a reader that closed.
    void exportThatCannotBeWrittenFails_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("/dev/full") << QStringLiteral("/dev/full");
        QTest::newRow("file cut short") << QStringLiteral("limited");
        QTest::newRow("closed pipe") << QStringLiteral("pipe");
    }
    void exportThatCannotBeWrittenFails()
    {
        QFETCH(QString, target);
        QTemporaryDir home;
        // Several times the size limit and stdio's buffer.
        OrderedHistory big;
        // 600 days from 2024-01-01 at 25 minutes each. The check below makes sure the CSV passes
        // 20000 bytes, more than one buffer holds.
        for (int day = 0; day < 600; ++day) {
            const QString date = QDate(2024, 1, 1).addDays(day).toString(Qt::ISODate);
            big.insertOrReplace(date, {date, 1500000, 1, {QStringLiteral("Reading and writing")}});
        }
        profileWith(home, big);
        QVERIFY(formatHistory(big, HistoryExportFormat::Csv).size() > 20000);

        std::unique_ptr<FullDisk> limit;
        // -1 marks pipe ends that were never opened, so the close after the run is skipped.
        int pipeEnds[2] = {-1, -1};
        const QString file = home.filePath(QStringLiteral("export.csv"));
        if (target == QLatin1String("pipe")) {
            // Writing to a pipe with no reader fails. The child must report this on one line
            // instead of dying from the signal, which would leave code at -100.
            QVERIFY(::pipe(pipeEnds) == 0);
            ::close(pipeEnds[0]); // the reader went away
        } else if (target == QLatin1String("limited")) {
            limit = FullDisk::sizeLimit(home.path());
        }
        const Result r = run(home, {QStringLiteral("--export-history"), QStringLiteral("csv")}, [&](QProcess &p) {
            if (target == QLatin1String("pipe")) {
                // The modifier runs in the child before the program starts, replacing its stdout
                // with the pipe's write end.
                p.setChildProcessModifier([w = pipeEnds[1]] { ::dup2(w, STDOUT_FILENO); });
            } else if (target == QLatin1String("limited")) {
                p.setStandardOutputFile(file);
                limit->fill(); // the child inherits the limit when it starts
            } else {
                p.setStandardOutputFile(target);
            }
        });
        // The limit is lifted once run has returned, before the checks below.
        if (limit)
            limit->free();
        // The parent's copy of the write end is closed only after the child has exited.
        if (pipeEnds[1] >= 0)
            ::close(pipeEnds[1]);
        verifyOneErrorLine(r);
        QVERIFY2(r.err.contains("could not be written"), r.err.constData());
        if (target == QLatin1String("limited"))
            QVERIFY(QFileInfo(file).size() < formatHistory(big, HistoryExportFormat::Csv).size());
    }

    void exportWorksBesideARunningCopy()
    {
        QTemporaryDir home;
        profileWith(home, fixture());
        QProcess running;
        QProcessEnvironment env = environment(home);
        // The offscreen platform lets this copy open its window without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        running.setProcessEnvironment(env);
        running.start(QStringLiteral(BORRIT_BIN_DIR "/BorritTimer"), {});
        QVERIFY(running.waitForStarted());
        // The first copy must still be running after 1.5 s, so the export below overlaps it.
        QVERIFY2(!running.waitForFinished(1500), running.readAllStandardError().constData());

        const Result r = run(home, {QStringLiteral("--export-history"), QStringLiteral("csv")});
        running.kill();
        running.waitForFinished();
        QCOMPARE(r.code, 0);
        // The export must match the in-process formatting of the same history while the other copy
        // holds the profile.
        QCOMPARE(r.out, formatHistory(fixture(), HistoryExportFormat::Csv));
    }
};

// The test process itself runs without a GUI application. Only the child processes exercise the
// program.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "test_command_line.moc"
