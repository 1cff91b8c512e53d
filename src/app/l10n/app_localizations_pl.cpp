/*
 * Supplies the Polish text for the S interface as one final subclass whose overrides each return a
 * literal, or a template filled with QString::arg from numbers or caller-given text. The class has
 * no fields, so every call builds a fresh QString and the methods can be called in any order. sPl
 * hands out one shared, immutable instance that is created on first use. Only timeLeft and
 * streakChipName choose word forms by number, using the Polish one/few/many rule; every other
 * count is put into a single fixed form.
 */
#include "l10n/app_localizations_languages.h"

// Polish.
class SPl final : public S {
public:
    // Gives the bare language code, with no region part, that identifies this catalogue.
    QString localeName() const override { return QStringLiteral("pl"); }

    // Timer screen
    QString breakTime() const override { return QStringLiteral("PRZERWA"); }
    QString dayStreak() const override { return QStringLiteral("dni z rzędu"); }
    // The key letters are plain text inside the hint, not bound to anything here, so this string
    // must be edited by hand whenever a shortcut key changes.
    QString keyboardHints() const override { return QStringLiteral("Spacja: Start/Stop  •  R: Reset  •  F: Pełny Ekran  •  M: Monitor"); }

    // Settings sheet and duration picker
    QString settings() const override { return QStringLiteral("Ustawienia"); }
    QString focusDuration() const override { return QStringLiteral("Czas Skupienia"); }
    QString breakDuration() const override { return QStringLiteral("Czas Przerwy"); }
    QString longBreakDuration() const override { return QStringLiteral("Długa Przerwa"); }
    QString longBreakInterval() const override { return QStringLiteral("Długa Przerwa co"); }
    QString dailyGoal() const override { return QStringLiteral("Dzienny Cel"); }
    QString dailyGoalTimes() const override { return QStringLiteral("Dzienny Cel (razy)"); }
    QString theme() const override { return QStringLiteral("Motyw"); }
    QString language() const override { return QStringLiteral("Język"); }
    // %1 is replaced by n in decimal, e.g. n = 25 gives "25 min".
    QString nMin(int n) const override { return QStringLiteral("%1 min").arg(n); }
    // One fixed word form for every n, e.g. n = 4 gives "4 sesji"; only timeLeft and
    // streakChipName below pick forms by number.
    QString nSessions(int n) const override { return QStringLiteral("%1 sesji").arg(n); }
    QString nTimes(int n) const override { return QStringLiteral("%1 razy").arg(n); }
    QString set() const override { return QStringLiteral("Ustaw"); }
    // Only the upper bound comes from the caller and the lower bound 1 is fixed in the text, e.g.
    // max = 120 gives "Własny (1-120)".
    QString customRange(int max) const override { return QStringLiteral("Własny (1-%1)").arg(max); }
    // Same shape as customRange with a minutes unit after the bound, e.g. max = 90 gives "Własny
    // (1-90 min)".
    QString customMinRange(int max) const override
    {
        return QStringLiteral("Własny (1-%1 min)").arg(max);
    }

    // Theme picker and theme names
    QString chooseTheme() const override { return QStringLiteral("Wybierz swój Motyw"); }
    // Theme names are upper case in the literals themselves, since no case conversion is done
    // here, so a new theme name should be written the same way.
    QString themeMidnight() const override { return QStringLiteral("PÓŁNOC"); }
    QString themeOcean() const override { return QStringLiteral("OCEAN"); }
    QString themeForest() const override { return QStringLiteral("LAS"); }
    QString themeSunset() const override { return QStringLiteral("ZACHÓD SŁOŃCA"); }
    QString themeLavender() const override { return QStringLiteral("LAWENDA"); }
    QString themeRose() const override { return QStringLiteral("RÓŻA"); }
    QString themeCoffee() const override { return QStringLiteral("KAWA"); }
    QString themeArctic() const override { return QStringLiteral("ARKTYKA"); }
    QString themeNeon() const override { return QStringLiteral("NEON"); }
    QString themeCherry() const override { return QStringLiteral("WIŚNIA"); }
    QString themeBlackWhite() const override { return QStringLiteral("CZARNO-BIAŁY"); }

    // Category picker and category names
    QString selectCategory() const override { return QStringLiteral("Wybierz Kategorię"); }
    QString categoryLongPressHint() const override { return QStringLiteral("Przytrzymaj kategorię, aby ją usunąć"); }
    QString newCategory() const override { return QStringLiteral("Nowa Kategoria"); }
    QString categoryNameHint() const override { return QStringLiteral("Nazwa kategorii"); }
    QString add() const override { return QStringLiteral("Dodaj"); }
    QString cancel() const override { return QStringLiteral("Anuluj"); }
    QString remove() const override { return QStringLiteral("Usuń"); }
    QString removeCategoryConfirm() const override { return QStringLiteral("Usunąć tę kategorię?"); }
    QString categoryStudy() const override { return QStringLiteral("Nauka"); }
    QString categoryWork() const override { return QStringLiteral("Praca"); }
    QString categoryExercise() const override { return QStringLiteral("Ćwiczenia"); }
    QString categoryReading() const override { return QStringLiteral("Czytanie"); }
    QString categoryCoding() const override { return QStringLiteral("Programowanie"); }
    QString categoryCreative() const override { return QStringLiteral("Kreatywność"); }

    // Statistics sheet
    QString statistics() const override { return QStringLiteral("Statystyki"); }
    QString today() const override { return QStringLiteral("Dzisiaj"); }
    // These two are upper-case section headers, while todayLabel and allTimeLabel below are
    // separate lower-case strings with their own wording.
    QString thisWeek() const override { return QStringLiteral("TEN TYDZIEŃ"); }
    QString allTime() const override { return QStringLiteral("OD POCZĄTKU"); }
    QString streak() const override { return QStringLiteral("Seria"); }
    QString days() const override { return QStringLiteral("dni"); }
    QString focusTime() const override { return QStringLiteral("Czas Skupienia"); }
    QString times() const override { return QStringLiteral("razy"); }
    QString total() const override { return QStringLiteral("Łącznie"); }
    QString todayLabel() const override { return QStringLiteral("dzisiaj"); }
    QString allTimeLabel() const override { return QStringLiteral("łącznie"); }
    QString byCategory() const override { return QStringLiteral("WEDŁUG KATEGORII"); }
    QString noCategoryData() const override { return QStringLiteral("Brak jeszcze danych o kategoriach"); }
    QString durationHM(qint64 hours, int minutes) const override
    {
        // hours uses the qint64 overload of arg; the first arg fills %1 and the second fills %2,
        // with no zero padding, e.g. hours = 2, minutes = 5 gives "2g 5m".
        return QStringLiteral("%1g %2m").arg(hours).arg(minutes);
    }
    // No hours part at all, e.g. minutes = 45 gives "45m".
    QString durationM(int minutes) const override { return QStringLiteral("%1m").arg(minutes); }
    // Each two-letter weekday label is different from the others, so the text alone identifies the
    // day.
    QString monAbbr() const override { return QStringLiteral("Pn"); }
    QString tueAbbr() const override { return QStringLiteral("Wt"); }
    QString wedAbbr() const override { return QStringLiteral("Śr"); }
    QString thuAbbr() const override { return QStringLiteral("Cz"); }
    QString friAbbr() const override { return QStringLiteral("Pt"); }
    QString satAbbr() const override { return QStringLiteral("Sb"); }
    QString sunAbbr() const override { return QStringLiteral("Nd"); }

    // Achievements
    QString achievements() const override { return QStringLiteral("Osiągnięcia"); }
    QString achievementUnlocked() const override { return QStringLiteral("Osiągnięcie Odblokowane!"); }
    QString achieveFirstSteps() const override { return QStringLiteral("Pierwsze Kroki"); }
    QString achieveFirstStepsDesc() const override { return QStringLiteral("Ukończ swoją pierwszą sesję skupienia"); }
    QString achieveOnFire() const override { return QStringLiteral("W Ogniu"); }
    // The day counts in these descriptions are literal text rather than arguments, so they change
    // only when the strings are edited.
    QString achieveOnFireDesc() const override { return QStringLiteral("Seria 3 dni"); }
    QString achieveUnstoppable() const override { return QStringLiteral("Nie do Zatrzymania"); }
    QString achieveUnstoppableDesc() const override { return QStringLiteral("Seria 7 dni"); }
    QString achieveLegend() const override { return QStringLiteral("Legenda"); }
    QString achieveLegendDesc() const override { return QStringLiteral("Seria 30 dni"); }
    QString achieveFocused() const override { return QStringLiteral("Skupiony"); }
    QString achieveFocusedDesc() const override { return QStringLiteral("Ukończ 10 sesji skupienia"); }
    QString achieveDedicated() const override { return QStringLiteral("Wytrwały"); }
    QString achieveDedicatedDesc() const override { return QStringLiteral("Ukończ 50 sesji skupienia"); }
    QString achieveMaster() const override { return QStringLiteral("Mistrz"); }
    QString achieveMasterDesc() const override { return QStringLiteral("Ukończ 100 sesji skupienia"); }
    QString achieveGoalCrusher() const override { return QStringLiteral("Pogromca Celów"); }
    QString achieveGoalCrusherDesc() const override { return QStringLiteral("Osiągnij swój dzienny cel"); }
    QString achieveEarlyBird() const override { return QStringLiteral("Ranny Ptaszek"); }
    QString achieveEarlyBirdDesc() const override { return QStringLiteral("Zacznij skupienie przed godziną 7"); }

    // Rating prompt
    QString rateTitle() const override { return QStringLiteral("Podoba Ci się BorritTimer?"); }
    QString rateMessage() const override { return QStringLiteral("Jeśli podoba Ci się aplikacja, poświęć chwilę, aby ją ocenić. Twoja opinia bardzo nam pomaga!"); }
    QString rateNow() const override { return QStringLiteral("Oceń Teraz"); }
    QString rateLater() const override { return QStringLiteral("Później"); }
    QString rateNever() const override { return QStringLiteral("Nie, Dziękuję"); }

    // Update banner
    QString updateAvailable() const override { return QStringLiteral("Dostępna Aktualizacja"); }
    QString updateMessage() const override { return QStringLiteral("Nowa wersja już na Ciebie czeka!"); }
    QString updateNow() const override { return QStringLiteral("Aktualizuj"); }

    // Display picker
    QString selectDisplay() const override { return QStringLiteral("Wybierz Ekran"); }
    QString primaryDisplay() const override { return QStringLiteral("Ekran Główny"); }
    // n is inserted as given, e.g. n = 2 gives "Ekran 2"; any numbering base is the caller's
    // choice.
    QString displayN(int n) const override { return QStringLiteral("Ekran %1").arg(n); }
    QString displayResolution(int width, int height) const override
    {
        // Uses the multiplication sign U+00D7 between the numbers, e.g. 1920 and 1080 give "1920 ×
        // 1080".
        return QStringLiteral("%1 × %2").arg(width).arg(height);
    }

    // Language dialog
    QString chooseLanguage() const override { return QStringLiteral("Wybierz swój Język"); }

    // Desktop notifications
    QString notifyFocusComplete() const override { return QStringLiteral("Sesja skupienia zakończona"); }
    QString notifyFocusCompleteBody() const override { return QStringLiteral("Czas na przerwę."); }
    QString notifyBreakOver() const override { return QStringLiteral("Koniec przerwy"); }
    QString notifyBreakOverBody() const override { return QStringLiteral("Czas wrócić do skupienia."); }

    // Names of the screen's controls, for tooltips and assistive technology
    QString closeWindow() const override { return QStringLiteral("Zamknij"); }
    QString fullScreen() const override { return QStringLiteral("Pełny ekran"); }
    QString exitFullScreen() const override { return QStringLiteral("Wyjdź z pełnego ekranu"); }
    QString noSound() const override { return QStringLiteral("Bez dźwięku"); }
    QString addSound() const override { return QStringLiteral("Dodaj dźwięk"); }
    QString volume() const override { return QStringLiteral("Głośność"); }
    QString soundRain() const override { return QStringLiteral("Deszcz"); }
    QString soundOceanWaves() const override { return QStringLiteral("Fale oceanu"); }
    QString soundForestBirds() const override { return QStringLiteral("Ptaki w lesie"); }
    QString soundFireplace() const override { return QStringLiteral("Kominek"); }
    QString soundWind() const override { return QStringLiteral("Wiatr"); }
    QString soundNightCrickets() const override { return QStringLiteral("Świerszcze nocą"); }

    // Preference file
    QString cannotSaveProgress(const QString &reason) const override
    {
        // reason is inserted after the colon as given; an empty reason leaves the text ending in
        // ": ".
        return QStringLiteral("Nie można zapisać postępów: %1").arg(reason);
    }
    QString savingWorksAgain() const override { return QStringLiteral("Zapisywanie znów działa"); }
    QString settingsNotOpened() const override
    {
        return QStringLiteral("Nie udało się otworzyć pliku ustawień, więc zmiany z tej sesji nie zostaną zapisane.");
    }

    // Sleep and screen lock
    QString duringSleepOrLock() const override { return QStringLiteral("Podczas uśpienia lub blokady ekranu"); }
    QString keepCounting() const override { return QStringLiteral("Odliczaj dalej"); }
    QString pauseFocus() const override { return QStringLiteral("Wstrzymaj skupienie"); }
    QString pausedWhileAway() const override { return QStringLiteral("Skupienie wstrzymane podczas Twojej nieobecności"); }
    QString pressSpaceToResume() const override { return QStringLiteral("Naciśnij Spację, aby wznowić"); }
    // Assistive technology
    QString timerFocusName(const QString &category) const override { return QStringLiteral("Skupienie, %1").arg(category); }
    QString timerBreakName() const override { return QStringLiteral("Przerwa"); }
    // Spells out minutes and seconds as words, each with its own Polish form, joined by a space
    // with no conjunction, e.g. minutes = 2, seconds = 15 gives "Pozostało: 2 minuty 15 sekund".
    QString timeLeft(int minutes, int seconds) const override
    {
        // One, few (2-4 but not 12-14) and many, by the last digits.
        const auto form = [](int n, const char16_t *one, const char16_t *few, const char16_t *many) {
            const bool isOne = n == 1;
            // Traced: 3 and 22 give few; 12, 13 and 14 fail because n % 100 lands in 12..14; 0, 5,
            // 11 and 21 give many, since only exactly 1 is singular. A negative n makes n % 10
            // zero or negative, so it always gets many.
            const bool isFew = n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14);
            // fromUtf16 reads the char16_t literal up to its terminating zero; the nested
            // conditional tests one before few, so 1 never reaches the few check.
            return QString::fromUtf16(isOne ? one : isFew ? few : many).arg(n);
        };
        // The two-argument arg fills %1 and %2 in one pass, so nothing inside the first phrase is
        // read again as a marker.
        return QStringLiteral("Pozostało: %1 %2").arg(form(minutes, u"%1 minuta", u"%1 minuty", u"%1 minut"),
                                        form(seconds, u"%1 sekunda", u"%1 sekundy", u"%1 sekund"));
    }
    // Appends a state word after whatever text the caller passes, e.g. "Pozostało: 2 minuty 15
    // sekund" gives "Pozostało: 2 minuty 15 sekund, wstrzymano".
    QString timerPausedAt(const QString &timeLeft) const override { return QStringLiteral("%1, wstrzymano").arg(timeLeft); }
    QString timerStoppedAt(const QString &timeLeft) const override { return QStringLiteral("%1, zatrzymano").arg(timeLeft); }
    QString actionStart() const override { return QStringLiteral("Start"); }
    QString actionPause() const override { return QStringLiteral("Wstrzymaj"); }
    QString actionReset() const override { return QStringLiteral("Resetuj"); }
    QString actionSkipBreak() const override { return QStringLiteral("Pomiń przerwę"); }
    QString streakChipName(int days) const override
    {
        // One, few (2-4 but not 12-14) and many, by the last digits.
        const auto form = [](int n, const char16_t *one, const char16_t *few, const char16_t *many) {
            const bool isOne = n == 1;
            const bool isFew = n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14);
            return QString::fromUtf16(isOne ? one : isFew ? few : many).arg(n);
        };
        // Few and many share the word "dni", so the rule only separates 1 ("1 dzień") from every
        // other count; 0, 3 and 12 all give "N dni".
        return QStringLiteral("Statystyki, seria: %1").arg(form(days, u"%1 dzień", u"%1 dni", u"%1 dni"));
    }
    QString categoryChipName(const QString &category) const override { return QStringLiteral("Kategoria: %1").arg(category); }
    // Animations setting
    QString animations() const override { return QStringLiteral("Animacje"); }
    QString animationsSystem() const override { return QStringLiteral("Jak w systemie"); }
    // animationsOn and settingOn have the same text, as do the two Off strings, but they are
    // separate overrides, so editing one does not change the other.
    QString animationsOn() const override { return QStringLiteral("Włączone"); }
    QString animationsOff() const override { return QStringLiteral("Wyłączone"); }
    QString syncFolder() const override { return QStringLiteral("Folder synchronizacji"); }
    // Its ending differs from animationsOff and settingOff, so this is not one shared string with
    // them.
    QString syncOff() const override { return QStringLiteral("Wyłączona"); }
    QString syncChooseAnotherFolder() const override { return QStringLiteral("Wybierz inny folder"); }
    QString syncStop() const override { return QStringLiteral("Zatrzymaj synchronizację"); }
    QString syncFolderDialogTitle() const override { return QStringLiteral("Wybierz folder udostępniany przez Twoją usługę synchronizacji"); }
    // The panel item and its menu, the notification's buttons, and their settings
    QString panelFocus() const override { return QStringLiteral("Skupienie"); }
    QString panelBreak() const override { return QStringLiteral("Przerwa"); }
    // time arrives already formatted and is placed after the word, e.g. "12:30" gives "zostało
    // 12:30".
    QString panelTimeLeft(const QString &time) const override { return QStringLiteral("zostało %1").arg(time); }
    QString panelPaused() const override { return QStringLiteral("Wstrzymano"); }
    QString panelStart() const override { return QStringLiteral("Rozpocznij"); }
    QString panelPause() const override { return QStringLiteral("Wstrzymaj"); }
    QString panelResume() const override { return QStringLiteral("Wznów"); }
    QString panelReset() const override { return QStringLiteral("Resetuj"); }
    QString panelShowTimer() const override { return QStringLiteral("Pokaż minutnik"); }
    QString panelQuit() const override { return QStringLiteral("Zakończ"); }
    QString notifyStartBreak() const override { return QStringLiteral("Rozpocznij przerwę"); }
    QString notifyStartFocus() const override { return QStringLiteral("Rozpocznij skupienie"); }
    QString showInPanel() const override { return QStringLiteral("Pokazuj na panelu"); }
    QString notifications() const override { return QStringLiteral("Powiadomienia"); }
    QString settingOn() const override { return QStringLiteral("Włączone"); }
    QString settingOff() const override { return QStringLiteral("Wyłączone"); }
};

// Callers get a reference to const, so they can only read strings through the S interface.
const S &sPl()
{
    // Built on the first call to sPl with initialisation the language makes thread-safe, and
    // destroyed at program exit; every later call returns this same object.
    static const SPl catalogue;
    return catalogue;
}
