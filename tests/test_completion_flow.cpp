#include "borrit_timer_app.h"
#include "platform/review_requester.h"
#include "providers/achievements_provider.h"
#include "providers/history_provider.h"
#include "providers/settings_provider.h"
#include "providers/timer_provider.h"
#include "widgets/overlay_host.h"
#include "screens/rate_dialog.h"
#include "screens/timer_screen.h"
#include "support/app_harness.h"
#include "theme/filled_button.h"
#include "l10n/app_localizations.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <limits>
#include <memory>

// What happens around the end of a period: history, achievements, the
// unlock toast and the rating prompt, with the real stores on fakes.
class CompletionFlowTest : public QObject, public AppHarness {
    Q_OBJECT

    void start()
    {
        show(QSize(1200, 800));
        QTRY_VERIFY(app->stores().isCreated<AchievementsProvider>()); // the after-first-frame step ran
        // Short overlay animations keep the test quick.
        screen->overlays()->setTimings(OverlayTimings{10, 10, 10, 10, 10, 10, 10});
    }
    TimerProvider *timer() { return app->stores().read<TimerProvider>(); }
    HistoryProvider *history() { return app->stores().read<HistoryProvider>(); }
    SettingsProvider *settings() { return app->stores().read<SettingsProvider>(); }
    int endSounds() { return fake->audio.effect ? int(fake->audio.effect->calls.count(QStringLiteral("play"))) : 0; }
    qint64 sessions() { return fake->prefs.getInt(QStringLiteral("totalCompletedSessions")).value_or(0); }

    // Runs the current period to its end and lets the later steps finish.
    void complete()
    {
        if (!timer()->isRunning())
            timer()->toggleTimer();
        fake->clock.advanceSeconds(timer()->totalSeconds());
        timer()->tick();
        QCoreApplication::processEvents();
    }
    // One focus period and its break.
    void completeCycle()
    {
        complete();
        complete();
    }
    // The user leaves and comes back: "lock", "sleep", or "both" (the
    // machine sleeps behind the locked screen and wakes to it).
    void goAway(const QString &how)
    {
        if (how != QLatin1String("sleep"))
            fake->session.lock();
        if (how != QLatin1String("lock"))
            fake->session.sleep();
    }
    void comeBack(const QString &how)
    {
        if (how != QLatin1String("lock"))
            fake->session.wake();
        if (how == QLatin1String("both"))
            QVERIFY2(toastTexts().isEmpty(), "woke to the locked screen: nobody is back yet");
        if (how != QLatin1String("sleep"))
            fake->session.unlock();
        QCoreApplication::processEvents();
    }
    RateDialog *rateDialog()
    {
        OverlayLayer *top = screen->overlays()->topOverlay();
        return top && !top->isClosing() ? qobject_cast<RateDialog *>(top->content()) : nullptr;
    }
    QStringList toastTexts()
    {
        QStringList out;
        if (QWidget *toast = screen->overlays()->currentToast())
            for (QLabel *l : toast->findChildren<QLabel *>())
                out << l->text();
        return out;
    }

private slots:
    void init() { initHarness(); }
    void cleanup() { resetHarness(); }

    void firstCompletionRecordsAndToastsFirstSteps()
    {
        start();
        complete();
        QCOMPARE(endSounds(), 1);
        QCOMPARE(history()->todayPomodoros(), 1);
        QCOMPARE(history()->todayFocusTime(), 25 * 60 * 1000);
        QCOMPARE(sessions(), 1);
        QVERIFY(timer()->isBreak());
        const QStringList texts = toastTexts();
        QVERIFY2(texts.contains(QStringLiteral("First Steps")), qPrintable(texts.join('|')));
        QVERIFY(texts.contains(QStringLiteral("Achievement Unlocked!")));
        QVERIFY(texts.contains(QStringLiteral("🌱")));
        QVERIFY(!rateDialog());
    }

    void breakEndAndSkipAndResetRecordNothing()
    {
        start();
        timer()->toggleTimer();
        fake->clock.advanceSeconds(60);
        timer()->skipSession(25, 5); // skip a focus period
        QCOMPARE(history()->todayPomodoros(), 0);
        QCOMPARE(endSounds(), 0);
        complete(); // the break ends: the end sound plays, nothing is counted
        QCOMPARE(endSounds(), 1);
        QCOMPARE(history()->todayPomodoros(), 0);
        QCOMPARE(sessions(), 0);
        timer()->toggleTimer();
        QTest::keyClick(screen, Qt::Key_R); // running focus: R does nothing
        QVERIFY(timer()->isRunning());
        timer()->toggleTimer();
        QTest::keyClick(screen, Qt::Key_R);
        QCOMPARE(history()->todayPomodoros(), 0);
        QCOMPARE(endSounds(), 1);
        QVERIFY(!screen->overlays()->currentToast());
    }

    void recordedFocusTimeIsTheLengthOfThePeriodThatEnded()
    {
        start();
        timer()->toggleTimer();
        settings()->setFocusDuration(50); // the setting changes while 25 minutes run
        timer()->setDuration(50);
        complete();
        QCOMPARE(history()->todayFocusTime(), 25 * 60 * 1000);
    }

    // A completion records in four stores; a kill between two writes of the
    // file would split the record, so all of it reaches the file in one write.
    void aCompletionIsWrittenOnceAndWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        filePrefs = std::make_unique<JsonPreferenceStore>(path);
        start();
        timer()->toggleTimer();
        filePrefs->sync();
        const int before = filePrefs->writeCount();
        complete(); // the completion and the steps it queues for later
        filePrefs->sync();
        QCOMPARE(filePrefs->writeCount() - before, 1);

        JsonPreferenceStore written(path);
        QVERIFY(written.getString(QStringLiteral("focusHistory"))
                    ->contains(R"("focusTimeMs":1500000,"pomodoros":1,"categories":["Study"])"));
        QCOMPARE(written.getInt(QStringLiteral("currentStreak")), qint64(1));
        QCOMPARE(written.getInt(QStringLiteral("totalPomodoros")), qint64(1));
        QCOMPARE(written.getString(QStringLiteral("unlockedAchievements")), QStringLiteral(R"(["first_focus"])"));
        QCOMPARE(written.getInt(QStringLiteral("pomodorosCompleted")), qint64(1));
        QCOMPARE(written.getInt(QStringLiteral("todayPomodoros_2026-03-10")), qint64(1));
        QCOMPARE(written.getInt(QStringLiteral("totalCompletedSessions")), qint64(1));
        QCOMPARE(written.getBool(QStringLiteral("timerIsBreak")), true);
        QVERIFY(!written.contains(QStringLiteral("timerEndTime")));
    }

    // Values from a damaged file never reach the record: a focus length below
    // a minute counts as one, a counter at its largest stays there.
    void storedValuesOutOfRangeNeverRecordNonsense()
    {
        fake->prefs.setInt(QStringLiteral("Study_focusDuration"), -5);
        fake->prefs.setInt(QStringLiteral("totalCompletedSessions"), std::numeric_limits<qint64>::max());
        start();
        completeCycle(); // the engine's first period is its own stored one
        QCOMPARE(timer()->totalSeconds(), 60);
        complete();
        QCOMPARE(history()->todayFocusTime(), (25 + 1) * 60 * 1000);
        QCOMPARE(history()->todayPomodoros(), 2);
        QCOMPARE(sessions(), std::numeric_limits<qint64>::max());
    }

    void twoUnlocksAtOnceGiveOneToast()
    {
        start();
        settings()->setDailyGoal(1); // the first period unlocks First Steps and the daily goal
        complete();
        auto *tracker = app->stores().read<AchievementsProvider>();
        QCOMPARE(tracker->unlockedAchievements().size(), 2);
        QVERIFY(toastTexts().contains(QStringLiteral("First Steps")));
        QCOMPARE(screen->overlays()->pendingToastCount(), 0);
    }

    void ratingPromptFromTheFifth_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QList<int>>("shownAt"); // completions 5 to 12
        QTest::addColumn<bool>("storePage");
        QTest::newRow("later") << "later" << QList<int>{5, 10} << true;
        QTest::newRow("no thanks") << "never" << QList<int>{5} << true;
        QTest::newRow("rate now") << "now" << QList<int>{5} << true;
        QTest::newRow("dismissed") << "dismiss" << QList<int>{5, 6, 7, 8, 9, 10, 11, 12} << true;
        // With no store page and no in-app review a rating has nowhere to go.
        QTest::newRow("nowhere to rate") << "now" << QList<int>{} << false;
    }
    void ratingPromptFromTheFifth()
    {
        QFETCH(QString, answer);
        QFETCH(QList<int>, shownAt);
        QFETCH(bool, storePage);
        fake->review.storePage = storePage;
        start();
        QList<int> shown;
        for (int n = 1; n <= 12; ++n) {
            completeCycle();
            QTRY_VERIFY(!screen->overlays()->topOverlay() || rateDialog());
            RateDialog *dialog = rateDialog();
            if (!dialog)
                continue;
            shown << n;
            if (answer == QLatin1String("later"))
                dialog->laterButton()->click();
            else if (answer == QLatin1String("never"))
                dialog->neverButton()->click();
            else if (answer == QLatin1String("now"))
                dialog->rateNowButton()->click();
            else
                QTest::keyClick(screen->overlays()->topOverlay(), Qt::Key_Escape);
            QTRY_COMPARE(screen->overlays()->overlayCount(), 0);
        }
        QCOMPARE(shown, shownAt);
        const bool rated = !shown.isEmpty() && (answer == QLatin1String("never") || answer == QLatin1String("now"));
        QCOMPARE(fake->prefs.getBool(QStringLiteral("hasRated")), rated ? std::optional<bool>(true) : std::nullopt);
        QCOMPARE(fake->review.calls, rated && answer == QLatin1String("now")
                                         ? QStringList{QStringLiteral("openStoreListing")}
                                         : QStringList());
    }

    // Only an absolute address is a page the desktop can open.
    void storePageTakesRatingsOnlyWhenItIsAnAddress_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("takes");
        QTest::newRow("none") << "" << false;
        QTest::newRow("https page") << "https://apps.example.org/borrittimer" << true;
        QTest::newRow("software centre link") << "appstream://io.github.borrittimer.BorritTimer" << true;
        QTest::newRow("a bare word") << "borrittimer" << false;
        QTest::newRow("a path") << "/usr/share/borrittimer" << false;
    }
    void storePageTakesRatingsOnlyWhenItIsAnAddress()
    {
        QFETCH(QString, page);
        QFETCH(bool, takes);
        QCOMPARE(QtReviewRequester(QUrl(page)).canTakeRating(), takes);
    }

    // Sleep and the locked screen by the user's choice: only a focus period
    // under "Pause focus" stops, with the time it had left; it stays stopped
    // after the return, a toast says why, and Space resumes it. A break
    // always counts on, and so does focus under "Keep counting".
    void awayPolicy_data()
    {
        QTest::addColumn<bool>("pauseFocus");
        QTest::addColumn<bool>("onBreak");
        QTest::addColumn<QString>("away");
        QTest::addColumn<bool>("pauses");
        for (const char *away : {"lock", "sleep", "both"}) {
            QTest::addRow("keep counting, focus, %s", away) << false << false << away << false;
            QTest::addRow("pause focus, focus, %s", away) << true << false << away << true;
            QTest::addRow("pause focus, break, %s", away) << true << true << away << false;
        }
    }
    void awayPolicy()
    {
        QFETCH(bool, pauseFocus);
        QFETCH(bool, onBreak);
        QFETCH(QString, away);
        QFETCH(bool, pauses);
        start();
        settings()->setAwayPolicy(pauseFocus ? AwayPolicy::PauseFocus : AwayPolicy::KeepCounting);
        if (onBreak)
            timer()->skipSession(25, 5);
        timer()->toggleTimer();
        fake->clock.advanceSeconds(61);
        timer()->tick();
        const int left = timer()->totalSeconds() - 61;

        goAway(away);
        QCOMPARE(timer()->isRunning(), !pauses);
        fake->clock.advanceSeconds(120); // shorter than what is left of a break
        comeBack(away);
        QCOMPARE(timer()->isRunning(), !pauses);
        QCOMPARE(timer()->isBreak(), onBreak);
        QCOMPARE(timer()->remainingSeconds(), pauses ? left : left - 120);
        const QStringList texts = toastTexts();
        QCOMPARE(texts.contains(QStringLiteral("Focus paused while you were away")), pauses);
        if (pauses) {
            QVERIFY(texts.contains(QStringLiteral("Press Space to resume")));
            QTest::keyClick(screen, Qt::Key_Space);
            QVERIFY(timer()->isRunning());
            QCOMPARE(timer()->remainingSeconds(), left);
        }
        QCOMPARE(history()->todayPomodoros(), 0);
        QVERIFY(fake->notifier.posted.isEmpty());
    }

    // Under "Keep counting" a focus period whose end passed while away ends
    // once, recorded with its own length, never the time away. The window
    // stayed active behind the lock screen or through sleep, but nobody saw
    // it end, so the desktop is told. The tick may come before or after the
    // news of the return.
    void focusEndedWhileAwayCountsOnceAndIsNotified_data()
    {
        QTest::addColumn<QString>("away");
        QTest::addColumn<bool>("tickFirst");
        for (const char *away : {"lock", "sleep"}) {
            QTest::addRow("%s, tick first", away) << away << true;
            QTest::addRow("%s, return first", away) << away << false;
        }
    }
    void focusEndedWhileAwayCountsOnceAndIsNotified()
    {
        QFETCH(QString, away);
        QFETCH(bool, tickFirst);
        start();
        QVERIFY(fake->windowManager.active);
        timer()->toggleTimer();
        goAway(away);
        fake->clock.advanceSeconds(3 * 3600);
        if (tickFirst)
            timer()->tick();
        comeBack(away);
        timer()->tick();
        QCoreApplication::processEvents();
        QCOMPARE(history()->todayPomodoros(), 1);
        QCOMPARE(history()->todayFocusTime(), 25 * 60 * 1000);
        QCOMPARE(timer()->todayPomodoroCount(), 1);
        QCOMPARE(endSounds(), 1);
        QVERIFY(timer()->isBreak());
        QVERIFY(!timer()->isRunning());
        QCOMPARE(fake->notifier.posted.size(), 1);
        QVERIFY2(fake->notifier.posted.first().startsWith(S::of(screen).notifyFocusComplete() + u'|'),
                 qPrintable(fake->notifier.posted.first()));

        // Seen on an active window, the next end is not announced.
        complete();
        QCOMPARE(fake->notifier.posted.size(), 1);
    }

    // Sleep is held back while a period runs and let go once its state is
    // on the disk; after waking it is held again only if a period still runs.
    void sleepWaitsForTheWrittenState()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences.json"));
        filePrefs = std::make_unique<JsonPreferenceStore>(path);
        start();
        FakeSessionWatcher &session = fake->session;
        timer()->toggleTimer();
        QCOMPARE(session.delayCalls, QStringList{QStringLiteral("hold")});
        session.wake(); // a stray wake changes nothing
        session.sleep();
        QTRY_VERIFY(!session.delayHeld);
        session.wake();
        QCOMPARE(session.delayCalls, (QStringList{"hold", "release", "hold"}));

        settings()->setAwayPolicy(AwayPolicy::PauseFocus);
        fake->clock.advanceSeconds(100);
        session.sleep();
        QVERIFY(!timer()->isRunning());
        QVERIFY(session.delayHeld); // the pause is not on the disk yet
        QTRY_VERIFY(!session.delayHeld);
        QCOMPARE(JsonPreferenceStore(path, JsonPreferenceStore::Access::ReadOnly)
                     .getInt(QStringLiteral("timerRemainingSeconds")),
                 qint64(25 * 60 - 100));
        session.wake();
        QCOMPARE(session.delayCalls, (QStringList{"hold", "release", "hold", "release"}));
    }

    void rateNowUsesTheInAppReviewWhereThereIsOne()
    {
        fake->review.available = true;
        fake->prefs.setInt(QStringLiteral("totalCompletedSessions"), 4);
        start();
        complete();
        QTRY_VERIFY(rateDialog());
        rateDialog()->rateNowButton()->click();
        QTRY_COMPARE(fake->review.calls, QStringList{QStringLiteral("requestReview")});
    }
};

QTEST_MAIN(CompletionFlowTest)
#include "test_completion_flow.moc"
