/*
 * Builds a BorritTimerApp on a fresh FakePlatform inside a plain QWidget frame for each test, and
 * checks what the app does to that frame. It checks that the stored category's theme is applied at
 * start, that a later theme change fades over 200 ms or jumps when motion is reduced, and that the
 * language chosen sets the layout direction and every text. It also checks that quitting saves a
 * running period as paused, and that the Animations setting is combined with the desktop's motion
 * answer. Each test first writes what it needs into the fake's prefs or motion answer and then
 * calls start, because the app reads them as it is built.
 */
#include "borrit_timer_app.h"
#include "l10n/app_localizations.h"
#include "platform/http_client.h"
#include "providers/settings_provider.h"
#include "providers/timer_provider.h"
#include "support/fake_platform.h"
#include "screens/timer_screen.h"
#include "screens/timer_screen_controls.h"
#include "theme/filled_button.h"
#include "widgets/reduced_motion.h"

#include <QJsonDocument>
#include <QLabel>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QVariantAnimation>
#include <memory>

// The frame built on fakes. The system's preferred languages are Arabic then
// German (see test_borrit_timer_app.cmake), so "auto" must give Arabic.
class BorritTimerAppTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePlatform> fake;
    // Set from the fake by start. Every test calls start before it touches the app.
    Platform platform;
    // The widget the app is built into. The app gets a raw pointer to it, so cleanup resets the
    // app before this.
    std::unique_ptr<QWidget> frame;
    std::unique_ptr<BorritTimerApp> app;

    // Builds in a fixed order: platform, then frame, then an app on both. It may run twice in one
    // test after app and frame are reset, which is how the quit test restarts the app on the same
    // fake prefs and clock.
    void start()
    {
        platform = fake->platform();
        frame = std::make_unique<QWidget>();
        app = std::make_unique<BorritTimerApp>(platform, frame.get());
        QCoreApplication::processEvents(); // the stores' queued loads
    }
    // The settings store, read through the app's store registry, so tests change settings the same
    // way the UI does.
    SettingsProvider *settings() { return app->stores().read<SettingsProvider>(); }
    QColor window() const { return frame->palette().color(QPalette::Window); }
    static const AppColors &colors(AppThemeType t) { return AppTheme::getColors(t); }

private slots:
    // A new fake for each test, so prefs, the clock and the motion answer set in one test never
    // reach the next.
    void init() { fake = std::make_unique<FakePlatform>(); }
    void cleanup()
    {
        // The app goes first, while the frame it was given still exists.
        app.reset();
        frame.reset();
    }

    // Stores "Coding" as the current category before start. The test expects Coding to map to the
    // arctic theme and expects the frame to show it at once.
    void frameReadsTheSettingsFirstAndTakesTheirTheme()
    {
        fake->prefs.setString("currentCategory", "Coding");
        start();
        QVERIFY(app->stores().isCreated<SettingsProvider>());
        QCOMPARE(frame->windowTitle(), QStringLiteral("BorritTimer"));
        // The stored theme replaces the built-in one at start without a fade.
        QCOMPARE(app->themeAnimation()->state(), QAbstractAnimation::Stopped);
        // The frame's Window and Highlight roles carry the theme's background and accent.
        // autoFillBackground makes the Window colour actually paint.
        QCOMPARE(window(), colors(AppThemeType::arctic).background);
        QCOMPARE(frame->palette().color(QPalette::Highlight), colors(AppThemeType::arctic).accent);
        QVERIFY(frame->autoFillBackground());
    }

    // The default category Study shows blackWhite, and switching to Work starts a 200 ms fade
    // towards ocean. The fade is then driven by hand, so the colours are checked at fixed points
    // instead of at real time.
    void themeChangeFadesOver200msToTheNewPalette()
    {
        start();
        auto *button = new FilledButton(QStringLiteral("START"), app->home());
        button->setGeometry(QRect(QPoint(300, 300), button->sizeHint())); // away from the pointer
        frame->resize(800, 600);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        QCOMPARE(window(), colors(AppThemeType::blackWhite).background);
        settings()->setCategory(QStringLiteral("Work"));
        QVariantAnimation *fade = app->themeAnimation();
        QCOMPARE(fade->state(), QAbstractAnimation::Running);
        QCOMPARE(fade->duration(), 200);
        PillChip *chip = frame->findChild<TimerScreen *>()->categoryChip();

        // 100 of 200 ms is half way, so each colour must be the 0.5 mix of the blackWhite and
        // ocean values.
        fade->setCurrentTime(100);
        const QColor half = lerpColor(colors(AppThemeType::blackWhite).background, colors(AppThemeType::ocean).background, 0.5);
        QCOMPARE(window(), half);
        // Makes sure the half-way check means something: if the two themes shared a colour, the
        // mix would equal one end.
        QVERIFY(half != colors(AppThemeType::blackWhite).background && half != colors(AppThemeType::ocean).background);
        // the screen's own colours fade along with the frame
        QCOMPARE(chip->segments().first().color,
                 lerpColor(colors(AppThemeType::blackWhite).accent, colors(AppThemeType::ocean).accent, 0.5));

        // Lets the fade run out in real time before the end state is checked.
        QTRY_COMPARE(fade->state(), QAbstractAnimation::Stopped);
        const AppThemeData ocean = AppTheme::getTheme(AppThemeType::ocean);
        QCOMPARE(app->shownTheme(), ocean);
        QCOMPARE(window(), ocean.colors.background);
        QCOMPARE(frame->palette().color(QPalette::Highlight), ocean.colors.accent);
        QCOMPARE(frame->palette().color(QPalette::BrightText), ocean.filledButtonForeground);
        // Children inherit the frame's palette: buttons are recoloured too.
        QCOMPARE(app->home()->palette().color(QPalette::Window), ocean.colors.background);
        const QImage img = button->grab().toImage();
        // Samples at half the horizontal padding, mid-height. That point is inside the button's
        // fill but clear of its text, so it should be the accent.
        QCOMPARE(img.pixelColor(AppTheme::kFilledButtonPaddingH / 2, img.height() / 2), ocean.colors.accent);
        QCOMPARE(chip->segments().first().color, ocean.colors.accent);
    }

    // Study to Work starts a fade to ocean. At 100 ms a switch to Exercise starts a new fade, and
    // it must start from the colours on screen at that moment. At 200 ms it ends on neon.
    void changeDuringAFadeContinuesFromTheShownColours()
    {
        start();
        settings()->setCategory(QStringLiteral("Work"));
        app->themeAnimation()->setCurrentTime(100);
        const QColor shown = window();
        settings()->setCategory(QStringLiteral("Exercise"));
        QCOMPARE(app->themeAnimation()->state(), QAbstractAnimation::Running);
        QCOMPARE(window(), shown); // no jump back or ahead
        app->themeAnimation()->setCurrentTime(200);
        QCOMPARE(app->shownTheme(), AppTheme::getTheme(AppThemeType::neon));
    }

    // A category added without a theme gets blackWhite, the same as Study. Switching to it, or
    // changing only the locale, gives the same theme, so nothing fades.
    void notificationWithTheSameThemeDoesNotFade()
    {
        start();
        settings()->addCategory(QStringLiteral("Mine")); // default theme: blackWhite, as Study
        settings()->setCategory(QStringLiteral("Mine"));
        settings()->setLocale(QStringLiteral("de"));
        QCOMPARE(app->themeAnimation()->state(), QAbstractAnimation::Stopped);
        QCOMPARE(window(), colors(AppThemeType::blackWhite).background);
        // The current category's own theme change fades like a category switch.
        settings()->setTheme(AppThemeType::cherry);
        QCOMPARE(app->themeAnimation()->state(), QAbstractAnimation::Running);
        QTRY_COMPARE(window(), colors(AppThemeType::cherry).background);
    }

    // Each row gives the stored locale, the code the app should report, and whether the layout
    // runs right to left. Both "auto" and nothing stored fall back to the system's first language,
    // Arabic.
    void languageSetsTheLayoutDirection_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("ar") << "ar" << "ar" << true;
        QTest::newRow("de") << "de" << "de" << false;
        QTest::newRow("ja") << "ja" << "ja" << false;
        QTest::newRow("auto: the system's first language") << "auto" << "ar" << true;
        QTest::newRow("nothing stored") << "" << "ar" << true;
    }
    void languageSetsTheLayoutDirection()
    {
        QFETCH(QString, stored);
        QFETCH(QString, code);
        QFETCH(bool, rightToLeft);
        // An empty row writes no locale key at all, which is different from storing "auto".
        if (!stored.isEmpty())
            fake->prefs.setString("locale", stored);
        start();
        QCOMPARE(app->languageCode(), code);
        const Qt::LayoutDirection dir = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
        QCOMPARE(frame->layoutDirection(), dir);
        // The home widget must follow the frame's direction too, not only the frame.
        QCOMPARE(app->home()->layoutDirection(), dir);
    }

    // Starts in English and watches languageChanged. Switching to Arabic emits once and flips the
    // direction at once. Clearing the locale resolves to the system's Arabic, which is already
    // shown, so no signal. A category switch also emits nothing. German emits the second signal.
    void languageChangeTakesEffectAtOnceAndIsAnnounced()
    {
        fake->prefs.setString("locale", "en");
        start();
        QSignalSpy spy(app.get(), &BorritTimerApp::languageChanged);
        QCOMPARE(frame->layoutDirection(), Qt::LeftToRight);

        settings()->setLocale(QStringLiteral("ar"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(app->languageCode(), QStringLiteral("ar"));
        QCOMPARE(frame->layoutDirection(), Qt::RightToLeft);

        settings()->setLocale(std::nullopt); // the system's Arabic: no change to announce
        settings()->setCategory(QStringLiteral("Work"));
        QCOMPARE(spy.count(), 1);

        settings()->setLocale(QStringLiteral("de"));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(frame->layoutDirection(), Qt::LeftToRight);
    }

    void languageChangeRerendersEveryTextWithoutRestart()
    {
        fake->prefs.setString("locale", "en");
        start();
        // Scans every QLabel under the frame for an exact text match.
        auto hasText = [&](const QString &text) {
            for (QLabel *l : frame->findChildren<QLabel *>())
                if (l->text() == text)
                    return true;
            return false;
        };
        QVERIFY(hasText(lookupS("en").keyboardHints()));
        // Switches the locale with no restart. The old English keyboard hints must be gone from
        // every label, not just joined by the Japanese ones.
        settings()->setLocale(QStringLiteral("ja"));
        QCOMPARE(S::of(app->home()).localeName(), QStringLiteral("ja"));
        QVERIFY(hasText(lookupS("ja").keyboardHints()));
        QVERIFY(!hasText(lookupS("en").keyboardHints()));
    }

    // Qt's standard controls speak the interface language, but Qt's error
    // texts, which end up in log lines, stay in English.
    void logTextsStayEnglishWhileStandardControlsFollowTheLanguage()
    {
        start(); // the system's Arabic
        QCOMPARE(app->languageCode(), QStringLiteral("ar"));
        // With Arabic active, Qt's own translation for the standard Cancel text is loaded, so it
        // no longer reads "Cancel".
        QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != QLatin1String("Cancel"));

        // A refused connection, as the time sync reports it.
        QTcpServer probe;
        // Takes a free local port and closes it at once, so nothing listens there and the
        // connection attempt is refused.
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        QtHttpClient http;
        std::optional<HttpResponse> reply;
        http.get(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)), std::chrono::seconds(5), 1024, nullptr,
                 [&](const HttpResponse &r) { reply = r; });
        // The reply arrives through the callback, so the check waits until it has been set.
        QTRY_VERIFY(reply);
        QCOMPARE(reply->error, QStringLiteral("Connection refused"));
        QJsonParseError json{};
        QJsonDocument::fromJson("{", &json);
        // A JSON document cut off after "{" makes Qt's parser report an error; its text must stay
        // in English under the Arabic interface.
        QCOMPARE(json.errorString(), QStringLiteral("unterminated object"));
    }

    // Quitting pauses a running period: it is stored with the time it had
    // left (the fraction of a second dropped) and comes back paused there.
    void quitKeepsARunningPeriodWhereItWas_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("isBreak");
        QTest::addColumn<int>("remaining");
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("ranMs");
        QTest::addColumn<int>("expected");
        // Worked rows: 1500 s running for 75 s gives 1425. A break resumed at 200 s running for
        // 10.5 s has 189.5 left and is stored as 189. A paused focus period keeps its 1000
        // whatever the clock does.
        QTest::newRow("focus, running 75 s") << 1500 << false << 1500 << true << 75000 << 1425;
        QTest::newRow("resumed break, running 10.5 s") << 300 << true << 200 << true << 10500 << 189;
        QTest::newRow("paused focus stays as it was") << 1500 << false << 1000 << false << 75000 << 1000;
    }
    void quitKeepsARunningPeriodWhereItWas()
    {
        QFETCH(int, total);
        QFETCH(bool, isBreak);
        QFETCH(int, remaining);
        QFETCH(bool, running);
        QFETCH(int, ranMs);
        QFETCH(int, expected);
        // Stores a period for the timer to load at start. It starts stopped, so only the rows
        // marked running toggle it.
        fake->prefs.setInt("timerTotalSeconds", total);
        fake->prefs.setBool("timerIsBreak", isBreak);
        fake->prefs.setInt("timerRemainingSeconds", remaining);
        start();
        TimerProvider *timer = app->stores().read<TimerProvider>();
        QCOMPARE(timer->remainingSeconds(), remaining);
        if (running)
            timer->toggleTimer();
        // Moves the fake clock, and so the running period, on by the row's milliseconds.
        fake->clock.advanceMs(ranMs);
        // Empties the prefs log, so only the writes made at quit are looked at.
        fake->prefs.clearLog();

        // Destroying the app is the quit.
        app.reset();
        const QStringList atQuit = fake->prefs.log;
        // Only a running period is saved, and the save is handed on to be
        // written (the file store writes what is pending at its teardown).
        const qsizetype saved = atQuit.lastIndexOf(QStringLiteral("set:timerRemainingSeconds"));
        // The remaining time is written at quit only for a running period. When it is written, a
        // flush must come after that write.
        QCOMPARE(saved >= 0, running);
        if (running)
            QVERIFY(atQuit.indexOf(QStringLiteral("flush"), saved) > saved);
        QCOMPARE(fake->prefs.getInt("timerRemainingSeconds"), expected);
        QCOMPARE(fake->prefs.getInt("timerTotalSeconds"), total);
        QCOMPARE(fake->prefs.getBool("timerIsBreak"), isBreak);
        // The saved period is stored as paused, with no end time.
        QVERIFY(!fake->prefs.contains("timerEndTime"));

        // An hour passes on the fake clock before the restart. The restored period must still be
        // paused with the saved seconds, so the hour never counts against it.
        frame.reset();
        fake->clock.advanceSeconds(3600);
        start();
        timer = app->stores().read<TimerProvider>();
        QVERIFY(!timer->isRunning());
        QCOMPARE(timer->isBreak(), isBreak);
        QCOMPARE(timer->remainingSeconds(), expected);
    }

    // The stored Animations setting against the desktop's answer, at start
    // and after the desktop changes its mind: On and Off hold, System
    // follows, and no answer at all animates.
    void motionIsReducedAsTheSettingAndTheDesktopSay_data()
    {
        using A = MotionPreference::Answer;
        QTest::addColumn<A>("desktop");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("reduced");
        QTest::addColumn<A>("desktopLater");
        QTest::addColumn<bool>("reducedLater");
        // "on" keeps animations whatever the desktop says, "off" always reduces them, and "system"
        // copies the desktop. An Unknown answer does not reduce. The unreadable "sometimes" acts
        // like "system": reduced under Reduce, not under Unknown.
        QTest::newRow("reduce, system") << A::Reduce << "system" << true << A::Full << false;
        QTest::newRow("reduce, on") << A::Reduce << "on" << false << A::Full << false;
        QTest::newRow("reduce, off") << A::Reduce << "off" << true << A::Full << true;
        QTest::newRow("full, system") << A::Full << "system" << false << A::Reduce << true;
        QTest::newRow("full, on") << A::Full << "on" << false << A::Reduce << false;
        QTest::newRow("full, off") << A::Full << "off" << true << A::Reduce << true;
        QTest::newRow("unknown, system") << A::Unknown << "system" << false << A::Reduce << true;
        QTest::newRow("unknown, on") << A::Unknown << "on" << false << A::Reduce << false;
        QTest::newRow("unknown, off") << A::Unknown << "off" << true << A::Full << true;
        QTest::newRow("unknown, nothing stored") << A::Unknown << "" << false << A::Reduce << true;
        QTest::newRow("reduce, unreadable value") << A::Reduce << "sometimes" << true << A::Unknown << false;
    }
    void motionIsReducedAsTheSettingAndTheDesktopSay()
    {
        QFETCH(MotionPreference::Answer, desktop);
        QFETCH(QString, stored);
        QFETCH(bool, reduced);
        QFETCH(MotionPreference::Answer, desktopLater);
        QFETCH(bool, reducedLater);
        // The desktop's answer must be in place before start, because the app reads it while being
        // built.
        fake->motion.set(desktop);
        if (!stored.isEmpty())
            fake->prefs.setString(QStringLiteral("animations"), stored);
        start();
        QCOMPARE(ReducedMotion::isOn(), reduced);
        // The desktop changes its answer while the app runs, and the flag must follow with no
        // restart.
        fake->motion.set(desktopLater);
        QCOMPARE(ReducedMotion::isOn(), reducedLater);
        // The flag is the app's: gone with it.
        app.reset();
        QVERIFY(!ReducedMotion::isOn());
    }

    // With motion reduced a new theme shows at once, without its fade.
    void withMotionReducedTheThemeChangesAtOnce()
    {
        // With the desktop asking for reduced motion and no stored setting, switching to Work must
        // swap in ocean with no fade running.
        fake->motion.set(MotionPreference::Answer::Reduce);
        start();
        QCOMPARE(window(), colors(AppThemeType::blackWhite).background);
        settings()->setCategory(QStringLiteral("Work"));
        QCOMPARE(app->themeAnimation()->state(), QAbstractAnimation::Stopped);
        QCOMPARE(window(), colors(AppThemeType::ocean).background);
        QCOMPARE(app->shownTheme(), AppTheme::getTheme(AppThemeType::ocean));
    }
};

QTEST_MAIN(BorritTimerAppTest)
#include "test_borrit_timer_app.moc"
