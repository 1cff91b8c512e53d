#include "l10n/app_localizations.h"
#include "providers/achievements_provider.h"
#include "providers/settings_provider.h"
#include "screens/language_picker.h"
#include "support/app_harness.h"
#include "theme/filled_button.h"
#include "widgets/overlay_host.h"

#include <QHash>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

// What the pickers must do on the system this process runs on. Qt reads the
// system's preferred languages (LANGUAGE) once per process, so the .cmake
// runs the cases that depend on them once per system language.
struct SystemCase {
    QString preselected; // by the first-launch picker
    int offset;          // its list's first visible row
    QString behind;      // the interface language until the first choice
    QString marked;      // the settings dialog's row with "auto" stored
};
SystemCase systemCase()
{
    static const QHash<QString, SystemCase> cases{
        {QString(), {"en", 120, "ar", ""}}, // plain C
        {"de_DE", {"de", 60, "de", "de"}},
        {"sv_SE", {"en", 120, "ar", ""}},
        {"fr_CA:de", {"fr", 240, "fr", "fr"}},
    };
    return cases.value(QString::fromLocal8Bit(qgetenv("LANGUAGE")), {"?", -1, "?", "?"});
}

// The first-launch question and the settings' language dialog over the real
// screen.
class LanguagePickerTest : public QObject, public AppHarness {
    Q_OBJECT

    SettingsProvider *settings() { return store<SettingsProvider>(); }
    OverlayHost *host() { return screen->overlays(); }

    void start()
    {
        show({1440, 900});
        screen->overlays()->setTimings(OverlayTimings{0, 0, 0, 0, 0, 0, 0});
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        // The first frame has run its step (the tracker is read there).
        QTRY_VERIFY(app->stores().isCreated<AchievementsProvider>());
    }
    void startFresh() // as on a new machine
    {
        fake->prefs.remove(QStringLiteral("isFirstLaunch"));
        start();
    }
    template <typename T> T *top()
    {
        OverlayLayer *layer = host()->topOverlay();
        return layer && !layer->isClosing() ? qobject_cast<T *>(layer->content()) : nullptr;
    }
    static void key(int k, bool autoRepeat = false)
    {
        QWidget *w = QApplication::focusWidget();
        QVERIFY(w);
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(w, &press);
    }
    QString shownLanguage() const { return S::of(screen).localeName(); }

private slots:
    void initTestCase() { QVERIFY(systemCase().offset >= 0); } // a system the table knows
    void init() { initHarness(); }
    void cleanup() { resetHarness(); }

    void languageTables_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("english");
        QTest::newRow("ar") << "ar" << QStringLiteral("🇸🇦") << QStringLiteral("العربية") << "Arabic";
        QTest::newRow("en") << "en" << QStringLiteral("🇺🇸") << "English" << "English";
        QTest::newRow("pt") << "pt" << QStringLiteral("🇧🇷") << QStringLiteral("Português") << "Portuguese";
        QTest::newRow("zh") << "zh" << QStringLiteral("🇨🇳") << QStringLiteral("中文") << "Chinese";
        QTest::newRow("outside") << "sv" << QStringLiteral("🏳️") << "sv" << "sv";
    }
    void languageTables()
    {
        QFETCH(QString, code);
        QFETCH(QString, flag);
        QFETCH(QString, name);
        QFETCH(QString, english);
        QCOMPARE(TimerScreen::getLanguageFlag(code), flag);
        QCOMPARE(TimerScreen::getLanguageNativeName(code), name);
        QCOMPARE(TimerScreen::getLanguageEnglishName(code), english);
    }

    void firstStartOnThisSystem()
    {
        const SystemCase expected = systemCase();
        startFresh();
        auto *picker = top<FirstLaunchLanguagePicker>();
        QVERIFY(picker);
        QCOMPARE(picker->selectedCode(), expected.preselected);
        QCOMPARE(picker->list()->offset(), expected.offset);
        auto *firstVisible = qobject_cast<FirstLaunchRow *>(picker->list()->viewport()->childAt(10, 10));
        QVERIFY(firstVisible);
        QCOMPARE(firstVisible->code(), expected.preselected);
        QCOMPARE(shownLanguage(), expected.behind);
        QCOMPARE(QApplication::focusWidget(), picker);

        key(Qt::Key_Return); // confirms what is preselected
        QCOMPARE(fake->prefs.getString(QStringLiteral("locale")), std::optional<QString>(expected.preselected));
        QCOMPARE(fake->prefs.getBool(QStringLiteral("isFirstLaunch")), std::optional<bool>(false));
        QCOMPARE(host()->overlayCount(), 0);
        QCOMPARE(shownLanguage(), expected.preselected);
        QCOMPARE(QApplication::focusWidget(), screen);
    }

    // On a system whose language the interface lacks (plain C here).
    void theQuestionWaitsForAnAnswer()
    {
        fake->prefs.setString(QStringLiteral("currentCategory"), QStringLiteral("Work")); // ocean
        startFresh();
        auto *picker = top<FirstLaunchLanguagePicker>();
        QVERIFY(picker);
        OverlayLayer *layer = host()->topOverlay();
        QCOMPARE(layer->panel()->width(), 320);
        QVERIFY(layer->panel()->height() <= 500);
        // The screen behind is dimmed with black at 87 %.
        QTRY_VERIFY(!layer->panel()->graphicsEffect()); // fully in
        const QColor bg = AppTheme::getColors(AppThemeType::ocean).background;
        const QColor dimmed = frame->grab().toImage().pixelColor(3, 3);
        const double keep = 1.0 - 0xDD / 255.0;
        QVERIFY(std::abs(dimmed.red() - bg.red() * keep) <= 1 && std::abs(dimmed.green() - bg.green() * keep) <= 1
                && std::abs(dimmed.blue() - bg.blue() * keep) <= 1);

        key(Qt::Key_Escape);
        QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(top<FirstLaunchLanguagePicker>(), picker);

        key(Qt::Key_Down);
        QCOMPARE(picker->selectedCode(), QStringLiteral("es"));
        key(Qt::Key_Down, true); // held: acts once
        QCOMPARE(picker->selectedCode(), QStringLiteral("es"));
        for (int i = 0; i < 4; ++i)
            key(Qt::Key_Up);
        QCOMPARE(picker->selectedCode(), QStringLiteral("ar"));
        QTest::mouseClick(picker->rows().at(7), Qt::LeftButton); // Japanese
        QCOMPARE(picker->selectedCode(), QStringLiteral("ja"));
        QVERIFY(picker->rows().at(7)->isSelected() && !picker->rows().at(0)->isSelected());
        // Selecting is not choosing yet.
        QCOMPARE(shownLanguage(), QStringLiteral("ar"));
        QVERIFY(!fake->prefs.contains(QStringLiteral("locale")));

        QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
        QCOMPARE(settings()->locale(), std::optional<QString>(QStringLiteral("ja")));
        QVERIFY(!settings()->isFirstLaunch());
        QCOMPARE(shownLanguage(), QStringLiteral("ja"));
        QCOMPARE(screen->layoutDirection(), Qt::LeftToRight);
    }

    void theCheckWaitsForTheStoreAndStopsWithTheScreen()
    {
        fake->prefs.remove(QStringLiteral("isFirstLaunch"));
        platform = fake->platform();
        frame = std::make_unique<QWidget>();
        app = std::make_unique<BorritTimerApp>(platform, frame.get()); // the load is still queued
        screen = frame->findChild<TimerScreen *>();
        QVERIFY(!settings()->isLoaded());
        screen->checkFirstLaunch();
        QCOMPARE(host()->overlayCount(), 0);
        QTRY_VERIFY(top<FirstLaunchLanguagePicker>());
        resetHarness();

        initHarness();
        fake->prefs.remove(QStringLiteral("isFirstLaunch"));
        platform = fake->platform();
        frame = std::make_unique<QWidget>();
        app = std::make_unique<BorritTimerApp>(platform, frame.get());
        frame->findChild<TimerScreen *>()->checkFirstLaunch();
        resetHarness(); // the screen goes while the check waits
        QTest::qWait(250);
        for (QWidget *w : QApplication::allWidgets())
            QVERIFY(!qobject_cast<FirstLaunchLanguagePicker *>(w));
    }

    // The stored setting and the row marked (none: empty).
    void settingsDialogMarksTheLanguageInForce_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("marked");
        QTest::newRow("auto: the system's language") << "auto" << systemCase().marked;
        QTest::newRow("French chosen") << "fr" << "fr";
    }
    void settingsDialogMarksTheLanguageInForce()
    {
        QFETCH(QString, stored);
        QFETCH(QString, marked);
        fake->prefs.setString(QStringLiteral("locale"), stored);
        start();
        screen->showLanguagePickerDialog(AppTheme::getColors(settings()->currentTheme()));
        auto *dialog = top<LanguageDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->rows().size(), 15);
        QCOMPARE(dialog->currentRow() ? dialog->currentRow()->code() : QString(), marked);
        // A tap outside closes it without a change.
        const int saves = fake->prefs.flushes;
        QTest::mouseClick(host()->topOverlay(), Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(!top<LanguageDialog>());
        QCOMPARE(fake->prefs.flushes, saves);
        QCOMPARE(QApplication::focusWidget(), screen);
    }

    // A choice in either picker is written to the preference file and read
    // back by the next start.
    void aChoiceSurvivesARestart()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("preferences.json"));
        const auto run = [&](const std::function<void()> &step) {
            JsonPreferenceStore prefs(file);
            platform = fake->platform();
            platform.prefs = &prefs;
            frame = std::make_unique<QWidget>();
            frame->resize(1440, 900);
            app = std::make_unique<BorritTimerApp>(platform, frame.get());
            screen = frame->findChild<TimerScreen *>();
            frame->show();
            QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
            host()->setTimings(OverlayTimings{0, 0, 0, 0, 0, 0, 0});
            QTRY_VERIFY(app->stores().isCreated<AchievementsProvider>());
            step();
            resetHarness();
        };
        run([&] {
            auto *picker = top<FirstLaunchLanguagePicker>();
            QVERIFY(picker);
            QTest::mouseClick(picker->rows().at(7), Qt::LeftButton);
            QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
        });
        run([&] {
            QCOMPARE(host()->overlayCount(), 0); // answered once, never asked again
            QCOMPARE(shownLanguage(), QStringLiteral("ja"));
            screen->showLanguagePickerDialog(AppTheme::getColors(settings()->currentTheme()));
            QTest::mouseClick(top<LanguageDialog>()->rows().at(1), Qt::LeftButton); // German
        });
        run([&] { QCOMPARE(shownLanguage(), QStringLiteral("de")); });
    }
    // With "auto" the interface follows the system's languages when the
    // application is told they changed; a chosen language stays. Last: Qt
    // reads LANGUAGE afresh only until it has found one set.
    void autoFollowsTheSystemEverywhere()
    {
        QVERIFY(qgetenv("LANGUAGE").isEmpty());
        start();
        QCOMPARE(shownLanguage(), QStringLiteral("ar")); // none of the fifteen
        {
            QWidget later; // windows opened later start from the same
            QCOMPARE(later.locale().language(), QLocale::Arabic);
            QCOMPARE(later.layoutDirection(), Qt::RightToLeft);
        }
        qputenv("LANGUAGE", "sv:fr");
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(qApp, &change);
        QCOMPARE(shownLanguage(), QStringLiteral("fr"));
        QCOMPARE(screen->layoutDirection(), Qt::LeftToRight);
        {
            QWidget later;
            QCOMPARE(later.locale().language(), QLocale::French);
            QCOMPARE(later.layoutDirection(), Qt::LeftToRight);
        }
        settings()->setLocale(QStringLiteral("it"));
        QCoreApplication::sendEvent(qApp, &change);
        QCOMPARE(shownLanguage(), QStringLiteral("it"));
        QCOMPARE(QLocale().language(), QLocale::Italian);
    }
};

QTEST_MAIN(LanguagePickerTest)
#include "test_language_picker.moc"
