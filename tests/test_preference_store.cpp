#include "platform/preference_store.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstring>
#include <limits>

// The store must hand every type back exactly as written after a restart,
// and must never destroy a file it cannot read.
class PreferenceStoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("prefs/preferences.json")); }

    // The written file as a plain JSON reader sees it: {"values":{...},"version":1}.
    QJsonObject writtenValues()
    {
        QFile f(path());
        if (!f.open(QIODevice::ReadOnly))
            return {};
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

private slots:
    void init() { QFile::remove(path()); }

    void everyTypeRoundTripsThroughTheFile()
    {
        const QString longKey(1000, QChar(u'k'));
        const QStringList keys = {QString(), QStringLiteral("a/b\\c"), QStringLiteral("x=y;z#w"),
                                  QStringLiteral("数学 📚"), longKey, QStringLiteral("Study_focusDuration")};
        {
            JsonPreferenceStore s(path());
            s.setBool(QStringLiteral("t"), true);
            s.setBool(QStringLiteral("f"), false);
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
        QVERIFY(std::isnan(*s.getDouble(QStringLiteral("nan"))));
        QCOMPARE(s.getDouble(QStringLiteral("inf")), -INFINITY);
        QCOMPARE(s.getString(QStringLiteral("empty")), QString());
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
        for (char16_t c = 0; c < 0x20; ++c)
            controls += QChar(c);
        controls += QChar(0x7f);
        const QString same = QStringLiteral("<same>");
        QTest::newRow("quotes and backslashes") << QStringLiteral(R"(say "hi" \ C:\dir\ \u0041 \")") << same;
        QTest::newRow("every control character") << controls << same;
        QTest::newRow("line and paragraph separators") << QStringLiteral("a\u2028b\u2029c") << same;
        QTest::newRow("two- and three-byte UTF-8") << QStringLiteral("é ß ÿ Ā 中文 ￿ \uFFFD") << same;
        QTest::newRow("emoji") << QStringLiteral("📚🍅 x 🇫🇷") << same;
        QTest::newRow("slash and html") << QStringLiteral("</script><!-- & ' /") << same;
        const QChar high(0xD83D), low(0xDCDA), fffd(0xFFFD);
        QTest::newRow("lone high surrogate at the end") << (QStringLiteral("ab") + high) << (QStringLiteral("ab") + fffd);
        QTest::newRow("lone low surrogate") << (QString(low) + QStringLiteral("x")) << (QString(fffd) + QStringLiteral("x"));
        QTest::newRow("high surrogate before a letter")
            << (QString(high) + QStringLiteral("x") + high + low) << (QString(fffd) + QStringLiteral("x📚"));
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
            s.setString(text, text);
            s.setStringList(QStringLiteral("list"), {text, QString(), text});
            s.flush();
        }
        const QJsonObject values = writtenValues();
        QCOMPARE(values.size(), 2);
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
        QTest::newRow("beyond 2^53") << 123456789012345680.0;
        QTest::newRow("large") << 1e300;
        QTest::newRow("largest") << std::numeric_limits<double>::max();
        QTest::newRow("smallest normal") << std::numeric_limits<double>::min();
        QTest::newRow("subnormal") << std::numeric_limits<double>::denorm_min();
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
        QVERIFY(pair.at(1).isDouble());
        const double inFile = pair.at(1).toDouble();
        QCOMPARE(std::memcmp(&inFile, &value, sizeof value), 0);
        const double reloaded = *JsonPreferenceStore(path()).getDouble(QStringLiteral("v"));
        QCOMPARE(std::memcmp(&reloaded, &value, sizeof value), 0);
    }

    // What the file holds for each type, read by a plain JSON reader.
    void typedPairsInTheFile()
    {
        {
            JsonPreferenceStore s(path());
            s.setBool(QStringLiteral("b"), true);
            s.setInt(QStringLiteral("i"), std::numeric_limits<qint64>::min());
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
        QCOMPARE(values.size(), 6);
    }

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
            s.remove(QStringLiteral("a"));
            s.remove(QStringLiteral("never-there"));
            s.flush();
        }
        JsonPreferenceStore s(path());
        QVERIFY(!s.contains(QStringLiteral("a")));
        QCOMPARE(s.getInt(QStringLiteral("b")), qint64(2));
    }

    void writesReachTheFileOnlyAtFlush()
    {
        JsonPreferenceStore s(path());
        s.setInt(QStringLiteral("a"), 1);
        QVERIFY(!QFile::exists(path()));
        s.flush();
        QVERIFY(QFile::exists(path()));
        // a crash now loses nothing: a second reader sees the flushed value
        JsonPreferenceStore other(path());
        QCOMPARE(other.getInt(QStringLiteral("a")), qint64(1));
    }

    void unreadableFileIsMovedAsideNotOverwritten_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("garbage") << QByteArray("{not json");
        QTest::newRow("wrong shape") << QByteArray("[1,2,3]");
        QTest::newRow("bad typed value") << QByteArray(R"({"version":1,"values":{"a":["i","12x"]}})");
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
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be read"));
        JsonPreferenceStore s(path());
        QVERIFY(!s.contains(QStringLiteral("a")));
        QVERIFY(!s.quarantinedPath().isEmpty());
        s.setInt(QStringLiteral("fresh"), 1);
        s.flush();
        QFile aside(s.quarantinedPath());
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), content);
        QCOMPARE(JsonPreferenceStore(path()).getInt(QStringLiteral("fresh")), qint64(1));
        QFile::remove(s.quarantinedPath());
    }

    void failedWriteIsLoggedAndKeepsMemory()
    {
        // The folder the file should live in is a plain file: nothing can be written.
        const QString blocker = dir.filePath(QStringLiteral("blocker"));
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        JsonPreferenceStore s(blocker + QStringLiteral("/preferences.json"));
        s.setInt(QStringLiteral("a"), 7);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Could not write preferences"));
        s.flush();
        QCOMPARE(s.getInt(QStringLiteral("a")), qint64(7));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Could not write preferences"));
    }
};

QTEST_GUILESS_MAIN(PreferenceStoreTest)
#include "test_preference_store.moc"
