/*
 * Tests the history provider against a fake clock, preference store and HTTP client. Each test
 * writes stored history as JSON text under "focusHistory", builds a provider, lets its queued load
 * and time query run through the event loop, then checks totals, streaks, the seven-day week,
 * category stats and what was written back. init gives every test fresh fakes and resets the clock
 * to 10 March 2026 09:00, since tests move it. Each data-driven case pairs a _data slot that fills
 * the rows with a test slot that reads them through QFETCH.
 */
#include "providers/history_provider.h"
#include "support/fake_http_client.h"
#include "support/fake_platform.h"
#include "support/log_capture.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <limits>
#include <numeric>

// Runs with TZ=Europe/Berlin (see test_history_provider.cmake).
class HistoryProviderTest : public QObject {
    Q_OBJECT

    FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
    // Recreated in init, so one test's stored keys and write log never reach the next.
    std::unique_ptr<FakePreferenceStore> prefs;
    // Records each request; todayFollowsTheCorrectedClock answers request 0 itself through finish.
    std::unique_ptr<FakeHttpClient> http;

    // A provider returned from here has already loaded its history. Tests that must act before the
    // load, or watch it with a spy, construct the provider themselves.
    std::unique_ptr<HistoryProvider> make()
    {
        auto h = std::make_unique<HistoryProvider>(clock, *prefs, *http,
                                                   QUrl(QStringLiteral("https://time.test/api/timezone/Etc/UTC")));
        // Without this turn of the event loop the provider would still hold no history when the
        // test reads it.
        QCoreApplication::processEvents(); // the queued load and time query
        return h;
    }

    // Arguments come as pomodoros then focus time, while HistoryEntry takes focus time first; the
    // date is turned into its key with Clock::dateKey.
    static HistoryEntry entry(const QDate &day, qint64 pomodoros, qint64 focusMs = 0, QStringList categories = {})
    {
        return HistoryEntry{Clock::dateKey(day), focusMs, pomodoros, std::move(categories)};
    }

    // Stores entries as the app writes them, filed under their dates.
    void store(const QList<HistoryEntry> &entries)
    {
        // Each member name is the entry's own date key, and a comma precedes every entry but the
        // first, since text holds more than "{" only after one was added: two entries give
        // {"k1":{...},"k2":{...}}.
        QString text = QStringLiteral("{");
        for (const HistoryEntry &e : entries)
            text += (text.size() > 1 ? "," : "") + QStringLiteral("\"%1\":").arg(e.date) + e.toJson();
        prefs->setString(QStringLiteral("focusHistory"), text + "}");
    }

    // The fake clock's local date, with no correction from the time service; getTodayKey can
    // differ from it.
    QDate today() const { return clock.nowLocal().date(); }

private slots:
    void initTestCase()
    {
        // The daylight-saving cases mean nothing in another zone.
        QCOMPARE(QDateTime(QDate(2025, 3, 30), QTime(12, 0)).offsetFromUtc(), 7200);
        // 30 March 2025 is the spring change in Berlin, so midnight to midnight is 23 hours; with
        // another TZ this fails before any test runs.
        QCOMPARE(QDateTime(QDate(2025, 3, 30), QTime(0, 0)).secsTo(QDateTime(QDate(2025, 3, 31), QTime(0, 0))), 23 * 3600);
    }

    void init()
    {
        clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        prefs = std::make_unique<FakePreferenceStore>();
        http = std::make_unique<FakeHttpClient>();
    }

    void storedFormIsExactAndKeepsItsOrder()
    {
        // Out of date order, one entry without "categories", a member name that
        // differs from its "date", texts that need escaping and some that do not.
        // (Some lines are plain literals: moc misreads them as raw strings.)
        prefs->setString(QStringLiteral("focusHistory"),
                         QString::fromUtf8(R"({"2026-03-09":{"date":"2026-03-09","focusTimeMs":3000000,"pomodoros":2,)"
                                        "\"categories\":[\"Work\",\"Caf\\u00e9 \\\"Ü\\\" a/b\"]},"
                                        R"("2026-03-01":{"pomodoros":1,"focusTimeMs":60000,"date":"2026-03-01"},)"
                                        R"("2026-03-05":{"date":"filed elsewhere","focusTimeMs":0,"pomodoros":0,"categories":[]}})"));
        // 2 + 1 + 0 pomodoros and 3000000 + 60000 + 0 ms over the three stored days, the one filed
        // under an odd "date" included.
        auto h = make();
        QCOMPARE(h->totalPomodoros(), 3);
        QCOMPARE(h->totalFocusTime(), 3060000);
        QSignalSpy spy(h.get(), &Store::changed);
        // From here the log holds only the writes caused by the two changes below.
        prefs->clearLog();

        // Today is the 10th, which has no entry yet, so a new one is added after the stored ones.
        h->addPomodoro(QStringLiteral("Study"));
        clock.setNow(QDateTime(QDate(2026, 3, 9), QTime(20, 0)));
        // This lands on the stored 9th: 3000000 + 1500000 = 4500000 ms, with "Tab\there" appended
        // to its categories and the entry keeping its first place.
        h->addFocusTime(1500000, QStringLiteral("Tab\there"));

        const QStringList writes = prefs->log;
        // One changed signal for each of the two changes.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(*prefs->getString(QStringLiteral("focusHistory")),
                 QString::fromUtf8(R"({"2026-03-09":{"date":"2026-03-09","focusTimeMs":4500000,"pomodoros":2,)"
                                "\"categories\":[\"Work\",\"Café \\\"Ü\\\" a/b\",\"Tab\\there\"]},"
                                R"("2026-03-01":{"date":"2026-03-01","focusTimeMs":60000,"pomodoros":1,"categories":[]},)"
                                R"("2026-03-05":{"date":"filed elsewhere","focusTimeMs":0,"pomodoros":0,"categories":[]},)"
                                R"("2026-03-10":{"date":"2026-03-10","focusTimeMs":0,"pomodoros":1,"categories":["Study"]}})"));
        // each change saves the whole store, history first, then flushes
        QCOMPARE(writes, (QStringList{"set:focusHistory", "set:currentStreak", "flush", //
                                          "set:focusHistory", "set:currentStreak", "flush"}));
        QCOMPARE(prefs->getInt(QStringLiteral("currentStreak")), 2); // the 9th, then the 10th
    }

    void todaysEntryCollectsPomodorosFocusAndCategories()
    {
        auto h = make();
        // No entry exists for today until something is recorded.
        QCOMPARE(h->todayEntry(), std::nullopt);
        h->addFocusTime(60000, QStringLiteral("Work"));
        QCOMPARE(h->todayEntry(), entry(today(), 0, 60000, {"Work"}));
        QCOMPARE(h->currentStreak(), 0); // focus time alone is not an active day

        h->addPomodoro(QStringLiteral("Work"));
        h->addPomodoro(QStringLiteral("work")); // ids compare exactly
        h->addPomodoro(QStringLiteral("Work"));
        h->addFocusTime(1500000, QStringLiteral("Study"));
        // 60000 + 1500000 = 1560000 ms; each category shows once, in the order first recorded.
        QCOMPARE(h->todayEntry(), entry(today(), 3, 1560000, {"Work", "work", "Study"}));
        QCOMPARE(h->todayPomodoros(), 3);
        QCOMPARE(h->todayFocusTime(), 1560000);
        QCOMPARE(h->currentStreak(), 1);
    }

    void streak_data()
    {
        QTest::addColumn<QList<int>>("activeDaysBack"); // 0 is today
        QTest::addColumn<QList<int>>("focusOnlyDaysBack");
        QTest::addColumn<int>("streak");
        // Today is empty, so the count starts at yesterday: days 1, 2 and 3 in a row give 3, and
        // day 5 lies past the gap at 4.
        QTest::newRow("three days before an empty today") << QList<int>{1, 2, 3, 5} << QList<int>{} << 3;
        // Today counts, yesterday is missing, so days 2 and 3 are cut off: 1.
        QTest::newRow("yesterday missing") << QList<int>{0, 2, 3} << QList<int>{} << 1;
        QTest::newRow("today and yesterday empty") << QList<int>{2, 3} << QList<int>{} << 0;
        // Days 0 and 1 count; day 2 has focus time but no pomodoro, so it ends the run at 2.
        QTest::newRow("a day of focus time only ends it") << QList<int>{0, 1, 3, 4} << QList<int>{2} << 2;
        QList<int> days(400);
        std::iota(days.begin(), days.end(), 0);
        // 400 days in a row give 366, so the count stops there.
        QTest::newRow("400 active days") << days << QList<int>{} << 366;
    }
    void streak()
    {
        QFETCH(QList<int>, activeDaysBack);
        QFETCH(QList<int>, focusOnlyDaysBack);
        QFETCH(int, streak);
        QList<HistoryEntry> entries;
        // An active day has at least one pomodoro.
        for (int back : activeDaysBack)
            entries << entry(today().addDays(-back), 1, 1500000, {"Work"});
        // Focus time only, with no pomodoro.
        for (int back : focusOnlyDaysBack)
            entries << entry(today().addDays(-back), 0, 1500000, {"Work"});
        store(entries);
        auto h = make();
        QCOMPARE(h->currentStreak(), streak);
    }

    void aPomodoroTodayExtendsTheStreak()
    {
        // Yesterday, two and three days back, each with a pomodoro, give 3 before today adds a
        // fourth.
        store({entry(today().addDays(-1), 2), entry(today().addDays(-2), 1), entry(today().addDays(-3), 4)});
        auto h = make();
        QCOMPARE(h->currentStreak(), 3);
        h->addPomodoro(QStringLiteral("Work"));
        QCOMPARE(h->currentStreak(), 4);
        // The new streak is written to the preferences as well.
        QCOMPARE(prefs->getInt(QStringLiteral("currentStreak")), 4);
    }

    // Around the changes of 2025 in Berlin: 30 March has 23 hours, 26 October 25.
    void daysStepByTheCalendar_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QList<QDate>>("activeDays");
        QTest::addColumn<int>("streak");
        QTest::addColumn<QDate>("firstOfWeek");
        const QDate mar30(2025, 3, 30), oct26(2025, 10, 26);
        // Just after midnight on the 31st, 24 hours back is 29 March 23:30, so stepping by 24
        // hours would skip the short 30th; late on the 26th, 24 hours back is 26 October 00:30,
        // the same day again.
        const QDateTime afterSpring(mar30.addDays(1), QTime(0, 30)), lateOnFallBack(oct26, QTime(23, 30));
        QTest::newRow("spring: the short day is not skipped")
            << afterSpring << QList<QDate>{mar30.addDays(1), mar30.addDays(-1)} << 1 << QDate(2025, 3, 25);
        QTest::newRow("spring: three days in a row")
            << afterSpring << QList<QDate>{mar30.addDays(1), mar30, mar30.addDays(-1)} << 3 << QDate(2025, 3, 25);
        QTest::newRow("autumn: the long day is not counted twice")
            << lateOnFallBack << QList<QDate>{oct26} << 1 << QDate(2025, 10, 20);
        QTest::newRow("autumn: three days in a row")
            << lateOnFallBack << QList<QDate>{oct26, oct26.addDays(-1), oct26.addDays(-2)} << 3 << QDate(2025, 10, 20);
    }
    void daysStepByTheCalendar()
    {
        QFETCH(QDateTime, now);
        QFETCH(QList<QDate>, activeDays);
        QFETCH(int, streak);
        // The week is the seven days that end today: 25 to 31 March and 20 to 26 October.
        QFETCH(QDate, firstOfWeek);
        clock.setNow(now);
        QList<HistoryEntry> entries;
        for (const QDate &d : activeDays)
            entries << entry(d, 1);
        store(entries);
        auto h = make();
        QCOMPARE(h->currentStreak(), streak);
        const QList<HistoryEntry> week = h->getWeekHistory();
        QCOMPARE(week.size(), 7);
        for (int i = 0; i < 7; ++i) {
            const QDate day = firstOfWeek.addDays(i);
            // Days with no stored entry come back as blank entries with 0 pomodoros and no focus
            // time.
            QCOMPARE(week[i], entry(day, activeDays.contains(day) ? 1 : 0));
        }
    }

    void weekWithoutHistoryIsBlankAndNotStored()
    {
        auto h = make();
        const QList<HistoryEntry> week = h->getWeekHistory();
        QCOMPARE(week.size(), 7);
        // 4 to 10 March, ending on the fake clock's today.
        QCOMPARE(week.first(), entry(QDate(2026, 3, 4), 0));
        QCOMPARE(week.last(), entry(QDate(2026, 3, 10), 0));
        h->addPomodoro(QStringLiteral("Work"));
        // Only today's entry is stored; the blank days of the week were not written.
        QCOMPARE(*prefs->getString(QStringLiteral("focusHistory")),
                 QString::fromUtf8(R"({"2026-03-10":{"date":"2026-03-10","focusTimeMs":0,"pomodoros":1,"categories":["Work"]}})"));
    }

    void todayFollowsTheCorrectedClock_data()
    {
        QTest::addColumn<QDateTime>("local");
        QTest::addColumn<qint64>("offsetMs");
        QTest::addColumn<QString>("todayKey");
        // 23:30 plus 2 hours is 01:30 on the 5th.
        QTest::newRow("forward past midnight") << QDateTime(QDate(2025, 1, 4), QTime(23, 30)) << qint64(7200000)
                                               << "2025-01-05";
        // 01:00 less 2 hours is 23:00 on the 4th.
        QTest::newRow("back past midnight") << QDateTime(QDate(2025, 1, 5), QTime(1, 0)) << qint64(-7200000)
                                            << "2025-01-04";
        // 12:00 less 2 hours is still the 5th.
        QTest::newRow("same day") << QDateTime(QDate(2025, 1, 5), QTime(12, 0)) << qint64(-7200000) << "2025-01-05";
    }
    void todayFollowsTheCorrectedClock()
    {
        QFETCH(QDateTime, local);
        QFETCH(qint64, offsetMs);
        QFETCH(QString, todayKey);
        clock.setNow(local);
        // Yesterday is taken from the corrected today, so the streak of 2 below holds only if the
        // provider uses the corrected date.
        const QDate yesterday = QDate::fromString(todayKey, Qt::ISODate).addDays(-1);
        store({entry(yesterday, 1)});
        auto h = make();
        QCOMPARE(http->requests.size(), 1);
        // The service reports local time shifted by the offset, in UTC, so the provider's derived
        // offset should equal offsetMs exactly.
        const QDateTime service = local.addMSecs(offsetMs).toUTC();
        http->finish(0, {200, "{\"datetime\":\"" + service.toString(Qt::ISODateWithMs).toUtf8() + "\"}", {}});
        QCOMPARE(h->timeOffsetMs(), offsetMs);

        // Unlike today() above, which reads the uncorrected clock.
        QCOMPARE(h->getTodayKey(), todayKey);
        QCOMPARE(h->getWeekHistory().last().date, todayKey);
        h->addPomodoro(QStringLiteral("Work"));
        QCOMPARE(h->todayEntry()->date, todayKey);
        QCOMPARE(h->currentStreak(), 2); // yesterday counts from the corrected today
    }

    void categoryStatsShareEachDaysPomodoros()
    {
        store({entry(QDate(2026, 3, 1), 5, 0, {"Work", "Study"}),     // 2 each
               entry(QDate(2026, 3, 2), 1, 0, {"Reading", "Work", "Study"}), // at least 1 each
               entry(QDate(2026, 3, 3), 0, 60000, {"Coding"}),        // 1 even with none
               entry(QDate(2026, 3, 4), 4, 0, {}),                    // no category: nothing
               entry(QDate(2026, 3, 5), 7, 0, {"Work"})});
        // Work gets 2 + 1 + 7 = 10 and Study 2 + 1 = 3; Reading and Coding get 1 each, and the
        // uncategorised 4 pomodoros go nowhere.
        auto h = make();
        const CategoryStats expected{{"Work", 10}, {"Study", 3}, {"Reading", 1}, {"Coding", 1}};
        QCOMPARE(h->getCategoryStats(), expected);
    }

    void unreadableHistoryIsKeptAside_data()
    {
        QTest::addColumn<QString>("stored");
        // Every row must be refused as a whole, leaving the provider empty.
        QTest::newRow("not JSON") << R"({"2026-03-09":{"date":)";
        QTest::newRow("not an object") << R"([{"date":"2026-03-09","focusTimeMs":0,"pomodoros":1}])";
        QTest::newRow("date not a text") << R"({"2026-03-09":{"date":20260309,"focusTimeMs":0,"pomodoros":1}})";
        // Counts must be integers: 1.5, 5.0 and 1e2 are all refused.
        QTest::newRow("focus time a fraction") << R"({"2026-03-09":{"date":"2026-03-09","focusTimeMs":1.5,"pomodoros":1}})";
        QTest::newRow("pomodoros missing") << R"({"2026-03-09":{"date":"2026-03-09","focusTimeMs":0}})";
        QTest::newRow("focus time written as 5.0") << R"({"2026-03-09":{"date":"2026-03-09","focusTimeMs":5.0,"pomodoros":1}})";
        QTest::newRow("pomodoros with an exponent") << R"({"2026-03-09":{"date":"2026-03-09","focusTimeMs":0,"pomodoros":1e2}})";
        // 2^63, one past the largest qint64.
        QTest::newRow("pomodoros past 64 bits")
            << R"({"2026-03-09":{"date":"2026-03-09","focusTimeMs":0,"pomodoros":9223372036854775808}})";
        QTest::newRow("text after the object") << R"({"2026-03-09":{"date":"2026-03-09","focusTimeMs":0,"pomodoros":1}} x)";
        QTest::newRow("a bad escape") << R"({"2026-03-09":{"date":"2026-03-\x09","focusTimeMs":0,"pomodoros":1}})";
        QTest::newRow("a raw line break in a text") << "{\"2026-03-09\":{\"date\":\"2026-03-\n09\",\"focusTimeMs\":0,\"pomodoros\":1}}";
        // 100000 nested arrays must be refused as unreadable, not parsed.
        QTest::newRow("nested far too deep")
            << QString(R"({"2026-03-09":{"date":"2026-03-09","focusTimeMs":0,"pomodoros":1,"x":)") + QString(100000, '[') +
                   QString(100000, ']') + "}}";
        // The first entry is valid, yet one bad category makes the whole text unreadable.
        QTest::newRow("a category not a text")
            << R"({"2026-03-08":{"date":"2026-03-08","focusTimeMs":0,"pomodoros":1},)"
               R"("2026-03-09":{"date":"2026-03-09","focusTimeMs":0,"pomodoros":1,"categories":["Work",3]}})";
    }
    void unreadableHistoryIsKeptAside()
    {
        QFETCH(QString, stored);
        prefs->setString(QStringLiteral("focusHistory"), stored);
        LogCapture log("borrit.history");
        // Built directly with an empty URL, so no time service is set up for it.
        auto h = std::make_unique<HistoryProvider>(clock, *prefs, *http, QUrl());
        // Connected before the load runs, so a changed signal from a failed load would be counted.
        QSignalSpy spy(h.get(), &Store::changed);
        QCoreApplication::processEvents();

        QCOMPARE(spy.count(), 0);
        QCOMPARE(h->totalPomodoros(), 0);
        QCOMPARE(h->currentStreak(), 0);
        QCOMPARE(log.lines.size(), 1);
        QVERIFY2(log.lines[0].text.startsWith("Could not read the stored focus history ("), qPrintable(log.lines[0].text));
        QVERIFY(log.lines[0].text.endsWith(R"(; its text is kept under "focusHistory.unreadable")"));
        QCOMPARE(prefs->getString(QStringLiteral("focusHistory.unreadable")), stored);

        // A later change saves new history but leaves the kept text under its own key.
        h->addPomodoro(QStringLiteral("Work"));
        QCOMPARE(h->totalPomodoros(), 1);
        QCOMPARE(prefs->getString(QStringLiteral("focusHistory.unreadable")), stored);
    }

    // Texts another writer could produce from the same data load as the app's own.
    void readableForms_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("rewritten");
        // Unknown members are skipped, -0 becomes 0 and null categories become an empty list.
        QTest::newRow("spaces, unknown members, null categories")
            << " { \"2026-03-09\" : { \"note\" : {\"a\":[1,true,false,null,-2.5e3,\"]}\"]}, \"pomodoros\" : 2 ,"
               R"( "date":"2026-03-09", "focusTimeMs":-0, "categories":null } } )"
            << R"({"2026-03-09":{"date":"2026-03-09","focusTimeMs":0,"pomodoros":2,"categories":[]}})";
        // The 8th appears twice: the rewrite keeps its first position and takes the later member's
        // values, including the last of its two "pomodoros".
        QTest::newRow("a repeated day keeps its first place and last value")
            << R"({"2026-03-08":{"date":"2026-03-08","focusTimeMs":0,"pomodoros":1},)"
               R"("2026-03-09":{"date":"2026-03-09","focusTimeMs":0,"pomodoros":1},)"
               R"("2026-03-08":{"date":"2026-03-08","focusTimeMs":7,"pomodoros":5,"pomodoros":6}})"
            << R"({"2026-03-08":{"date":"2026-03-08","focusTimeMs":7,"pomodoros":6,"categories":[]},)"
               R"("2026-03-09":{"date":"2026-03-09","focusTimeMs":0,"pomodoros":1,"categories":[]}})";
        // Escapes are decoded on load and written back in the app's own form: \n stays escaped,
        // while é, the emoji and the slashes are written as they are.
        QTest::newRow("escapes") << R"({"2026-03-0\u0039":{"date":"2026\/03\/09","focusTimeMs":9223372036854775807,)"
                                    R"("pomodoros":1,"categories":["\u00e9\n\ud83c\udf45"]}})"
                                 << QString::fromUtf8(R"({"2026-03-09":{"date":"2026/03/09","focusTimeMs":9223372036854775807,)"
                                                      R"("pomodoros":1,"categories":["é\n🍅"]}})");
        // The figures only grow from 0: negative ones were not written by the app.
        QTest::newRow("negative figures count as 0")
            << R"({"2026-03-08":{"date":"2026-03-08","focusTimeMs":-9223372036854775808,"pomodoros":-3},)"
               R"("2026-03-09":{"date":"x","focusTimeMs":5,"pomodoros":-1}})"
            << R"({"2026-03-08":{"date":"2026-03-08","focusTimeMs":0,"pomodoros":0,"categories":[]},)"
               R"("2026-03-09":{"date":"x","focusTimeMs":5,"pomodoros":0,"categories":[]}})";
        QTest::newRow("empty") << "{}" << "{}";
    }
    void readableForms()
    {
        QFETCH(QString, stored);
        QFETCH(QString, rewritten);
        prefs->setString(QStringLiteral("focusHistory"), stored);
        auto h = make();
        // Written in the app's own form; since the text was accepted, nothing is kept aside.
        h->saveHistory();
        QCOMPARE(prefs->getString(QStringLiteral("focusHistory")), rewritten);
        QVERIFY(!prefs->contains(QStringLiteral("focusHistory.unreadable")));
    }

    // Counts at their largest stay there instead of wrapping to negative.
    void countsStopAtTheirLargestValue()
    {
        const qint64 max = std::numeric_limits<qint64>::max();
        // Yesterday at the maximum for both, today at the maximum pomodoros and one below it in
        // focus time.
        store({entry(today().addDays(-1), max, max, {"Work"}), entry(today(), max, max - 1, {"Work"})});
        auto h = make();
        h->addPomodoro(QStringLiteral("Work"));
        // max - 1 + 5000 stops at max rather than wrapping.
        h->addFocusTime(5000, QStringLiteral("Work"));
        QCOMPARE(h->todayPomodoros(), max);
        QCOMPARE(h->todayFocusTime(), max);
        QCOMPARE(h->totalPomodoros(), max);
        QCOMPARE(h->totalFocusTime(), max);
        // Work's share, summed over both days, stops at max too.
        QCOMPARE(h->getCategoryStats().value(0).second, max);
    }

    // A period never records negative or zero focus time.
    void focusTimeOfZeroOrLessIsNotRecorded_data()
    {
        QTest::addColumn<qint64>("milliseconds");
        QTest::newRow("zero") << qint64(0);
        QTest::newRow("negative") << qint64(-300000);
    }
    void focusTimeOfZeroOrLessIsNotRecorded()
    {
        QFETCH(qint64, milliseconds);
        auto h = make();
        prefs->clearLog();
        LogCapture log("borrit.history");
        h->addFocusTime(milliseconds, QStringLiteral("Study"));
        // No entry for today is created for such a value.
        QVERIFY(!h->todayEntry());
        // Nothing at all is written to the preferences.
        QCOMPARE(prefs->writes(), QStringList());
        QCOMPARE(log.texts(), QStringList{QStringLiteral("Not recording %1 ms of focus time").arg(milliseconds)});
    }

    void laterUnreadableTextsDoNotReplaceEarlierOnes()
    {
        prefs->setString(QStringLiteral("focusHistory.unreadable"), QStringLiteral("first"));
        // Not JSON, so it is unreadable; the first slot is taken, so it is kept under ".2".
        prefs->setString(QStringLiteral("focusHistory"), QStringLiteral("second"));
        make();
        make(); // the same text again is not kept twice
        QCOMPARE(prefs->getString(QStringLiteral("focusHistory.unreadable")), QStringLiteral("first"));
        QCOMPARE(prefs->getString(QStringLiteral("focusHistory.unreadable.2")), QStringLiteral("second"));
        QVERIFY(!prefs->contains(QStringLiteral("focusHistory.unreadable.3")));
    }

    void aChangeBeforeTheLoadKeepsTheStoredHistory()
    {
        store({entry(today().addDays(-1), 2, 0, {"Work"})});
        // Built directly, so its queued load has not yet run when the pomodoro below is added.
        HistoryProvider h(clock, *prefs, *http, QUrl());
        h.addPomodoro(QStringLiteral("Study")); // before the queued load has run
        QCoreApplication::processEvents();
        // The stored 2 pomodoros plus the new 1: the load did not drop the earlier change, and the
        // change did not drop the stored day.
        QCOMPARE(h.totalPomodoros(), 3);
        QCOMPARE(h.currentStreak(), 2);
        // The stored day keeps its place ahead of today's entry.
        QVERIFY(prefs->getString(QStringLiteral("focusHistory"))->startsWith(R"({"2026-03-09":)"));
    }
};

QTEST_GUILESS_MAIN(HistoryProviderTest)
#include "test_history_provider.moc"
