#include "platform/preference_store.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <limits>

// The store must hand every type back exactly as written after a restart,
// and must never destroy a file it cannot read.
class PreferenceStoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("prefs/preferences.json")); }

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
