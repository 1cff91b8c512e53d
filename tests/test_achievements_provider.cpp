/*
 * Exercises AchievementsProvider against a fake clock and a fake preference store. Constructing
 * the provider queues its load from the store, and that load runs only when events are processed.
 * Each test seeds keys such as totalPomodoros, currentStreak and unlockedAchievements. It then
 * calls incrementPomodoros, reportProgress, checkAchievements or checkEarlyBird, and inspects the
 * unlocked list, the Store::changed signal and the store's write log. init gives every test a
 * fresh store and a reset clock, so nothing carries over between rows.
 */
#include "providers/achievements_provider.h"
#include "support/fake_platform.h"
#include "support/log_capture.h"

#include <QSignalSpy>
#include <QTest>
#include <limits>
#include <memory>

namespace {
// Keeps the achievements' order, so each comparison checks the sequence as well as membership.
QStringList ids(const QList<Achievement> &list)
{
    QStringList out;
    for (const Achievement &a : list)
        out.append(a.id);
    return out;
}
} // namespace

class AchievementsProviderTest : public QObject {
    Q_OBJECT

    FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
    std::unique_ptr<FakePreferenceStore> prefs;

    // Pumping events runs the queued load, so the returned provider already reflects what the test
    // stored. Tests that need the state before the load construct the provider themselves instead.
    std::unique_ptr<AchievementsProvider> make()
    {
        auto a = std::make_unique<AchievementsProvider>(clock, *prefs);
        QCoreApplication::processEvents(); // the queued load
        return a;
    }

    // An absent key reads as an empty string, so a missing save shows up as a plain mismatch
    // against the expected JSON.
    QString storedList() const { return prefs->getString(QStringLiteral("unlockedAchievements")).value_or(QString()); }

private slots:
    void init()
    {
        // Reset here because the early-bird tests move the shared clock to other days and hours.
        clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        prefs = std::make_unique<FakePreferenceStore>();
    }

    void nineAchievementsInTheirFixedOrder()
    {
        auto a = make();
        // The position in this list is also the unlock order used by every save, as the later
        // tests rely on.
        QCOMPARE(ids(a->achievements()), (QStringList{"first_focus", "streak_3", "streak_7", "streak_30", "pomo_10",
                                                      "pomo_50", "pomo_100", "daily_goal", "early_bird"}));
        QStringList emoji;
        for (const Achievement &x : a->achievements())
            emoji.append(x.emoji);
        QCOMPARE(emoji.join(' '), QString::fromUtf8("🌱 🔥 ⚡ 👑 🎯 💪 🏆 ✅ 🐦"));
        QVERIFY(a->unlockedAchievements().isEmpty());
    }

    void pomodoroThresholds_data()
    {
        // storedTotal is the count before the increment, so a row unlocks when storedTotal + 1
        // reaches a threshold. For example, 9 becomes 10 and unlocks pomo_10, while 10 becomes 11
        // and reaches none.
        QTest::addColumn<int>("storedTotal");
        QTest::addColumn<QString>("storedUnlocked");
        QTest::addColumn<QStringList>("unlocks");
        QTest::newRow("first") << 0 << QString() << QStringList{"first_focus"};
        QTest::newRow("tenth") << 9 << R"(["first_focus"])" << QStringList{"pomo_10"};
        QTest::newRow("50th") << 49 << R"(["first_focus","pomo_10"])" << QStringList{"pomo_50"};
        QTest::newRow("100th") << 99 << R"(["first_focus","pomo_10","pomo_50"])" << QStringList{"pomo_100"};
        QTest::newRow("no threshold") << 10 << R"(["first_focus","pomo_10"])" << QStringList{};
    }
    void pomodoroThresholds()
    {
        QFETCH(int, storedTotal);
        QFETCH(QString, storedUnlocked);
        QFETCH(QStringList, unlocks);
        prefs->setInt(QStringLiteral("totalPomodoros"), storedTotal);
        if (!storedUnlocked.isEmpty())
            prefs->setString(QStringLiteral("unlockedAchievements"), storedUnlocked);
        auto a = make();
        const QStringList before = ids(a->unlockedAchievements());
        QSignalSpy spy(a.get(), &Store::changed);

        a->incrementPomodoros();
        QCOMPARE(ids(a->unlockedAchievements()), before + unlocks);
        // incrementPomodoros runs the check itself, so a second check finds nothing new.
        QCOMPARE(ids(a->checkAchievements()), QStringList{}); // nothing left for the check that follows
        // At least once rather than exactly once, since one increment may emit more than one
        // change.
        QVERIFY(spy.count() >= 1);
        QCOMPARE(prefs->getInt(QStringLiteral("totalPomodoros")), storedTotal + 1);
    }

    void storedStreakUnlocksInListOrder()
    {
        prefs->setInt(QStringLiteral("currentStreak"), 7);
        prefs->setInt(QStringLiteral("totalPomodoros"), 0);
        auto a = make();
        // Cleared after the load so the log holds only what the increment writes.
        prefs->clearLog();
        a->incrementPomodoros();
        const QStringList log = prefs->log;
        // The stored streak of 7 meets both streak thresholds at the check the increment runs.
        // Their ids land between first_focus and anything later, following the fixed list rather
        // than the order they were met.
        QCOMPARE(ids(a->unlockedAchievements()), (QStringList{"first_focus", "streak_3", "streak_7"}));
        QCOMPARE(storedList(), QStringLiteral(R"(["first_focus","streak_3","streak_7"])"));
        // each save writes the three keys in order, then flushes; never the streak
        QCOMPARE(log.mid(0, 4), (QStringList{"set:totalPomodoros", "set:earlyBirdTriggered",
                                             "set:unlockedAchievements", "flush"}));
        QVERIFY(!log.contains("set:currentStreak"));
    }

    void reportedProgressUnlocksAtTheNextCheck_data()
    {
        QTest::addColumn<int>("today");
        QTest::addColumn<int>("goal");
        QTest::addColumn<int>("streak");
        QTest::addColumn<QStringList>("unlocks");
        QTest::newRow("goal reached") << 4 << 4 << 0 << QStringList{"daily_goal"};
        QTest::newRow("goal passed") << 6 << 4 << 0 << QStringList{"daily_goal"};
        QTest::newRow("one short") << 3 << 4 << 0 << QStringList{};
        // A zero goal never counts as met, even though today equals it.
        QTest::newRow("no goal") << 0 << 0 << 0 << QStringList{};
        QTest::newRow("streak of 3 today") << 1 << 4 << 3 << QStringList{"streak_3"};
        QTest::newRow("everything at once")
            << 2 << 2 << 30 << QStringList{"streak_3", "streak_7", "streak_30", "daily_goal"};
    }
    void reportedProgressUnlocksAtTheNextCheck()
    {
        QFETCH(int, today);
        QFETCH(int, goal);
        QFETCH(int, streak);
        QFETCH(QStringList, unlocks);
        // The stored streak of 1 must stay untouched whatever streak is reported.
        prefs->setInt(QStringLiteral("currentStreak"), 1);
        auto a = make();
        prefs->clearLog();
        a->reportProgress(today, goal, streak);
        // reportProgress only records the figures; nothing unlocks until checkAchievements runs.
        QCOMPARE(ids(a->unlockedAchievements()), QStringList{}); // only a check unlocks
        QCOMPARE(ids(a->checkAchievements()), unlocks);
        QCOMPARE(ids(a->unlockedAchievements()), unlocks);
        // the streak is the history's to store
        QCOMPARE(prefs->getInt(QStringLiteral("currentStreak")), 1);
        QVERIFY(!prefs->writes().contains("set:currentStreak"));
    }

    void earlyBird_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("unlocks");
        // Any time before 07:00 unlocks, midnight included; 07:00 exactly does not.
        QTest::newRow("06:59") << QTime(6, 59, 59) << true;
        QTest::newRow("midnight") << QTime(0, 0) << true;
        QTest::newRow("07:00") << QTime(7, 0) << false;
    }
    void earlyBird()
    {
        QFETCH(QTime, time);
        QFETCH(bool, unlocks);
        clock.setNow(QDateTime(QDate(2026, 3, 10), time));
        auto a = make();
        QSignalSpy spy(a.get(), &Store::changed);
        prefs->clearLog();
        a->checkEarlyBird();
        QCOMPARE(a->earlyBirdTriggered(), unlocks);
        QCOMPARE(ids(a->unlockedAchievements()), unlocks ? QStringList{"early_bird"} : QStringList{});
        QCOMPARE(spy.count(), unlocks ? 1 : 0);
        // Without an unlock the key is never written, so the read yields nullopt rather than
        // false.
        QCOMPARE(prefs->getBool(QStringLiteral("earlyBirdTriggered")), unlocks ? std::optional(true) : std::nullopt);

        // a second early start changes nothing
        clock.setNow(QDateTime(QDate(2026, 3, 11), QTime(5, 0)));
        // A second provider on the same store, the next day at 05:00. If the first run unlocked,
        // nothing is written again. If it did not, this run unlocks, so both rows end with
        // early_bird.
        auto again = make();
        prefs->clearLog();
        again->checkEarlyBird();
        if (unlocks)
            QVERIFY(prefs->writes().isEmpty());
        QCOMPARE(ids(again->unlockedAchievements()), QStringList{"early_bird"});
    }

    void storedIdsOnlyUnlockThemselves()
    {
        // Holds a duplicate, an unknown id, a number and a wrong-case id. Only exact known ids
        // survive, each once, and they are reordered to the fixed list so pomo_10 comes before
        // early_bird.
        prefs->setString(QStringLiteral("unlockedAchievements"),
                         QStringLiteral(R"(["early_bird","pomo_10","pomo_10","no_such_thing",5,"First_Focus"])"));
        auto a = make();
        QCOMPARE(ids(a->unlockedAchievements()), (QStringList{"pomo_10", "early_bird"}));
        // A stored pomo_10 does not raise the counter.
        QCOMPARE(a->totalPomodoros(), 0);
        a->reportProgress(1, 1, 0);
        QCOMPARE(ids(a->checkAchievements()), QStringList{"daily_goal"});
        // The new daily_goal is saved in its list position, between the two stored ids.
        QCOMPARE(storedList(), QStringLiteral(R"(["pomo_10","daily_goal","early_bird"])"));
    }

    void unreadableStoredListIsKeptAside_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("not JSON") << R"(["first_focus",)";
        QTest::newRow("not a list") << R"({"first_focus":true})";
    }
    void unreadableStoredListIsKeptAside()
    {
        QFETCH(QString, stored);
        prefs->setInt(QStringLiteral("totalPomodoros"), 12);
        prefs->setString(QStringLiteral("unlockedAchievements"), stored);
        LogCapture log("borrit.achievements");
        // Built directly so the spy is attached before the queued load runs.
        AchievementsProvider a(clock, *prefs);
        QSignalSpy spy(&a, &Store::changed);
        QCoreApplication::processEvents();

        // A list that fails to parse emits no change. It logs one line and keeps the raw text
        // under the .unreadable key.
        QCOMPARE(spy.count(), 0);
        QCOMPARE(a.totalPomodoros(), 12); // counters come first and stay loaded
        QVERIFY(a.unlockedAchievements().isEmpty());
        QCOMPARE(log.lines.size(), 1);
        QVERIFY2(log.lines[0].text.startsWith("Could not read the stored unlocked achievements ("),
                 qPrintable(log.lines[0].text));
        QCOMPARE(prefs->getString(QStringLiteral("unlockedAchievements.unreadable")), stored);

        a.incrementPomodoros();
        // The total goes from 12 to 13, so both first_focus and pomo_10 unlock at once. Thresholds
        // compare against the total rather than an exact count. The save replaces the main key but
        // leaves the kept-aside copy.
        QCOMPARE(storedList(), QStringLiteral(R"(["first_focus","pomo_10"])"));
        QCOMPARE(prefs->getString(QStringLiteral("unlockedAchievements.unreadable")), stored);
    }

    void totalStopsAtItsLargestValue()
    {
        // Saturates instead of wrapping. Index 6 in the fixed list is pomo_100, which stays
        // unlocked at this total.
        prefs->setInt(QStringLiteral("totalPomodoros"), std::numeric_limits<qint64>::max());
        auto a = make();
        a->incrementPomodoros();
        QCOMPARE(a->totalPomodoros(), std::numeric_limits<qint64>::max());
        QCOMPARE(prefs->getInt(QStringLiteral("totalPomodoros")), std::numeric_limits<qint64>::max());
        QVERIFY(a->achievements().at(6).unlocked); // pomo_100
    }

    void operationsBeforeTheLoadKeepTheirEffect()
    {
        prefs->setInt(QStringLiteral("totalPomodoros"), 9);
        prefs->setString(QStringLiteral("unlockedAchievements"), QStringLiteral(R"(["streak_3"])"));
        clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(6, 0)));
        // Calls made before the queued load must be merged with what is loaded. The stored 9 plus
        // one gives 10, the stored streak_3 is kept, and the 06:00 clock unlocks early_bird.
        AchievementsProvider a(clock, *prefs);
        a.checkEarlyBird(); // the screen's first frame can come before the queued load
        a.incrementPomodoros();
        QCoreApplication::processEvents();
        QCOMPARE(a.totalPomodoros(), 10);
        QVERIFY(a.earlyBirdTriggered());
        QCOMPARE(ids(a.unlockedAchievements()), (QStringList{"first_focus", "streak_3", "pomo_10", "early_bird"}));
        QCOMPARE(prefs->getInt(QStringLiteral("totalPomodoros")), 10);
        QCOMPARE(prefs->getBool(QStringLiteral("earlyBirdTriggered")), true);
    }
};

QTEST_GUILESS_MAIN(AchievementsProviderTest)
#include "test_achievements_provider.moc"
