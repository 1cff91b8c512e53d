/*
 * Tests the countdown engine for focus and break periods through a FakeClock, a
 * FakePreferenceStore and a FakeKeepAwake, calling tick() by hand. init() resets the clock and
 * rebuilds both fakes before each test. make() builds a provider and runs pending events so its
 * queued load from the store has happened. The tests cover ending at a fixed instant on the boot
 * clock, per-day counting and the choice of a long break, and when hooks run. They also cover
 * which keys are written and in what order, how stored values are brought into range on load, and
 * when the next tick is scheduled.
 */
#include "providers/timer_provider.h"
#include "support/fake_platform.h"

#include <QSignalSpy>
#include <QTest>
#include <climits>
#include <memory>

// Drives the engine through the fake clock; the 16 ms tick is called by hand.
class TimerProviderTest : public QObject {
    Q_OBJECT

    FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
    std::unique_ptr<FakePreferenceStore> prefs;
    std::unique_ptr<FakeKeepAwake> keepAwakePtr;
    // Every provider gets this same fake, so tests read the lock state from it after the provider
    // acts.
    FakeKeepAwake &keepAwake() { return *keepAwakePtr; }

    std::unique_ptr<TimerProvider> make()
    {
        auto t = std::make_unique<TimerProvider>(clock, *prefs, keepAwake());
        QCoreApplication::processEvents(); // let the queued load run
        return t;
    }

    // Runs one period to its end instant, ticking once after it.
    static void runToEnd(TimerProvider &t, FakeClock &c)
    {
        if (!t.isRunning())
            t.toggleTimer();
        // Advances by the whole length, which lands on the end instant when the period has not run
        // before.
        c.advanceSeconds(t.totalSeconds());
        t.tick();
    }

private slots:
    void init()
    {
        // Tests move the clock, so each one starts again at 09:00 on 10 March.
        clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        prefs = std::make_unique<FakePreferenceStore>();
        keepAwakePtr = std::make_unique<FakeKeepAwake>();
    }

    void freshPeriodCountsDownFromItsEndInstant()
    {
        auto t = make();
        // A fresh focus period is 1500 s long and shows full progress.
        QCOMPARE(t->formattedMinutes() + ":" + t->formattedSeconds(), QStringLiteral("25:00"));
        QCOMPARE(t->progress(), 1.0);
        t->toggleTimer();
        QVERIFY(t->isRunning());
        QVERIFY(t->hasTicker());
        QVERIFY(keepAwake().held());
        clock.advanceMs(16);
        t->tick();
        // Any time passed drops the shown count: 1499.984 s left reads as 1499, so seconds are cut
        // down, not rounded.
        QCOMPARE(t->remainingSeconds(), 1499);
        QCOMPARE(t->formattedMinutes() + ":" + t->formattedSeconds(), QStringLiteral("24:59"));
        // progress moves in milliseconds while the text moves in seconds
        QCOMPARE(t->progress(), (1500000 - 16) / 1000.0 / 1500);
    }

    void longPeriodShowsThreeDigitMinutes()
    {
        auto t = make();
        t->setDuration(180);
        // Minutes are not wrapped into hours: 180 minutes shows as "180".
        QCOMPARE(t->formattedMinutes(), QStringLiteral("180"));
        QCOMPARE(t->formattedSeconds(), QStringLiteral("00"));
    }

    void longBreakFollowsEveryIntervalOfTheDay_data()
    {
        QTest::addColumn<int>("earlierToday");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QList<int>>("breakMinutes");
        // With interval 4, every fourth completed focus period of the day is followed by the
        // 15-minute break.
        QTest::newRow("interval 4") << 0 << 4 << QList<int>{5, 5, 5, 15, 5, 5, 5, 15};
        // Two are already done today, so the first completion here is the day's third (short
        // break) and the second is the fourth (long break).
        QTest::newRow("two done in an earlier run") << 2 << 4 << QList<int>{5, 15, 5, 5, 5, 15};
        // An interval of 0 or below never gives a long break.
        QTest::newRow("interval 0 never") << 0 << 0 << QList<int>{5, 5, 5, 5, 5};
        QTest::newRow("negative never") << 0 << -3 << QList<int>{5, 5, 5, 5};
    }
    void longBreakFollowsEveryIntervalOfTheDay()
    {
        QFETCH(int, earlierToday);
        QFETCH(int, interval);
        QFETCH(QList<int>, breakMinutes);
        // The day's count lives under a key carrying the date, preloaded before the provider reads
        // it.
        prefs->setInt(QStringLiteral("todayPomodoros_2026-03-10"), earlierToday);
        auto t = make();
        // From the rows: focus 25 min, short break 5 min, the interval, long break 15 min.
        t->setUserDurations(25, 5, interval, 15);
        for (int i = 0; i < breakMinutes.size(); ++i) {
            runToEnd(*t, clock); // focus
            // A completed focus period leaves a full break ready but not running.
            QVERIFY(t->isBreak());
            QVERIFY(!t->isRunning());
            QCOMPARE(t->totalSeconds(), breakMinutes[i] * 60);
            QCOMPARE(t->remainingSeconds(), breakMinutes[i] * 60);
            runToEnd(*t, clock); // break
            QVERIFY(!t->isBreak());
            QCOMPARE(t->totalSeconds(), 25 * 60);
        }
        // Each focus completion adds one, both in memory and under the day's key.
        QCOMPARE(t->todayPomodoroCount(), earlierToday + breakMinutes.size());
        QCOMPARE(prefs->getInt(QStringLiteral("todayPomodoros_2026-03-10")), qint64(earlierToday + breakMinutes.size()));
    }

    void skipSwitchesKindAndCountsNothing()
    {
        auto t = make();
        t->setUserDurations(25, 5, 1, 15); // a counted period would give a long break
        t->toggleTimer();
        // The two arguments give the next lengths in minutes: skipping focus gives a 7-minute
        // break, skipping that break a 30-minute focus; the ticker stops, the lock is released and
        // nothing is counted.
        t->skipSession(30, 7);
        QVERIFY(t->isBreak());
        QVERIFY(!t->isRunning());
        QVERIFY(!t->hasTicker());
        QVERIFY(!keepAwake().held());
        QCOMPARE(t->totalSeconds(), 7 * 60);
        QCOMPARE(t->pomodorosCompleted(), 0);
        t->skipSession(30, 7);
        QVERIFY(!t->isBreak());
        QCOMPARE(t->totalSeconds(), 30 * 60);
        QCOMPARE(t->todayPomodoroCount(), 0);
    }

    void pauseAppliesPendingDurationAndKeepsKind()
    {
        auto t = make();
        t->skipSession(25, 5); // a break
        t->toggleTimer();
        QSignalSpy spy(t.get(), &Store::changed);
        t->setDuration(40);
        QCOMPARE(spy.count(), 0); // nothing visible changes while running
        QCOMPARE(t->totalSeconds(), 300);
        clock.advanceSeconds(10);
        // The pending 40 minutes apply at the pause, to the current kind, and refill it: the 10 s
        // already run are dropped, leaving 2400.
        t->toggleTimer();
        QVERIFY(t->isBreak());
        QCOMPARE(t->totalSeconds(), 2400);
        QCOMPARE(t->remainingSeconds(), 2400);
        QVERIFY(!t->pendingMinutes());
    }

    void pendingDurationSurvivesCompletionUntilAPause()
    {
        auto t = make();
        t->toggleTimer();
        t->setDuration(50);
        runToEnd(*t, clock);
        // The new length is still pending after the completion and applies only at the next pause,
        // even to the break.
        QCOMPARE(t->pendingMinutes(), 50);
        t->toggleTimer(); // start the break
        t->toggleTimer(); // pause it: the pending length applies
        QCOMPARE(t->totalSeconds(), 3000);
        QVERIFY(t->isBreak());
    }

    void setDurationWhileStoppedMakesAFocusPeriodUnsaved()
    {
        auto t = make();
        t->skipSession(25, 5);
        prefs->clearLog();
        // While stopped, a new length applies at once and always as a focus period, even over a
        // break, and nothing is written to the store.
        t->setDuration(45);
        QVERIFY(!t->isBreak());
        QCOMPARE(t->remainingSeconds(), 2700);
        QVERIFY(prefs->writes().isEmpty());
    }

    void resetClearsEverythingWithoutHooks()
    {
        auto t = make();
        int hooks = 0;
        t->onStart = [&] { ++hooks; };
        t->onPause = [&] { ++hooks; };
        t->onComplete = [&] { ++hooks; };
        t->skipSession(25, 5);
        t->toggleTimer();
        // Hook calls from the setup are discarded; only what reset does is counted.
        hooks = 0;
        t->setDuration(33);
        // The argument is the new focus length in minutes, 20 giving 1200 s; reset clears the
        // pending 33, the break, the running state, the lock and the stored end, calling no hook.
        t->resetTimer(20);
        QCOMPARE(hooks, 0);
        QVERIFY(!t->isBreak());
        QVERIFY(!t->isRunning());
        QVERIFY(!t->pendingMinutes());
        QVERIFY(!keepAwake().held());
        QCOMPARE(t->remainingSeconds(), 1200);
        QVERIFY(!prefs->contains(QStringLiteral("timerEndTime")));
    }

    void hooksSeeTheStateTheirContractPromises()
    {
        auto t = make();
        QStringList seen;
        t->onStart = [&] {
            seen << QStringLiteral("start running=%1 keepAwake=%2 endTimeSaved=%3")
                        .arg(t->isRunning())
                        .arg(keepAwake().held())
                        .arg(prefs->contains(QStringLiteral("timerEndTime")));
        };
        t->onPause = [&] {
            seen << QStringLiteral("pause running=%1 keepAwake=%2").arg(t->isRunning()).arg(keepAwake().held());
        };
        t->onComplete = [&] {
            seen << QStringLiteral("complete isBreak=%1 running=%2 ticker=%3 keepAwake=%4 count=%5")
                        .arg(t->isBreak())
                        .arg(t->isRunning())
                        .arg(t->hasTicker())
                        .arg(keepAwake().held())
                        .arg(t->pomodorosCompleted());
        };
        QSignalSpy spy(t.get(), &Store::changed);
        // Start then pause, then a focus period run to its end, then the break run to its end.
        t->toggleTimer();
        t->toggleTimer();
        runToEnd(*t, clock);
        runToEnd(*t, clock);
        // onStart runs once running, lock and stored end are set, and onPause once both are
        // dropped. onComplete runs after ticker and lock are gone, but before the kind switches
        // and the period is counted: the focus completion sees count 0, the break's sees 1.
        QCOMPARE(seen, (QStringList{
                           QStringLiteral("start running=1 keepAwake=1 endTimeSaved=1"),
                           QStringLiteral("pause running=0 keepAwake=0"),
                           QStringLiteral("start running=1 keepAwake=1 endTimeSaved=1"),
                           QStringLiteral("complete isBreak=0 running=0 ticker=0 keepAwake=0 count=0"),
                           QStringLiteral("start running=1 keepAwake=1 endTimeSaved=1"),
                           QStringLiteral("complete isBreak=1 running=0 ticker=0 keepAwake=0 count=1"),
                       }));
        QVERIFY(spy.count() >= 6);
    }

    void lateTickAfterSleepCompletesAtOnce()
    {
        auto t = make();
        int completions = 0;
        t->onComplete = [&] { ++completions; };
        t->toggleTimer();
        clock.advanceSeconds(3 * 3600); // the machine slept through the end
        // Reading remaining time and progress does not complete the period; they stop at 0.
        QCOMPARE(t->remainingSeconds(), 0);
        QCOMPARE(t->progress(), 0.0);
        // One late tick completes the period once, however long past the end it comes.
        t->tick();
        QCOMPARE(completions, 1);
        QVERIFY(t->isBreak());
        QCOMPARE(t->remainingSeconds(), 300); // the break starts full, nothing lost to it
        // The break is not running, so another tick completes nothing.
        t->tick();
        QCOMPARE(completions, 1);
    }

    void tickOneMicrosecondBeforeEndDoesNotComplete()
    {
        auto t = make();
        t->toggleTimer();
        // One microsecond short of 1500 s, the shown count is already 0 but the period runs on.
        clock.advanceMicros(1500LL * 1000000 - 1);
        t->tick();
        QVERIFY(t->isRunning());
        QCOMPARE(t->remainingSeconds(), 0);
        // Only reaching the end instant completes.
        clock.advanceMicros(1);
        t->tick();
        QVERIFY(!t->isRunning());
    }

    void restartBringsRunningPeriodBackStopped()
    {
        {
            auto t = make();
            t->setDuration(30);
            t->toggleTimer();
            clock.advanceSeconds(100);
            t->toggleTimer(); // 1700 s left, saved
            t->toggleTimer(); // running again from 1700
            // These 200 s are never saved into the remaining time, since no pause follows.
            clock.advanceSeconds(200);
            QVERIFY(prefs->contains(QStringLiteral("timerEndTime")));
            // the process ends here without a pause
        }
        int hooks = 0;
        // Hooks are set before the queued load runs, so any hook the load fired would be counted.
        auto t = std::make_unique<TimerProvider>(clock, *prefs, keepAwake());
        t->onStart = t->onPause = t->onComplete = [&] { ++hooks; };
        QCoreApplication::processEvents();
        // Loaded stopped, with the remaining time saved at the pause, and the stored end removed.
        QVERIFY(!t->isRunning());
        QVERIFY(!t->isBreak());
        QCOMPARE(t->totalSeconds(), 1800);
        QCOMPARE(t->remainingSeconds(), 1700);
        QVERIFY(!prefs->contains(QStringLiteral("timerEndTime")));
        QCOMPARE(hooks, 0);
    }

    void storedFormAndEndTimeMilliseconds()
    {
        // An instant in microseconds, 1'700'000'000'123.999 ms; the stored end drops the fraction,
        // giving ...123 plus 1500 s.
        clock.setNow(1'700'000'000'123'999LL);
        auto t = make();
        prefs->clearLog();
        t->toggleTimer();
        QCOMPARE(prefs->getInt(QStringLiteral("timerEndTime")), qint64(1'700'000'000'123LL + 1'500'000));
        QCOMPARE(prefs->getInt(QStringLiteral("timerTotalSeconds")), qint64(1500));
        QCOMPARE(prefs->getBool(QStringLiteral("timerIsBreak")), false);
        QCOMPARE(prefs->getInt(QStringLiteral("timerRemainingSeconds")), qint64(1500));
        const QStringList order = prefs->writes();
        // Period state is written as total, kind and remaining time, with the end instant last.
        QCOMPARE(order, (QStringList{"set:timerTotalSeconds", "set:timerIsBreak",
                                               "set:timerRemainingSeconds", "set:timerEndTime"}));
        prefs->clearLog();
        runToEnd(*t, clock);
        // A completion writes the counters first, with the day key taken from the clock's date
        // (2023-11-14 here). It then writes the new period's state and removes the end instant
        // instead of writing one.
        QCOMPARE(prefs->writes(), (QStringList{"set:pomodorosCompleted", "set:streak",
                                               "set:todayPomodoros_2023-11-14", "set:timerTotalSeconds",
                                               "set:timerIsBreak", "set:timerRemainingSeconds",
                                               "remove:timerEndTime"}));
    }

    void loadWithEndTimeButNoLengthsDropsTheRest()
    {
        // An end instant with no remaining time stored is dropped together with what was stored
        // beside it, and the defaults load.
        prefs->setInt(QStringLiteral("timerEndTime"), 123);
        prefs->setInt(QStringLiteral("timerTotalSeconds"), 600);
        prefs->setBool(QStringLiteral("timerIsBreak"), true);
        auto t = make();
        QVERIFY(!prefs->contains(QStringLiteral("timerEndTime")));
        QVERIFY(!prefs->contains(QStringLiteral("timerTotalSeconds")));
        QVERIFY(!prefs->contains(QStringLiteral("timerIsBreak")));
        QCOMPARE(t->totalSeconds(), 1500);
        QVERIFY(!t->isBreak());
    }

    // Lengths the app cannot have stored are brought into a period's range:
    // no period of -5 s, none that completes at once, none without end.
    void storedLengthsAreBroughtIntoRange_data()
    {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<int>("loadedTotal");
        QTest::addColumn<int>("loadedRemaining");
        QTest::addColumn<int>("runsFor"); // seconds, once started
        QTest::newRow("in range") << qint64(600) << qint64(300) << 600 << 300 << 300;
        // Negative and zero totals become 60 s with nothing left; starting then runs the full 60
        // s, since a stored remaining time below 1 s restarts at full length.
        QTest::newRow("negative") << qint64(-300) << qint64(-300) << 60 << 0 << 60;
        QTest::newRow("zero") << qint64(0) << qint64(0) << 60 << 0 << 60;
        // 2^40 s is past the int range and is brought down to 10800 s.
        QTest::newRow("past the int range") << (qint64(1) << 40) << (qint64(1) << 40) << 10800 << 10800 << 10800;
        // each in range, but more left than the whole period: the period's length
        QTest::newRow("remaining beyond the total") << qint64(60) << qint64(10800) << 60 << 60 << 60;
        // One second over is enough to be cut back to the total.
        QTest::newRow("remaining one past the total") << qint64(600) << qint64(601) << 600 << 600 << 600;
    }
    void storedLengthsAreBroughtIntoRange()
    {
        QFETCH(qint64, total);
        QFETCH(qint64, remaining);
        QFETCH(int, loadedTotal);
        QFETCH(int, loadedRemaining);
        QFETCH(int, runsFor);
        prefs->setInt(QStringLiteral("timerTotalSeconds"), total);
        prefs->setInt(QStringLiteral("timerRemainingSeconds"), remaining);
        auto t = make();
        QCOMPARE(t->totalSeconds(), loadedTotal);
        QCOMPARE(t->remainingSeconds(), loadedRemaining);
        t->toggleTimer();
        // Still running one second before the expected length, stopped exactly at it.
        clock.advanceSeconds(runsFor - 1);
        t->tick();
        QVERIFY(t->isRunning());
        clock.advanceSeconds(1);
        t->tick();
        QVERIFY(!t->isRunning());
    }

    // Counters at their largest stay there instead of wrapping to negative.
    void countersStopAtTheirLargestValue()
    {
        // 2^40 loads as INT_MAX; a completion then leaves both counters at INT_MAX and the stored
        // day count unchanged.
        prefs->setInt(QStringLiteral("pomodorosCompleted"), qint64(1) << 40);
        prefs->setInt(QStringLiteral("todayPomodoros_2026-03-10"), INT_MAX);
        auto t = make();
        QCOMPARE(t->pomodorosCompleted(), INT_MAX);
        runToEnd(*t, clock);
        QCOMPARE(t->pomodorosCompleted(), INT_MAX);
        QCOMPARE(t->todayPomodoroCount(), INT_MAX);
        QCOMPARE(prefs->getInt(QStringLiteral("todayPomodoros_2026-03-10")), qint64(INT_MAX));
    }

    void absurdDurationsDoNotOverflow()
    {
        auto t = make();
        // 99999999 minutes saturates at INT_MAX seconds instead of wrapping.
        t->resetTimer(99999999);
        QCOMPARE(t->totalSeconds(), INT_MAX);
        // INT_MIN minutes saturates at INT_MIN seconds the same way.
        t->setDuration(INT_MIN);
        QCOMPARE(t->totalSeconds(), INT_MIN);
        // A 60 s focus period is run to its end; the short break of INT_MAX minutes saturates at
        // INT_MAX seconds too.
        t->setUserDurations(INT_MAX, INT_MAX, 4, INT_MAX);
        t->setDuration(1);
        runToEnd(*t, clock);
        QCOMPARE(t->totalSeconds(), INT_MAX);
    }

    // A running period is measured on the boot clock: setting the wall clock
    // moves neither its remaining time nor its end, while time spent
    // suspended counts as time passed.
    void runningPeriodIgnoresWallClockJumps_data()
    {
        QTest::addColumn<qint64>("wallJumpSeconds");
        QTest::addColumn<qint64>("suspendSeconds");
        QTest::addColumn<int>("remainingAfter"); // -1: completed
        // 75 s have run, so 1425 s are left whatever the wall clock does.
        QTest::newRow("wall +1 h") << qint64(3600) << qint64(0) << 1425;
        QTest::newRow("wall -1 h") << qint64(-3600) << qint64(0) << 1425;
        QTest::newRow("wall +1 day") << qint64(86400) << qint64(0) << 1425;
        // Suspension counts as time passed: 1500 - 75 - 600 = 825.
        QTest::newRow("suspended 10 min") << qint64(0) << qint64(600) << 825;
        // 75 + 7200 s passes the 1500 s end, so the tick completes.
        QTest::newRow("suspended past the end") << qint64(0) << qint64(7200) << -1;
    }
    void runningPeriodIgnoresWallClockJumps()
    {
        QFETCH(qint64, wallJumpSeconds);
        QFETCH(qint64, suspendSeconds);
        QFETCH(int, remainingAfter);
        auto t = make();
        t->toggleTimer();
        clock.advanceSeconds(75);
        // Moves only the wall clock, by an amount in microseconds.
        clock.jumpWall(wallJumpSeconds * 1000000);
        clock.advanceSeconds(suspendSeconds);
        t->tick();
        if (remainingAfter < 0) {
            QVERIFY(!t->isRunning());
            QVERIFY(t->isBreak());
            QCOMPARE(t->pomodorosCompleted(), 1); // one period, never the time away
            return;
        }
        QVERIFY(t->isRunning());
        QCOMPARE(t->remainingSeconds(), remainingAfter);
        // The stored end stays a wall instant, as written at the start.
        QCOMPARE(prefs->getInt(QStringLiteral("timerEndTime")).value_or(0) / 1000,
                 qint64(QDateTime(QDate(2026, 3, 10), QTime(9, 0)).toSecsSinceEpoch()) + 1500);
        t->toggleTimer(); // paused: the jump is not in the stored remaining time either
        QCOMPARE(prefs->getInt(QStringLiteral("timerRemainingSeconds")), qint64(remainingAfter));
    }

    // Today's count follows the date while the program runs: a period that
    // ends after midnight is the new day's, and the long break counts from it.
    void dayCounterStartsAgainAtMidnight_data()
    {
        QTest::addColumn<int>("storedForNewDay"); // -1: nothing stored
        QTest::addColumn<int>("countAfter");
        QTest::addColumn<int>("breakMinutes");
        // Nothing is stored for 11 March, so the new day starts at 0, the completion makes 1, and
        // a short break follows.
        QTest::newRow("new day, nothing stored") << -1 << 1 << 5;
        // Three done elsewhere: the completion is the day's fourth, so interval 4 gives the
        // 15-minute break.
        QTest::newRow("new day, three done elsewhere") << 3 << 4 << 15;
    }
    void dayCounterStartsAgainAtMidnight()
    {
        QFETCH(int, storedForNewDay);
        QFETCH(int, countAfter);
        QFETCH(int, breakMinutes);
        // Started at 23:40, the 25-minute period ends at 00:05 the next day.
        clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(23, 40)));
        prefs->setInt(QStringLiteral("todayPomodoros_2026-03-10"), 3);
        if (storedForNewDay >= 0)
            prefs->setInt(QStringLiteral("todayPomodoros_2026-03-11"), storedForNewDay);
        prefs->setInt(QStringLiteral("streak"), 9);
        auto t = make();
        t->setUserDurations(25, 5, 4, 15);
        t->toggleTimer();
        QCOMPARE(t->todayPomodoroCount(), 3);

        // A tick after midnight, before the end: the count is already the new day's.
        clock.setNow(QDateTime(QDate(2026, 3, 11), QTime(0, 1)));
        t->tick();
        QVERIFY(t->isRunning());
        QCOMPARE(t->todayPomodoroCount(), std::max(storedForNewDay, 0));

        // The end instant: the completion counts under 11 March's key and leaves 10 March's at 3.
        clock.setNow(QDateTime(QDate(2026, 3, 11), QTime(0, 5)));
        t->tick();
        QCOMPARE(t->todayPomodoroCount(), countAfter);
        QCOMPARE(t->totalSeconds(), breakMinutes * 60);
        QCOMPARE(prefs->getInt(QStringLiteral("todayPomodoros_2026-03-11")), qint64(countAfter));
        QCOMPARE(prefs->getInt(QStringLiteral("todayPomodoros_2026-03-10")), qint64(3));
        QCOMPARE(prefs->getInt(QStringLiteral("streak")), qint64(9)); // written back unchanged
    }

    // A completion with no tick in between (the machine slept across
    // midnight) moves to the new day as well.
    void completionAfterASleepAcrossMidnightIsTheNewDays()
    {
        clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(23, 50)));
        prefs->setInt(QStringLiteral("todayPomodoros_2026-03-10"), 7);
        auto t = make();
        t->setUserDurations(25, 5, 4, 15);
        t->toggleTimer();
        // A single tick at 08:00 the next day switches the day's count and counts the completion
        // in one step.
        clock.setNow(QDateTime(QDate(2026, 3, 11), QTime(8, 0)));
        t->tick();
        QCOMPARE(t->todayPomodoroCount(), 1);
        // A count of 1 is not a multiple of 4, so the short break follows.
        QCOMPARE(t->totalSeconds(), 5 * 60);
        QCOMPARE(prefs->getInt(QStringLiteral("todayPomodoros_2026-03-11")), qint64(1));
    }

    void progressEdges()
    {
        auto t = make();
        // A zero length still reports full progress.
        t->setDuration(0);
        QCOMPARE(t->progress(), 1.0);
        // remaining above length: the length, stopped and running
        prefs->setInt(QStringLiteral("timerTotalSeconds"), 60);
        prefs->setInt(QStringLiteral("timerRemainingSeconds"), 90);
        auto u = make();
        QCOMPARE(u->remainingSeconds(), 60);
        QCOMPARE(u->progress(), 1.0);
        u->toggleTimer();
        QCOMPARE(u->remainingSeconds(), 60);
        QCOMPARE(u->progress(), 1.0);
        // stored remaining below 1 s restarts at full length
        prefs->setInt(QStringLiteral("timerRemainingSeconds"), 0);
        auto v = make();
        v->toggleTimer();
        QCOMPARE(v->remainingSeconds(), 60);
    }

    void disposeStopsTickAndReleasesLockWithoutSaving()
    {
        auto t = make();
        t->toggleTimer();
        prefs->clearLog();
        QSignalSpy spy(t.get(), &Store::changed);
        // dispose() stops ticking and releases the lock while writing nothing; a later tick emits
        // no change.
        t->dispose();
        QVERIFY(!t->hasTicker());
        QVERIFY(!keepAwake().held());
        QVERIFY(prefs->writes().isEmpty());
        t->tick();
        QCOMPARE(spy.count(), 0);
    }

    void realTickerDrivesTheCountdown()
    {
        // The real clock and the provider's own ticker: several changes within 2 s show ticks
        // arrive without calling tick().
        SystemClock real;
        auto t = std::make_unique<TimerProvider>(real, *prefs, keepAwake());
        QCoreApplication::processEvents();
        QSignalSpy spy(t.get(), &Store::changed);
        t->toggleTimer();
        QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 5, 2000);
        QVERIFY(t->progress() < 1.0);
    }

    // With whole-second ticks the engine wakes just after the shown seconds
    // change, at the end instant and at any other change the screen names;
    // otherwise every frame.
    void wholeSecondTicksWakeWhenTheCountdownChanges_data()
    {
        QTest::addColumn<bool>("wholeSeconds");
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<int>("interval");
        // Something else shown changes this often; 0: nothing; -1: nothing
        // shows the seconds either.
        QTest::addColumn<int>("changeEveryMs");
        // Without whole-second ticks, the interval is the frame tick, kTickMs.
        QTest::newRow("frames") << false << qint64(300) << TimerProvider::kTickMs << 0;
        // At the start 1500.000 s are left; 1 ms later the shown count drops to 1499, so the
        // engine wakes 1 ms on.
        QTest::newRow("on a whole second") << true << qint64(0) << 1 << 0;
        // After 300 ms, 1499.700 s are left; the count drops after 700 ms, and the engine wakes at
        // 701, just past it.
        QTest::newRow("within a second") << true << qint64(300) << 701 << 0;
        // With 400 ms left, the end instant comes first: 401 ms.
        QTest::newRow("last second") << true << qint64(1499600) << 401 << 0;
        // With a 250 ms step, the next change falls at 1499.500 s left, 200 ms away and before the
        // seconds change, so 201.
        QTest::newRow("a change between the seconds") << true << qint64(300) << 201 << 250;
        // A 2000 ms step next fires at 1498 s left, 1700 ms away, so the seconds change at 701
        // comes first.
        QTest::newRow("the second before the change") << true << qint64(300) << 701 << 2000;
        // A 3000 ms step's next change is at 0, the end itself, so 401 as without it.
        QTest::newRow("a change past the end") << true << qint64(1499600) << 401 << 3000;
        // With neither the seconds nor anything else shown, only the end matters: 1499700 + 1.
        QTest::newRow("seconds unseen: the end") << true << qint64(300) << 1499701 << -1;
    }
    void wholeSecondTicksWakeWhenTheCountdownChanges()
    {
        QFETCH(bool, wholeSeconds);
        QFETCH(qint64, elapsedMs);
        QFETCH(int, interval);
        QFETCH(int, changeEveryMs);
        auto t = make();
        t->setWholeSecondTicks(wholeSeconds);
        t->setSecondsUnseen(changeEveryMs < 0);
        if (changeEveryMs > 0)
            t->setChangesBetweenSeconds([step = qint64(changeEveryMs) * 1000](qint64 left) {
                // left is in microseconds, like step; this returns the largest multiple of the
                // step below left, the next instant something else on screen changes.
                return (left - 1) / step * step;
            });
        t->toggleTimer();
        clock.advanceMs(elapsedMs);
        t->tick();
        QCOMPARE(t->tickInterval(), interval);
        // Waking then shows the next number, or completes the period.
        const int shown = t->remainingSeconds();
        clock.advanceMs(interval);
        t->tick();
        // Waking at or past the end completes the period. Otherwise the count drops by one only if
        // the wait crossed a second boundary: after 300 ms, 700 ms remain in the second, so 701
        // drops it and 201 does not.
        if (elapsedMs + interval >= 1500000)
            QVERIFY(!t->isRunning() && t->isBreak());
        else // the next number, or for another change the same one
            QCOMPARE(t->remainingSeconds(), shown - int(interval > (1500000 - elapsedMs) % 1000));
    }
};

QTEST_GUILESS_MAIN(TimerProviderTest)
#include "test_timer_provider.moc"
