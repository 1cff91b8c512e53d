/*
 * Exercises the JSON preference store from end to end. Each test builds a JsonPreferenceStore on a
 * file in a temporary folder and changes values. It then lets the store write, either by spinning
 * the event loop, by calling sync() or by destroying it, and reads the result back through a fresh
 * store or a plain QJsonDocument. flush() only schedules a write for a later event-loop turn, so
 * tests use QTRY_ macros or qWait before looking at the file, and writeCount() counts only writes
 * that reached the file. Broken conditions are made by planting raw bytes, putting a plain file
 * where the folder should be, denying permission, lowering the open-file limit or filling a small
 * disk; LogCapture and the notice listener record what the log and the user are told.
 */
#include "platform/preference_store.h"
#include "support/full_disk.h"
#include "support/log_capture.h"

#include "platform/preference_writer.h"

#include <QFile>
#include <QJsonArray>
#include <QSaveFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Turns a notice into one line of text so tests can compare whole lists of what was told. The
// reason is appended only for the two failing kinds, and a kind outside the switch gives an empty
// string.
QString describe(const PreferenceNotice &n)
{
    switch (n.kind) {
    case PreferenceNotice::Kind::NotOpened:
        return QStringLiteral("not opened: ") + n.reason;
    case PreferenceNotice::Kind::SaveFailing:
        return QStringLiteral("failing: ") + n.reason;
    case PreferenceNotice::Kind::SaveWorks:
        return QStringLiteral("works");
    }
    return {};
}

// What a store tells its listener, as texts.
void listen(PreferenceStore &prefs, QStringList &told)
{
    // The lambda holds told by reference, so the list must outlive the listener or the listener
    // must be replaced first. Each notice appends exactly one entry, which is what the tests
    // count.
    prefs.setNoticeListener([&told](const PreferenceNotice &n) { told.append(describe(n)); });
}

// Ways to make an existing preference path impossible to open. The data rows pass them as int
// because that column is declared int.
enum Blocker { NoFileHandles, NoPermission, Folder };
} // namespace

// The store must hand every type back exactly as written after a restart,
// and must never destroy a file it cannot read.
class PreferenceStoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // The file sits one folder below the temporary directory, so init() can delete that folder
    // alone between tests while the temporary directory lasts for the whole run.
    QString path() const { return dir.filePath(QStringLiteral("prefs/preferences.json")); }

    // The written file as a plain JSON reader sees it: {"values":{...},"version":1}.
    QJsonObject writtenValues()
    {
        QFile f(path());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // The parse error is checked explicitly because object() after a failed parse gives an
        // empty object, which would look like a file with no values. A missing file or a version
        // other than 1 also yields an empty object, so size checks fail rather than pass on stale
        // data.
        QJsonParseError error{};
        const QJsonObject root = QJsonDocument::fromJson(f.readAll(), &error).object();
        if (error.error != QJsonParseError::NoError) {
            qWarning() << "written file does not parse:" << error.errorString();
            return {};
        }
        if (root.value(QStringLiteral("version")) != QJsonValue(1))
            return {};
        return root.value(QStringLiteral("values")).toObject();
    }

    void writeRaw(const QByteArray &content)
    {
        // The folder is created first because init() has removed it. The bytes are written as
        // given with no JSON check, which is how broken files are planted.
        QDir().mkpath(QFileInfo(path()).absolutePath());
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    QByteArray fileBytes(const QString &file)
    {
        QFile f(file);
        // A file that cannot be read yields a marker text rather than empty bytes, so a comparison
        // against expected content fails with something visible.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }

private slots:
    // Qt Test calls init() before every test function. Removing the preference folder gives each
    // test a store that starts with no file.
    void init() { QDir(QFileInfo(path()).absolutePath()).removeRecursively(); }

    // Writes one value of each type, including extremes, NaN, negative infinity, empty text and
    // empty lists, then reads them back through a second store on the same file. The inner scope
    // destroys the first store, and its destructor writes what is pending, before the reload.
    void everyTypeRoundTripsThroughTheFile()
    {
        // A 1000-character key, together with the empty key and keys holding slashes, backslashes,
        // separators and non-Latin text, checks that keys come back intact.
        const QString longKey(1000, QChar(u'k'));
        const QStringList keys = {QString(), QStringLiteral("a/b\\c"), QStringLiteral("x=y;z#w"),
                                  QStringLiteral("数学 📚"), longKey, QStringLiteral("Study_focusDuration")};
        {
            JsonPreferenceStore s(path());
            s.setBool(QStringLiteral("t"), true);
            s.setBool(QStringLiteral("f"), false);
            // Both ends of qint64 are used because a JSON number read as a double cannot hold them
            // exactly. typedPairsInTheFile shows how the file keeps them instead.
            s.setInt(QStringLiteral("max"), std::numeric_limits<qint64>::max());
            s.setInt(QStringLiteral("min"), std::numeric_limits<qint64>::min());
            s.setInt(QStringLiteral("zero"), 0);
            s.setDouble(QStringLiteral("tenth"), 0.1);
            s.setDouble(QStringLiteral("whole"), 3.0);
            s.setDouble(QStringLiteral("nan"), std::nan(""));
            s.setDouble(QStringLiteral("inf"), -INFINITY);
            s.setString(QStringLiteral("empty"), QString());
            s.setString(QStringLiteral("text"), QStringLiteral("line\n\"quoted\" 中文"));
            s.setStringList(QStringLiteral("none"), {});
            s.setStringList(QStringLiteral("one"), {QStringLiteral("only")});
            s.setStringList(QStringLiteral("many"), {QString(), QStringLiteral("b"), QStringLiteral("a,b")});
            // Each awkward key gets its own index as its value, so a key that loads under another
            // key's name shows up as a wrong number.
            for (int i = 0; i < keys.size(); ++i)
                s.setInt(keys[i], i);
            s.flush();
        }
        JsonPreferenceStore s(path());
        QCOMPARE(s.getBool(QStringLiteral("t")), true);
        QCOMPARE(s.getBool(QStringLiteral("f")), false);
        QCOMPARE(s.getInt(QStringLiteral("max")), std::numeric_limits<qint64>::max());
        QCOMPARE(s.getInt(QStringLiteral("min")), std::numeric_limits<qint64>::min());
        QCOMPARE(s.getInt(QStringLiteral("zero")), qint64(0));
        QCOMPARE(s.getDouble(QStringLiteral("tenth")), 0.1);
        QCOMPARE(s.getDouble(QStringLiteral("whole")), 3.0);
        // NaN never compares equal to itself, so the loaded value is checked with isnan. The
        // dereference relies on the key having loaded as a double.
        QVERIFY(std::isnan(*s.getDouble(QStringLiteral("nan"))));
        QCOMPARE(s.getDouble(QStringLiteral("inf")), -INFINITY);
        QCOMPARE(s.getString(QStringLiteral("empty")), QString());
        // has_value separates a stored empty text from a missing key.
        QVERIFY(s.getString(QStringLiteral("empty")).has_value());
        QCOMPARE(s.getString(QStringLiteral("text")), QStringLiteral("line\n\"quoted\" 中文"));
        QCOMPARE(s.getStringList(QStringLiteral("none")), QStringList());
        QVERIFY(s.getStringList(QStringLiteral("none")).has_value());
        QCOMPARE(s.getStringList(QStringLiteral("one")), QStringList{QStringLiteral("only")});
        QCOMPARE(s.getStringList(QStringLiteral("many")),
                 (QStringList{QString(), QStringLiteral("b"), QStringLiteral("a,b")}));
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(s.getInt(keys[i]), qint64(i));
    }

    // Keys and texts the writer must escape or re-encode; a plain JSON reader and
    // the store itself must both get the same text back.
    void awkwardTextIsValidJsonAndRoundTrips_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QString controls;
        // Code points U+0000 to U+001F must be escaped inside JSON strings. DEL is added to the
        // same row.
        for (char16_t c = 0; c < 0x20; ++c)
            controls += QChar(c);
        controls += QChar(0x7f);
        // The marker stands for "expected equals text" and is resolved in the test body, so rows
        // that must round-trip unchanged need not repeat their strings.
        const QString same = QStringLiteral("<same>");
        // The raw string holds a literal backslash followed by u0041. It must come back as those
        // six characters, not as a decoded letter.
        QTest::newRow("quotes and backslashes") << QStringLiteral(R"(say "hi" \ C:\dir\ \u0041 \")") << same;
        QTest::newRow("every control character") << controls << same;
        QTest::newRow("line and paragraph separators") << QStringLiteral("a\u2028b\u2029c") << same;
        QTest::newRow("two- and three-byte UTF-8") << QStringLiteral("é ß ÿ Ā 中文 ￿ \uFFFD") << same;
        QTest::newRow("emoji") << QStringLiteral("📚🍅 x 🇫🇷") << same;
        QTest::newRow("slash and html") << QStringLiteral("</script><!-- & ' /") << same;
        // Unpaired UTF-16 surrogates cannot be encoded as UTF-8, so these rows expect each stray
        // half to become U+FFFD. A proper pair, as in the third row, survives as one emoji.
        const QChar high(0xD83D), low(0xDCDA), fffd(0xFFFD);
        QTest::newRow("lone high surrogate at the end") << (QStringLiteral("ab") + high) << (QStringLiteral("ab") + fffd);
        QTest::newRow("lone low surrogate") << (QString(low) + QStringLiteral("x")) << (QString(fffd) + QStringLiteral("x"));
        QTest::newRow("high surrogate before a letter")
            << (QString(high) + QStringLiteral("x") + high + low) << (QString(fffd) + QStringLiteral("x📚"));
        // A low surrogate followed by a high one is not a pair, so each half is replaced on its
        // own, giving two U+FFFD.
        QTest::newRow("reversed pair") << (QString(low) + high) << (QString(fffd) + fffd);
    }
    void awkwardTextIsValidJsonAndRoundTrips()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        if (expected == QLatin1String("<same>"))
            expected = text;
        {
            JsonPreferenceStore s(path());
            // The text serves as the key and the value at once, and again inside a list around an
            // empty item. This checks escaping in member names, strings and array items.
            s.setString(text, text);
            s.setStringList(QStringLiteral("list"), {text, QString(), text});
            s.flush();
        }
        const QJsonObject values = writtenValues();
        // Exactly two members, the text key and "list", show the writer added nothing else to
        // values.
        QCOMPARE(values.size(), 2);
        // Strings are stored as an ["s", text] pair and lists as ["l", [items]]. The key is looked
        // up by its repaired form, because stray surrogates in the original key do not survive the
        // write.
        QCOMPARE(values.value(expected).toArray(), (QJsonArray{QStringLiteral("s"), expected}));
        QCOMPARE(values.value(QStringLiteral("list")).toArray(),
                 (QJsonArray{QStringLiteral("l"), QJsonArray{expected, QString(), expected}}));
        JsonPreferenceStore s(path());
        QCOMPARE(s.getString(expected), expected);
        QCOMPARE(s.getStringList(QStringLiteral("list")), (QStringList{expected, QString(), expected}));
    }

    // Doubles come back bit for bit, both through a plain JSON reader and the store.
    // (Not negative zero: QJsonDocument reads any "-0" as the integer 0.)
    void doublesAreExactInTheFile_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("tenth") << 0.1;
        QTest::newRow("negative") << -2.5;
        QTest::newRow("whole") << 3.0;
        QTest::newRow("zero") << 0.0;
        // This value is above 2^53, where neighbouring doubles are more than 1 apart, so a writer
        // that prints too few digits lands on a different double.
        QTest::newRow("beyond 2^53") << 123456789012345680.0;
        QTest::newRow("large") << 1e300;
        QTest::newRow("largest") << std::numeric_limits<double>::max();
        QTest::newRow("smallest normal") << std::numeric_limits<double>::min();
        // The smallest subnormal fails the bit comparison below if the writer flushes it to zero
        // or prints too few digits.
        QTest::newRow("subnormal") << std::numeric_limits<double>::denorm_min();
        // One third has no short decimal form, so this row checks that enough digits are written
        // to recover every bit.
        QTest::newRow("third") << 1.0 / 3.0;
    }
    void doublesAreExactInTheFile()
    {
        QFETCH(double, value);
        {
            JsonPreferenceStore s(path());
            s.setDouble(QStringLiteral("v"), value);
            s.flush();
        }
        const QJsonArray pair = writtenValues().value(QStringLiteral("v")).toArray();
        QCOMPARE(pair.at(0).toString(), QStringLiteral("d"));
        // Finite doubles are stored as JSON numbers, unlike integers. isDouble rules out a string
        // form for them.
        QVERIFY(pair.at(1).isDouble());
        const double inFile = pair.at(1).toDouble();
        // memcmp compares bit patterns, which is stricter than ==: it notices a change in the last
        // mantissa bit.
        QCOMPARE(std::memcmp(&inFile, &value, sizeof value), 0);
        // The temporary store is built and read in one expression. The dereference relies on the
        // value loading as a double.
        const double reloaded = *JsonPreferenceStore(path()).getDouble(QStringLiteral("v"));
        QCOMPARE(std::memcmp(&reloaded, &value, sizeof value), 0);
    }

    // What the file holds for each type, read by a plain JSON reader.
    void typedPairsInTheFile()
    {
        {
            JsonPreferenceStore s(path());
            s.setBool(QStringLiteral("b"), true);
            // The qint64 minimum has 19 digits, more than a double carries exactly, so the file
            // holds it as a decimal string after the "i" tag.
            s.setInt(QStringLiteral("i"), std::numeric_limits<qint64>::min());
            // JSON has no number for NaN or the infinities, so the file holds them as the strings
            // "nan", "inf" and "-inf" after the "d" tag, as checked below.
            s.setDouble(QStringLiteral("n"), std::nan(""));
            s.setDouble(QStringLiteral("p"), INFINITY);
            s.setDouble(QStringLiteral("m"), -INFINITY);
            s.setStringList(QStringLiteral("l"), {});
            s.flush();
        }
        const QJsonObject values = writtenValues();
        QCOMPARE(values.value(QStringLiteral("b")).toArray(), (QJsonArray{QStringLiteral("b"), true}));
        QCOMPARE(values.value(QStringLiteral("i")).toArray(),
                 (QJsonArray{QStringLiteral("i"), QStringLiteral("-9223372036854775808")}));
        QCOMPARE(values.value(QStringLiteral("n")).toArray(), (QJsonArray{QStringLiteral("d"), QStringLiteral("nan")}));
        QCOMPARE(values.value(QStringLiteral("p")).toArray(), (QJsonArray{QStringLiteral("d"), QStringLiteral("inf")}));
        QCOMPARE(values.value(QStringLiteral("m")).toArray(), (QJsonArray{QStringLiteral("d"), QStringLiteral("-inf")}));
        QCOMPARE(values.value(QStringLiteral("l")).toArray(), (QJsonArray{QStringLiteral("l"), QJsonArray()}));
        // Six members for six calls: no bookkeeping or extra key appears inside values.
        QCOMPARE(values.size(), 6);
    }

    // A store built with no path is enough for in-memory reads. Reading a key as another type
    // gives an empty optional, the same as a missing key, while contains() still reports the key.
    void readsOfAnotherTypeAreAbsent()
    {
        JsonPreferenceStore s;
        s.setInt(QStringLiteral("n"), 1);
        s.setStringList(QStringLiteral("l"), {QStringLiteral("x")});
        QVERIFY(!s.getBool(QStringLiteral("n")));
        QVERIFY(!s.getDouble(QStringLiteral("n")));
        QVERIFY(!s.getString(QStringLiteral("l")));
        QVERIFY(!s.getInt(QStringLiteral("missing")));
        QVERIFY(s.contains(QStringLiteral("n")));
    }

    void removeSurvivesARestart()
    {
        {
            JsonPreferenceStore s(path());
            s.setInt(QStringLiteral("a"), 1);
            s.setInt(QStringLiteral("b"), 2);
            s.flush();
            // No event-loop turn runs between the two flushes, so the state after both removals is
            // what the destructor saves.
            s.remove(QStringLiteral("a"));
            // Removing a key that was never stored changes nothing and must not disturb the save.
            s.remove(QStringLiteral("never-there"));
            s.flush();
        }
        JsonPreferenceStore s(path());
        QVERIFY(!s.contains(QStringLiteral("a")));
        QCOMPARE(s.getInt(QStringLiteral("b")), qint64(2));
    }

    // Everything changed in one event-loop turn is one write, made after the
    // turn without the caller waiting for it.
    void changesOfOneTurnAreWrittenOnceAfterIt()
    {
        JsonPreferenceStore s(path());
        s.setInt(QStringLiteral("a"), 1);
        s.flush();
        s.setInt(QStringLiteral("b"), 2);
        s.flush();
        // Right after two flushes the file is still absent, because flush() only schedules the
        // write for a later event-loop turn.
        QVERIFY(!QFile::exists(path()));
        // QTRY_COMPARE spins the event loop until the count reaches one. A single write covers
        // both changes because they were made in the same turn.
        QTRY_COMPARE(s.writeCount(), 1);
        // a crash now loses nothing: a second reader sees both values
        JsonPreferenceStore other(path());
        QCOMPARE(other.getInt(QStringLiteral("a")), qint64(1));
        QCOMPARE(other.getInt(QStringLiteral("b")), qint64(2));
        // an unchanged store is not written again
        s.setInt(QStringLiteral("a"), 1);
        s.flush();
        QTest::qWait(50);
        QCOMPARE(s.writeCount(), 1);
    }

    void pendingChangesAreWrittenWhenTheStoreGoes()
    {
        {
            JsonPreferenceStore s(path());
            s.setString(QStringLiteral("last"), QStringLiteral("words"));
            s.flush(); // queued, never run: no event loop turn before the end
        }
        // The temporary store reads the file that the destroyed store wrote on its way out.
        QCOMPARE(JsonPreferenceStore(path()).getString(QStringLiteral("last")), QStringLiteral("words"));
    }

    // Files written by the app before writes moved to their own thread must
    // load unchanged, and be written back byte for byte.
    void loadsAndRewritesAFileOfTheFirstFormat()
    {
        // The fixture path is built from a compile-time macro pointing into the source tree, so
        // the test reads that file directly.
        QFile fixture(QStringLiteral(BORRIT_SOURCE_DIR "/tests/fixtures/preferences_v1.json"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        const QByteArray bytes = fixture.readAll();
        QDir().mkpath(QFileInfo(path()).absolutePath());
        QFile copy(path());
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(bytes);
        copy.close();

        // LogCapture gathers messages of the store's logging category from here on. An empty
        // capture after the load means nothing was dropped or reported.
        LogCapture log("borrit.preferences");
        JsonPreferenceStore s(path());
        QVERIFY2(log.lines.isEmpty(), qPrintable(log.texts().join('\n')));
        QCOMPARE(s.getStringList(QStringLiteral("categories")),
                 (QStringList{"Study", "Work", "数学 📚", R"(a "quoted" \ name)"}));
        QCOMPARE(s.getInt(QStringLiteral("数学 📚_focusDuration")), qint64(180));
        QCOMPARE(s.getInt(QStringLiteral("pomodorosCompleted")), std::numeric_limits<qint64>::max());
        QCOMPARE(s.getInt(QStringLiteral("todayPomodoros_2026-03-10")), std::numeric_limits<qint64>::min());
        QCOMPARE(s.getBool(QStringLiteral("isFirstLaunch")), false);
        QCOMPARE(s.getDouble(QStringLiteral("soundVolume")), 0.1);
        QVERIFY(std::isnan(*s.getDouble(QStringLiteral("nan"))));
        QCOMPARE(s.getString(QStringLiteral("control")), QStringLiteral("tab\tnew\nline\x01 \u2028 end"));
        QCOMPARE(s.getStringList(QStringLiteral("emptyList")), QStringList());
        QCOMPARE(s.getStringList(QStringLiteral("listWithBlank")), (QStringList{QString(), "b"}));
        // This value is a JSON text held inside a string, so only its opening characters are
        // compared.
        QVERIFY(s.getString(QStringLiteral("focusHistory"))->startsWith(R"({"2026-03-09":{"date":"2026-03-09")"));
        // unchanged values are not written; written, they give the same bytes
        s.sync();
        QCOMPARE(s.writeCount(), 0);
        PreferenceValues values;
        for (const char *name : {"categories", "Study_focusDuration", "数学 📚_focusDuration", "数学 📚_theme",
                                   "pomodorosCompleted", "todayPomodoros_2026-03-10", "isFirstLaunch", "hasRated",
                                   "soundVolume", "volume", "nan", "inf", "-inf", "currentCategory", "locale",
                                   "control", "lone", "empty", "emptyList", "listWithBlank", "focusHistory",
                                   "unlockedAchievements"}) {
            const QString key = QString::fromUtf8(name);
            // Each key is tried under each type in turn. Since a read of another type yields
            // nothing, the first getter that succeeds records the key's stored type, and a key
            // that no getter reads fails the test.
            if (auto v = s.getBool(key)) values.insert(key, *v);
            else if (auto v = s.getInt(key)) values.insert(key, *v);
            else if (auto v = s.getDouble(key)) values.insert(key, *v);
            else if (auto v = s.getString(key)) values.insert(key, *v);
            else if (auto v = s.getStringList(key)) values.insert(key, *v);
            else QFAIL(qPrintable(key));
        }
        // The comparison is byte for byte, so the writer's formatting, key order and escaping have
        // to match the fixture exactly.
        QCOMPARE(serializePreferences(values), bytes);
    }

    void unreadableFileIsMovedAsideNotOverwritten_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("garbage") << QByteArray("{not json");
        QTest::newRow("wrong shape") << QByteArray("[1,2,3]");
        // A well-formed document whose values member is an array gives the store nothing to read.
        QTest::newRow("values not an object") << QByteArray(R"({"version":1,"values":[["a","i","1"]]})");
        // not parsing, and not one value to read in it
        QTest::newRow("cut off before the first value") << QByteArray(R"({"values":{"a":["i",)");
        // A lone \xff is not valid UTF-8. As the only value it leaves nothing readable, unlike the
        // member-by-member rows further down, where other keys survive.
        QTest::newRow("its only value not UTF-8") << QByteArray("{\"values\":{\"a\":[\"s\",\"\xff\"]}}");
    }
    void unreadableFileIsMovedAsideNotOverwritten()
    {
        QFETCH(QByteArray, content);
        QDir().mkpath(QFileInfo(path()).absolutePath());
        {
            QFile f(path());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // ignoreMessage both silences and requires the warning: the test fails if no matching
        // warning is printed.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be read"));
        JsonPreferenceStore s(path());
        QVERIFY(!s.contains(QStringLiteral("a")));
        // A non-empty quarantinedPath means the unreadable file was moved aside during the load.
        QVERIFY(!s.quarantinedPath().isEmpty());
        s.setInt(QStringLiteral("fresh"), 1);
        // sync() writes at once. Afterwards the aside copy must still hold the original bytes, and
        // the main file must hold only the fresh value.
        s.sync();
        QFile aside(s.quarantinedPath());
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), content);
        QCOMPARE(JsonPreferenceStore(path()).getInt(QStringLiteral("fresh")), qint64(1));
        // The aside copy is deleted through the path the store reports.
        QFile::remove(s.quarantinedPath());
    }

    // One value that cannot be read costs only itself: it is dropped, logged
    // by its key and kept aside as text; every other key loads.
    void unreadableValueIsKeptAsideAndTheRestLoads_data()
    {
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("why");
        // A member that is not a two-item array is dropped. Its raw JSON text is what gets kept,
        // here just 25.
        QTest::newRow("bare number") << QByteArray(R"("bad":25)") << "25" << "not a [type, value] pair";
        QTest::newRow("fraction as integer") << QByteArray(R"("bad":["i","25.5"])") << R"(["i","25.5"])"
                                             << "not an integer";
        // One above the qint64 maximum does not fit and is rejected, not clamped.
        QTest::newRow("integer out of range") << QByteArray(R"("bad":["i","9223372036854775808"])")
                                              << R"(["i","9223372036854775808"])" << "not an integer";
        // Integers must be decimal strings, so a JSON number after "i" is rejected even when it is
        // whole.
        QTest::newRow("number as integer") << QByteArray(R"("bad":["i",25])") << R"(["i",25])" << "not an integer";
        QTest::newRow("text as boolean") << QByteArray(R"("bad":["b","yes"])") << R"(["b","yes"])" << "not a boolean";
        QTest::newRow("list of numbers") << QByteArray(R"("bad":["l",[1,2]])") << "[\"l\",[1,2]]"
                                         << "a list with an item that is not a text";
        QTest::newRow("list with a null") << QByteArray(R"("bad":["l",["Study",null]])")
                                          << R"(["l",["Study",null]])" << "a list with an item that is not a text";
        QTest::newRow("unknown type") << QByteArray(R"("bad":["x",1])") << R"(["x",1])" << "unknown type";
        QTest::newRow("pair without value") << QByteArray(R"("bad":["s"])") << R"(["s"])"
                                            << "not a [type, value] pair";
    }
    void unreadableValueIsKeptAsideAndTheRestLoads()
    {
        QFETCH(QByteArray, member);
        QFETCH(QString, kept);
        QFETCH(QString, why);
        // The bad member sits between two good ones, so the test sees that reading carries on
        // after a failure.
        writeRaw(R"({"version":1,"values":{"a":["i","7"],)" + member + R"(,"z":["l",["x"]]}})");
        LogCapture log("borrit.preferences");
        JsonPreferenceStore s(path());
        QVERIFY(s.quarantinedPath().isEmpty());
        QCOMPARE(s.getInt(QStringLiteral("a")), qint64(7));
        QCOMPARE(s.getStringList(QStringLiteral("z")), QStringList{QStringLiteral("x")});
        QVERIFY(!s.contains(QStringLiteral("bad")));
        // The kept text is the member's JSON value, stored as a string under the key with
        // ".unreadable" appended.
        QCOMPARE(s.getString(QStringLiteral("bad.unreadable")), kept);
        // Exactly one log line, naming the key and the reason from the data row.
        QCOMPARE(log.texts(), QStringList{QStringLiteral(R"(Dropped the stored value under "bad" ()") + why +
                                          QStringLiteral(R"(); its text is kept under "bad.unreadable")")});
        // the next save keeps it; the file is never moved aside for one value
        s.setInt(QStringLiteral("a"), 8);
        // After a real change and sync, the kept entry is written like any other string, so a
        // fresh store sees it again.
        s.sync();
        JsonPreferenceStore again(path());
        QCOMPARE(again.getString(QStringLiteral("bad.unreadable")), kept);
        QCOMPARE(again.getInt(QStringLiteral("a")), qint64(8));
    }

    void emptyFileIsReportedAsEmpty_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Zero bytes and white space alone both count as an empty file: it is logged as empty, not
        // moved aside, and overwritten by the first save.
        QTest::newRow("no bytes") << QByteArray();
        QTest::newRow("white space") << QByteArray(" \n\t\n");
    }
    void emptyFileIsReportedAsEmpty()
    {
        QFETCH(QByteArray, content);
        writeRaw(content);
        LogCapture log("borrit.preferences");
        JsonPreferenceStore s(path());
        QCOMPARE(log.texts(), QStringList{"Preference file " + path() + " is empty; the app starts on defaults"});
        QVERIFY(s.quarantinedPath().isEmpty());
        s.setInt(QStringLiteral("a"), 1);
        s.sync();
        QCOMPARE(JsonPreferenceStore(path()).getInt(QStringLiteral("a")), qint64(1));
    }

    // A failed write keeps memory, is logged once however many saves fail, and
    // is tried again at the next save.
    void failedWriteIsLoggedOnceAndRetried()
    {
        // The folder the file should live in is a plain file: nothing can be written.
        const QString blocker = dir.filePath(QStringLiteral("blocker"));
        // A plain file named like the folder makes every attempt to create the preference file
        // inside it fail.
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        LogCapture log("borrit.preferences");
        JsonPreferenceStore s(blocker + QStringLiteral("/preferences.json"));
        QStringList told;
        listen(s, told);
        // Each round changes the value and waits until the deferred write has failed. Three
        // failures must still produce one log line and one notice.
        for (int i = 0; i < 3; ++i) {
            s.setInt(QStringLiteral("a"), i);
            s.flush();
            QTRY_VERIFY(s.writeFailing());
        }
        s.sync();
        // Every write failed, yet memory keeps the last value set, 2.
        QCOMPARE(s.getInt(QStringLiteral("a")), qint64(2));
        QCOMPARE(log.lines.size(), 1);
        QCOMPARE(log.lines[0].type, QtWarningMsg);
        QVERIFY2(log.lines[0].text.startsWith("Could not write preferences to " + blocker + "/preferences.json: "),
                 qPrintable(log.lines[0].text));
        // the user hears it once, with the reason the log gives
        QCOMPARE(told.size(), 1);
        // The prefix "failing: " is 9 characters, so a length above 12 means a reason of at least
        // 4 characters. mid(9) cuts the prefix off so the reason can be found inside the log line.
        QVERIFY2(told[0].startsWith("failing: ") && told[0].size() > 12 &&
                     log.lines[0].text.contains(told[0].mid(9)),
                 qPrintable(told[0]));

        // With the blocking file gone, the next write succeeds; the read below shows the folder
        // and the file were created.
        QVERIFY(QFile::remove(blocker));
        s.flush(); // the next save, even without a change
        // writeCount() counts only writes that reached the file, so the three failures left it at
        // zero and this success makes it one.
        QTRY_COMPARE(s.writeCount(), 1);
        QTRY_VERIFY(!s.writeFailing());
        QCOMPARE(JsonPreferenceStore(blocker + QStringLiteral("/preferences.json")).getInt(QStringLiteral("a")),
                 qint64(2));
        // Recovery is logged once and told once as "works", making two notices in all.
        QCOMPARE(log.texts().last(), "Preferences written to " + blocker + "/preferences.json again");
        QCOMPARE(told.size(), 2);
        QCOMPARE(told[1], QStringLiteral("works"));
    }

    // Whoever must wait for the disk (sleep, held back) hears once what
    // flush() set going is written, or has failed; at once when nothing is
    // on its way.
    void whenWrittenWaitsForTheWriteOnItsWay()
    {
        JsonPreferenceStore s(path());
        QList<std::optional<qint64>> seen; // what the file held at each call
        // Each call opens a fresh read-only store on the file and records what it finds for a. The
        // entry is an empty optional if the file or the key is absent.
        const auto look = [&] { seen << JsonPreferenceStore(path(), JsonPreferenceStore::Access::ReadOnly).getInt(QStringLiteral("a")); };
        // With no write pending, whenWritten runs the callback at once. The file does not exist
        // yet, so the first entry is empty.
        s.whenWritten(look);
        QCOMPARE(seen, QList<std::optional<qint64>>{std::nullopt});
        s.setInt(QStringLiteral("a"), 1);
        s.flush();
        // A write is now queued, so both callbacks wait, and neither has run when these calls
        // return.
        s.whenWritten(look);
        s.whenWritten(look);
        QCOMPARE(seen.size(), 1);
        // Once the event loop performs the write, both callbacks run and both see the value 1.
        QTRY_COMPARE(seen.size(), 3);
        QCOMPARE(seen.mid(1), (QList<std::optional<qint64>>{1, 1}));

        // The folder the file should live in is a plain file.
        const QString blocker = dir.filePath(QStringLiteral("notAFolder"));
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        LogCapture log("borrit.preferences");
        // For a store whose folder is blocked, the callback must still run once the write has
        // failed.
        JsonPreferenceStore failing(blocker + QStringLiteral("/preferences.json"));
        failing.setInt(QStringLiteral("a"), 2);
        failing.flush();
        bool told = false;
        failing.whenWritten([&] { told = true; });
        // The write has not been attempted yet, so the callback has not run either.
        QVERIFY(!told);
        QTRY_VERIFY(told);
        QVERIFY(failing.writeFailing());
    }

    // Notices made while nobody listens wait for the next listener; failing
    // and working again in the meantime leaves nothing to tell. A last write
    // that fails at quit is an error in the log: those changes are lost.
    void noticesWaitForAListenerAndALostLastWriteIsAnError()
    {
        const QString blocker = dir.filePath(QStringLiteral("quit-blocker"));
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString file = blocker + QStringLiteral("/preferences.json");
        LogCapture log("borrit.preferences");
        // The store is held in a unique_ptr so the test can destroy it at a chosen moment and
        // check the log its destructor leaves.
        auto s = std::make_unique<JsonPreferenceStore>(file);
        s->setInt(QStringLiteral("a"), 1);
        // sync() attempts the write at once, and it fails because the folder is a plain file.
        s->sync();
        QVERIFY(s->writeFailing());
        QVERIFY(QFile::remove(blocker));
        s->flush();
        QTRY_VERIFY(!s->writeFailing());
        QStringList told;
        // The listener arrives after failing and recovering have both happened, so there is
        // nothing left to tell.
        listen(*s, told);
        QCOMPARE(told, QStringList());

        // An empty function removes the listener. Notices made from now on are held until a
        // listener is set again.
        s->setNoticeListener({});
        // The written file and the folder that now exists are removed, and the plain file is put
        // back, so writes are blocked a second time.
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().rmdir(blocker));
        QVERIFY(f.open(QIODevice::WriteOnly)); // blocked again
        f.close();
        s->setInt(QStringLiteral("a"), 2);
        s->sync();
        // The held failure is delivered as soon as a listener is set: one notice, starting with
        // the failing prefix.
        listen(*s, told);
        QCOMPARE(told.size(), 1);
        QVERIFY(told[0].startsWith("failing: "));

        // Destroying the store after a failed last write logs at critical level, the level that
        // marks lost changes.
        s.reset();
        QCOMPARE(log.lines.last().type, QtCriticalMsg);
        QVERIFY2(log.lines.last().text.startsWith("The last write of preferences to " + file + " failed ("),
                 qPrintable(log.lines.last().text));
        QCOMPARE(told.size(), 1); // the store going tells nobody
    }

    // A file that is there but cannot be opened is no broken file: it stays
    // where it is, nothing is written over it (the user is told once that
    // this run is not saved), and the next start reads it.
    void fileThatCannotBeOpenedIsKeptAndNotWritten_data()
    {
        QTest::addColumn<int>("blocker");
        QTest::newRow("too many open files") << int(NoFileHandles);
        QTest::newRow("permission denied") << int(NoPermission);
        QTest::newRow("a folder in its place") << int(Folder);
    }
    void fileThatCannotBeOpenedIsKeptAndNotWritten()
    {
        QFETCH(int, blocker);
        // Running as root ignores file permissions, so that row cannot produce a failing open.
        if (blocker == NoPermission && ::geteuid() == 0)
            QSKIP("root opens any file; the other rows cover an open that fails");
        PreferenceValues values;
        values.insert(QStringLiteral("a"), qint64(1));
        // The stored bytes are a valid one-key file made by the store's own serializer, so any
        // later difference means the store wrote over it.
        const QByteArray stored = serializePreferences(values);
        if (blocker == Folder)
            QVERIFY(QDir().mkpath(path()));
        else
            writeRaw(stored);
        if (blocker == NoPermission)
            QVERIFY(QFile::setPermissions(path(), {}));

        LogCapture log("borrit.preferences");
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_NOFILE, &saved), 0);
        if (blocker == NoFileHandles) {
            rlimit none = saved;
            // A soft limit of zero open files makes every open in this process fail, the store's
            // included. The hard limit is untouched, so the saved soft limit can be restored.
            none.rlim_cur = 0;
            QCOMPARE(setrlimit(RLIMIT_NOFILE, &none), 0);
        }
        auto s = std::make_unique<JsonPreferenceStore>(path());
        // The limit is restored right after construction, so the rest of the test can open files
        // again.
        QCOMPARE(setrlimit(RLIMIT_NOFILE, &saved), 0);

        // The store reports that it was not opened, loads nothing and moves nothing aside, because
        // an open failure says nothing about the content.
        QVERIFY(s->notOpened());
        QVERIFY(!s->contains(QStringLiteral("a")));
        QVERIFY(s->quarantinedPath().isEmpty());
        QCOMPARE(log.lines.size(), 1);
        QVERIFY2(log.lines[0].text.startsWith("Preference file " + path() + " could not be opened ("),
                 qPrintable(log.lines[0].text));
        QStringList told;
        listen(*s, told);
        QCOMPARE(told.size(), 1);
        // The held notice reaches the first listener. "not opened: " is 12 characters, so the
        // length check demands a reason of at least 3.
        QVERIFY2(told[0].startsWith("not opened: ") && told[0].size() > 14, qPrintable(told[0]));
        s->setInt(QStringLiteral("a"), 2);
        s->flush();
        // A short wait lets a queued write run if one were scheduled, and sync() forces any
        // remaining attempt. The count must still stay at zero.
        QTest::qWait(20);
        s->sync();
        QCOMPARE(s->writeCount(), 0);
        s.reset();
        // Changes made in a run that never opened the file are lost when the store is destroyed,
        // and this is logged at critical level.
        QCOMPARE(log.lines.last().type, QtCriticalMsg);

        // Only preferences.json remains in the folder: no temporary file, aside copy or
        // replacement was created.
        QCOMPARE(QDir(QFileInfo(path()).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("preferences.json")});
        if (blocker == Folder) {
            QVERIFY(QFileInfo(path()).isDir());
            return;
        }
        if (blocker == NoPermission)
            QVERIFY(QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(fileBytes(path()), stored);
        QCOMPARE(JsonPreferenceStore(path()).getInt(QStringLiteral("a")), qint64(1));
    }

    // A document that does not parse as a whole is read member by member:
    // every value that reads is kept, every one that does not is kept as text
    // under its key + ".unreadable", and the file is not moved aside.
    void documentThatDoesNotParseIsReadMemberByMember_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("keptUnder");
        QTest::addColumn<QString>("kept");
        // Every row starts with two good members, a and z, so each case checks that they load
        // whatever follows.
        const QByteArray head = R"({"version":1,"values":{"a":["i","7"],"z":["l",["x"]],)";
        QTest::newRow("a byte that is not UTF-8") << head + "\"bad\":[\"s\",\"Mi\xffne\"]}}"
                                                 << "bad.unreadable" << QStringLiteral("[\"s\",\"Mi\uFFFDne\"]");
        const QByteArray deep = QByteArray(3000, '[') + QByteArray(3000, ']');
        // Three thousand nested arrays are kept verbatim as text under bad.unreadable, instead of
        // costing the whole file.
        QTest::newRow("nested 3000 deep") << head + "\"bad\":" + deep + "}}" << "bad.unreadable"
                                          << QString::fromLatin1(deep);
        // The file ends inside a string, so the kept text runs from the value's start to the end
        // of the file.
        QTest::newRow("cut off in the last value") << head + "\"bad\":[\"s\",\"unfinis" << "bad.unreadable"
                                                   << "[\"s\",\"unfinis";
        // With the colon missing, the key is still found, and the text after it is kept under that
        // key.
        QTest::newRow("no colon") << head + R"("bad" ["i","1"]}})" << "bad.unreadable" << R"(["i","1"])";
        QTest::newRow("junk after a value") << head + R"("bad":["i","1"] oops}})" << "bad.unreadable"
                                            << R"(["i","1"] oops)";
        // A value with no key before it is kept under values.unreadable, named after the member
        // that holds it.
        QTest::newRow("text that belongs to no key") << head + R"(12345}})" << "values.unreadable" << "12345";
        // Junk after a complete document costs no value: nothing is kept, and only the parse
        // failure is logged.
        QTest::newRow("junk after the document") << head + R"("b":["b",true]}} trailing)" << QString() << QString();
    }
    void documentThatDoesNotParseIsReadMemberByMember()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, keptUnder);
        QFETCH(QString, kept);
        writeRaw(content);
        LogCapture log("borrit.preferences");
        JsonPreferenceStore s(path());
        QVERIFY(s.quarantinedPath().isEmpty());
        // The store reports no load error and quarantines nothing, although the document as a
        // whole does not parse.
        QVERIFY(s.loadError().isEmpty());
        QCOMPARE(s.getInt(QStringLiteral("a")), qint64(7));
        QCOMPARE(s.getStringList(QStringLiteral("z")), QStringList{QStringLiteral("x")});
        QVERIFY(!s.contains(QStringLiteral("bad")));
        // The first log line reports the whole-document failure. value(0) gives an empty text
        // instead of failing when the log is empty.
        QVERIFY2(log.texts().value(0).startsWith("Preference file " + path() + " does not parse as a whole ("),
                 qPrintable(log.texts().join('\n')));
        if (!keptUnder.isEmpty()) {
            QCOMPARE(s.getString(keptUnder), kept);
            // One more line, for the kept text, when a member was set aside.
            QCOMPARE(log.lines.size(), 2);
            QVERIFY2(log.lines[1].text.endsWith("; its text is kept under \"" + keptUnder + "\""),
                     qPrintable(log.lines[1].text));
        } else {
            QCOMPARE(log.lines.size(), 1);
        }
        // the next save writes a whole document that keeps all of it
        s.setInt(QStringLiteral("a"), 8);
        s.sync();
        // The rewritten file parses as a complete document with version 1.
        QVERIFY(!writtenValues().isEmpty());
        JsonPreferenceStore again(path());
        QCOMPARE(again.getInt(QStringLiteral("a")), qint64(8));
        if (!keptUnder.isEmpty())
            QCOMPARE(again.getString(keptUnder), kept);
    }

    // Of two "values" members the first is read (a JSON reader alone keeps the
    // last); the other's text is kept aside and logged.
    void aSecondValuesMemberIsKeptAsideNotRead_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("the document parses") << QByteArray(R"(,"version":1})");
        // The tail adds a byte that is not UTF-8, so the same duplicate is also met on the
        // member-by-member path.
        QTest::newRow("the document does not parse") << QByteArray(",\"x\":\"\xff\"}");
    }
    void aSecondValuesMemberIsKeptAsideNotRead()
    {
        QFETCH(QByteArray, tail);
        // The first values member holds a=1; the second holds a=2 and b. The test wants a from the
        // first, b absent, and the second's text kept as one string.
        writeRaw(R"({"values":{"a":["i","1"]},"values":{"a":["i","2"],"b":["b",true]})" + tail);
        LogCapture log("borrit.preferences");
        JsonPreferenceStore s(path());
        QCOMPARE(s.getInt(QStringLiteral("a")), qint64(1));
        QVERIFY(!s.contains(QStringLiteral("b")));
        QCOMPARE(s.getString(QStringLiteral("values.unreadable")), QStringLiteral(R"({"a":["i","2"],"b":["b",true]})"));
        QCOMPARE(log.matching(QStringLiteral("Dropped the stored value under \"values\"")).size(), 1);
    }

    // A write killed before its rename leaves its temporary file, whole, beside
    // the preference file; the next start removes it, and nothing else.
    void leftoverTemporaryFilesAreRemovedAtStart()
    {
        writeRaw(R"({"values":{"a":["i","1"]},"version":1})");
        const QString folder = QFileInfo(path()).absolutePath();
        // The name QSaveFile gives its temporary file, caught while it is open.
        QString temporary;
        {
            // QSaveFile writes into a temporary file beside the target until it commits, so
            // listing the folder while it is open reveals that name.
            QSaveFile open(path());
            QVERIFY(open.open(QIODevice::WriteOnly));
            open.write("{}");
            for (const QString &name : QDir(folder).entryList(QDir::Files))
                if (name != QLatin1String("preferences.json"))
                    temporary = name;
            // cancelWriting discards the temporary file, so only its name is kept for the test to
            // recreate.
            open.cancelWriting();
        }
        if (temporary.isEmpty())
            temporary = QStringLiteral("preferences.json.qWeRtY"); // an unnamed file here: the same pattern
        // These names come close to the temporary pattern but must survive: an aside copy,
        // suffixes shorter or longer than six characters, another base name, and one without the
        // dot.
        const QStringList kept = {"preferences.json.unreadable-20260310T101010123", "preferences.json.short",
                                  "preferences.json.toolong1", "other.json.AbCdEf", "preferences.jsonAbCdEf"};
        for (const QString &name : kept + QStringList{temporary}) {
            QFile f(folder + '/' + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(R"({"values":{},"version":1})");
        }
        // another user's file of that name is not ours to remove
        QString foreign;
        // Only root can give a file to another user, so the foreign file is made only when running
        // as root.
        if (::geteuid() == 0) {
            foreign = QStringLiteral("preferences.json.NoBody");
            QFile f(folder + '/' + foreign);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            // chown hands the file to another user id. Its name matches the pattern, yet the store
            // must leave it in place.
            QCOMPARE(::chown(QFile::encodeName(f.fileName()).constData(), 65534, 65534), 0);
        }
        { // a reader beside a running copy leaves them all
            const JsonPreferenceStore reader(path(), JsonPreferenceStore::Access::ReadOnly);
            // The temporary file is checked while the read-only store still exists, and it is
            // still there.
            QVERIFY(QFile::exists(folder + '/' + temporary));
        }
        LogCapture log("borrit.preferences");
        JsonPreferenceStore s(path());
        QCOMPARE(s.getInt(QStringLiteral("a")), qint64(1));
        QStringList expected = kept + QStringList{QStringLiteral("preferences.json")};
        if (!foreign.isEmpty())
            expected.append(foreign);
        expected.sort();
        // Only the temporary file is gone. The foreign file, if made, and every near-miss name
        // remain.
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), expected);
        // Exactly one log line, naming the removed file.
        QCOMPARE(log.texts(), QStringList{"Removed " + folder + '/' + temporary + " left by a write that was interrupted"});
    }

    // The file holds the user's history: a new one is readable by its owner
    // alone, whatever the umask; one replaced keeps its mode, and a link
    // stays a link to a file that is replaced.
    void fileIsPrivateAndKeepsItsModeAndLink_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("link");
        QTest::addColumn<int>("mode");
        // Mode 0600 for a new file: the owner reads and writes, nobody else.
        QTest::newRow("new file") << false << false << 0600;
        QTest::newRow("existing, group may read") << true << false << 0640;
        QTest::newRow("existing, private") << true << false << 0600;
        QTest::newRow("link to a private file") << true << true << 0600;
    }
    void fileIsPrivateAndKeepsItsModeAndLink()
    {
        QFETCH(bool, existing);
        QFETCH(bool, link);
        QFETCH(int, mode);
        // For the link row the real file lives in a folder that init() does not clear, which is
        // why both files are removed at the end.
        const QString target = link ? dir.filePath(QStringLiteral("elsewhere/prefs.json")) : path();
        QDir().mkpath(QFileInfo(target).absolutePath());
        QDir().mkpath(QFileInfo(path()).absolutePath());
        if (existing) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(R"({"values":{},"version":1})");
            f.close();
            QCOMPARE(::chmod(QFile::encodeName(target).constData(), mode_t(mode)), 0);
        }
        if (link)
            QVERIFY(QFile::link(target, path()));
        // umask(0) masks nothing, so a new file's mode comes only from what the store asks for.
        // The old umask is put back once the store is gone.
        const mode_t umaskBefore = ::umask(0); // the widest umask
        {
            JsonPreferenceStore s(path());
            s.setString(QStringLiteral("history"), QStringLiteral("mine"));
            // The first sync creates or replaces the file. The second write below checks that the
            // mode survives a replacement too.
            s.sync();
            QCOMPARE(s.writeCount(), 1);
            s.setString(QStringLiteral("history"), QStringLiteral("mine, again"));
            s.sync();
        }
        ::umask(umaskBefore);
        // The preference path must still be a symbolic link exactly when it was one.
        QCOMPARE(QFileInfo(path()).isSymLink(), link);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &st), 0);
        // Only the permission and special bits are compared; the file-type bits are masked off.
        QCOMPARE(int(st.st_mode & 07777), mode);
        QCOMPARE(JsonPreferenceStore(target).getString(QStringLiteral("history")), QStringLiteral("mine, again"));
        QFile::remove(path());
        QFile::remove(target);
    }

    // A full disk: the save fails inside the write, the previous file stays
    // whole, and the changes reach the file once there is room again.
    void fullDiskKeepsThePreviousFile_data()
    {
        QTest::addColumn<bool>("tmpfs");
        QTest::addColumn<QString>("reason"); // what the user is told
        // The expected reason is the system's text for the error number from strerror, so it
        // matches whatever language the messages use.
        QTest::newRow("small tmpfs") << true << QString::fromLocal8Bit(std::strerror(ENOSPC));
        QTest::newRow("file size limit") << false << QString::fromLocal8Bit(std::strerror(EFBIG));
    }
    void fullDiskKeepsThePreviousFile()
    {
        QFETCH(bool, tmpfs);
        QFETCH(QString, reason);
        std::unique_ptr<FullDisk> disk = tmpfs ? FullDisk::tmpfs(dir.filePath(QStringLiteral("mnt")))
                                               : FullDisk::sizeLimit(dir.filePath(QStringLiteral("limited")));
        // FullDisk fills why when it cannot set up the condition, and the row is then skipped.
        if (!disk->why.isEmpty())
            QSKIP(qPrintable(disk->why));
        const QString file = disk->folder + QStringLiteral("/preferences.json");
        LogCapture log("borrit.preferences");
        JsonPreferenceStore s(file);
        // A first save of 1000 characters, while there is room, gives the file whose bytes must
        // survive the later failures.
        s.setString(QStringLiteral("history"), QString(1000, QLatin1Char('h')));
        s.sync();
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray before = written.readAll();
        written.close();

        // fill() uses up the space, so a 40000-character value no longer fits.
        QVERIFY(disk->fill());
        s.setString(QStringLiteral("history"), QString(40000, QLatin1Char('H')));
        s.flush();
        QTRY_VERIFY(s.writeFailing());
        s.setInt(QStringLiteral("more"), 1);
        s.flush();
        // Another change and a sync fail again, with no second log line.
        s.sync();
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), before);
        written.close();
        QCOMPARE(log.lines.size(), 1);
        // The log line holds the path, then the system reason, then " - " and further detail.
        QVERIFY2(log.lines[0].text.startsWith("Could not write preferences to " + file + ": " + reason + " - "),
                 qPrintable(log.lines[0].text));

        // free() gives the space back, and the next flush writes both changes.
        disk->free();
        s.flush();
        QTRY_VERIFY(!s.writeFailing());
        JsonPreferenceStore reread(file);
        // Both the large value and the later key reach the file.
        QCOMPARE(reread.getString(QStringLiteral("history"))->size(), 40000);
        QCOMPARE(reread.getInt(QStringLiteral("more")), qint64(1));
    }
};

// The GUI-less main creates a QCoreApplication, which supplies the event loop that deferred writes
// and the QTRY macros rely on.
QTEST_GUILESS_MAIN(PreferenceStoreTest)
#include "test_preference_store.moc"
