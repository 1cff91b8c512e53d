/*
 * Holds the German text for every user-facing string that the S interface asks for. SDe overrides
 * each S method and returns either fixed text or a pattern whose placeholders are filled with
 * QString::arg. Counted phrases in timeLeft and streakChipName choose singular or plural with a
 * simple test for exactly 1. sDe hands out one shared SDe, built on its first call. SDe keeps no
 * state, so its const methods can be called in any order.
 */
#include "l10n/app_localizations_languages.h"

// German.
class SDe final : public S {
public:
    // Gives the two-letter language tag for this catalogue as plain text, with no region part.
    QString localeName() const override { return QStringLiteral("de"); }

    // Timer screen
    QString breakTime() const override { return QStringLiteral("PAUSE"); }
    // A phrase in normal case; breakTime just above is written in capitals.
    QString dayStreak() const override { return QStringLiteral("Tage in Folge"); }
    // One string with the hints separated by bullets. The key letters match those used in the
    // Arabic catalogue.
    QString keyboardHints() const override { return QStringLiteral("Leertaste: Start/Stopp  •  R: Reset  •  F: Vollbild  •  M: Monitor"); }

    // Settings sheet and duration picker
    QString settings() const override { return QStringLiteral("Einstellungen"); }
    QString focusDuration() const override { return QStringLiteral("Fokusdauer"); }
    QString breakDuration() const override { return QStringLiteral("Pausendauer"); }
    QString longBreakDuration() const override { return QStringLiteral("Lange Pause"); }
    QString longBreakInterval() const override { return QStringLiteral("Lange Pause alle"); }
    QString dailyGoal() const override { return QStringLiteral("Tagesziel"); }
    QString dailyGoalTimes() const override { return QStringLiteral("Tagesziel (Anzahl)"); }
    QString theme() const override { return QStringLiteral("Design"); }
    QString language() const override { return QStringLiteral("Sprache"); }
    // n is placed in front of one fixed word for every value: nMin(1) gives "1 Min" and
    // nSessions(1) gives "1 Sitzungen". Only timeLeft and streakChipName switch between singular
    // and plural.
    QString nMin(int n) const override { return QStringLiteral("%1 Min").arg(n); }
    QString nSessions(int n) const override { return QStringLiteral("%1 Sitzungen").arg(n); }
    QString nTimes(int n) const override { return QStringLiteral("%1 Mal").arg(n); }
    QString set() const override { return QStringLiteral("Festlegen"); }
    QString customRange(int max) const override
    {
        // Only the upper bound is a parameter; max = 90 gives "Benutzerdefiniert (1-90)".
        return QStringLiteral("Benutzerdefiniert (1-%1)").arg(max);
    }
    QString customMinRange(int max) const override
    {
        // The same pattern as customRange, with the minute abbreviation inside the brackets.
        return QStringLiteral("Benutzerdefiniert (1-%1 Min)").arg(max);
    }

    // Theme picker and theme names
    QString chooseTheme() const override { return QStringLiteral("Wähle ein Design"); }
    // Theme names, like breakTime, thisWeek, allTime and byCategory, are written in capitals in
    // the text itself. Any capitals seen on screen for these come from the strings, not from a
    // later conversion.
    QString themeMidnight() const override { return QStringLiteral("MITTERNACHT"); }
    QString themeOcean() const override { return QStringLiteral("OZEAN"); }
    QString themeForest() const override { return QStringLiteral("WALD"); }
    QString themeSunset() const override { return QStringLiteral("SONNENUNTERGANG"); }
    QString themeLavender() const override { return QStringLiteral("LAVENDEL"); }
    QString themeRose() const override { return QStringLiteral("ROSE"); }
    QString themeCoffee() const override { return QStringLiteral("KAFFEE"); }
    QString themeArctic() const override { return QStringLiteral("ARKTIS"); }
    QString themeNeon() const override { return QStringLiteral("NEON"); }
    QString themeCherry() const override { return QStringLiteral("KIRSCHE"); }
    // The sharp s is spelled as a double s here because the word is written in capitals.
    QString themeBlackWhite() const override { return QStringLiteral("SCHWARZ-WEISS"); }

    // Category picker and category names
    QString selectCategory() const override { return QStringLiteral("Wähle eine Kategorie"); }
    // Fixed text that names the long-press gesture; it carries no key or action name.
    QString categoryLongPressHint() const override { return QStringLiteral("Halte eine Kategorie gedrückt, um sie zu entfernen"); }
    QString newCategory() const override { return QStringLiteral("Neue Kategorie"); }
    QString categoryNameHint() const override { return QStringLiteral("Name der Kategorie"); }
    QString add() const override { return QStringLiteral("Hinzufügen"); }
    QString cancel() const override { return QStringLiteral("Abbrechen"); }
    QString remove() const override { return QStringLiteral("Entfernen"); }
    // A question, to go with the cancel and remove labels just above.
    QString removeCategoryConfirm() const override { return QStringLiteral("Diese Kategorie entfernen?"); }
    QString categoryStudy() const override { return QStringLiteral("Lernen"); }
    QString categoryWork() const override { return QStringLiteral("Arbeit"); }
    QString categoryExercise() const override { return QStringLiteral("Sport"); }
    QString categoryReading() const override { return QStringLiteral("Lesen"); }
    QString categoryCoding() const override { return QStringLiteral("Programmieren"); }
    QString categoryCreative() const override { return QStringLiteral("Kreativ"); }

    // Statistics sheet
    QString statistics() const override { return QStringLiteral("Statistiken"); }
    // today is capitalised and todayLabel lower case, so the two methods return different text in
    // German even though the Arabic catalogue returns the same text for both.
    QString today() const override { return QStringLiteral("Heute"); }
    QString thisWeek() const override { return QStringLiteral("DIESE WOCHE"); }
    QString allTime() const override { return QStringLiteral("GESAMT"); }
    QString streak() const override { return QStringLiteral("Serie"); }
    QString days() const override { return QStringLiteral("Tage"); }
    QString focusTime() const override { return QStringLiteral("Fokuszeit"); }
    // Bare unit words with no number; the caller places any count next to them.
    QString times() const override { return QStringLiteral("Mal"); }
    QString total() const override { return QStringLiteral("Gesamt"); }
    QString todayLabel() const override { return QStringLiteral("heute"); }
    QString allTimeLabel() const override { return QStringLiteral("insgesamt"); }
    QString byCategory() const override { return QStringLiteral("NACH KATEGORIE"); }
    QString noCategoryData() const override { return QStringLiteral("Noch keine Daten zu Kategorien"); }
    QString durationHM(qint64 hours, int minutes) const override
    {
        // Hours arrive as qint64 and use the 64-bit arg overload. Neither value is padded: (2, 5)
        // gives "2h 5m" and (0, 45) gives "0h 45m".
        return QStringLiteral("%1h %2m").arg(hours).arg(minutes);
    }
    // Same unit letter as durationHM; 45 gives "45m".
    QString durationM(int minutes) const override { return QStringLiteral("%1m").arg(minutes); }
    // Two-letter weekday abbreviations, one method per day from Monday to Sunday.
    QString monAbbr() const override { return QStringLiteral("Mo"); }
    QString tueAbbr() const override { return QStringLiteral("Di"); }
    QString wedAbbr() const override { return QStringLiteral("Mi"); }
    QString thuAbbr() const override { return QStringLiteral("Do"); }
    QString friAbbr() const override { return QStringLiteral("Fr"); }
    QString satAbbr() const override { return QStringLiteral("Sa"); }
    QString sunAbbr() const override { return QStringLiteral("So"); }

    // Achievements
    QString achievements() const override { return QStringLiteral("Erfolge"); }
    QString achievementUnlocked() const override { return QStringLiteral("Erfolg freigeschaltet!"); }
    QString achieveFirstSteps() const override { return QStringLiteral("Erste Schritte"); }
    QString achieveFirstStepsDesc() const override { return QStringLiteral("Schließe deine erste Fokussitzung ab"); }
    QString achieveOnFire() const override { return QStringLiteral("Feuer und Flamme"); }
    // The day and session counts in these descriptions are part of the fixed text; no method here
    // takes a count for them.
    QString achieveOnFireDesc() const override { return QStringLiteral("3 Tage in Folge"); }
    QString achieveUnstoppable() const override { return QStringLiteral("Unaufhaltsam"); }
    QString achieveUnstoppableDesc() const override { return QStringLiteral("7 Tage in Folge"); }
    QString achieveLegend() const override { return QStringLiteral("Legende"); }
    QString achieveLegendDesc() const override { return QStringLiteral("30 Tage in Folge"); }
    QString achieveFocused() const override { return QStringLiteral("Fokussiert"); }
    QString achieveFocusedDesc() const override { return QStringLiteral("Schließe 10 Fokussitzungen ab"); }
    QString achieveDedicated() const override { return QStringLiteral("Engagiert"); }
    QString achieveDedicatedDesc() const override { return QStringLiteral("Schließe 50 Fokussitzungen ab"); }
    QString achieveMaster() const override { return QStringLiteral("Meister"); }
    QString achieveMasterDesc() const override { return QStringLiteral("Schließe 100 Fokussitzungen ab"); }
    QString achieveGoalCrusher() const override { return QStringLiteral("Zieljäger"); }
    QString achieveGoalCrusherDesc() const override { return QStringLiteral("Erreiche dein Tagesziel"); }
    QString achieveEarlyBird() const override { return QStringLiteral("Frühaufsteher"); }
    QString achieveEarlyBirdDesc() const override { return QStringLiteral("Beginne vor 7 Uhr mit einer Fokussitzung"); }

    // Rating prompt
    QString rateTitle() const override { return QStringLiteral("Gefällt dir BorritTimer?"); }
    // Plain text with no placeholders; the app name appears only in rateTitle.
    QString rateMessage() const override { return QStringLiteral("Wenn dir die App gefällt, nimm dir bitte kurz Zeit, sie zu bewerten. Dein Feedback hilft uns sehr!"); }
    QString rateNow() const override { return QStringLiteral("Jetzt bewerten"); }
    QString rateLater() const override { return QStringLiteral("Später"); }
    QString rateNever() const override { return QStringLiteral("Nein danke"); }

    // Update banner
    QString updateAvailable() const override { return QStringLiteral("Update verfügbar"); }
    QString updateMessage() const override { return QStringLiteral("Eine neue Version ist für dich bereit!"); }
    QString updateNow() const override { return QStringLiteral("Aktualisieren"); }

    // Display picker
    QString selectDisplay() const override { return QStringLiteral("Wähle einen Bildschirm"); }
    QString primaryDisplay() const override { return QStringLiteral("Hauptbildschirm"); }
    // n is printed unchanged, so the caller decides whether the first display is numbered 0 or 1.
    QString displayN(int n) const override { return QStringLiteral("Bildschirm %1").arg(n); }
    QString displayResolution(int width, int height) const override
    {
        // Identical pattern to the Arabic catalogue; (2560, 1440) gives "2560 × 1440".
        return QStringLiteral("%1 × %2").arg(width).arg(height);
    }

    // Language dialog
    QString chooseLanguage() const override { return QStringLiteral("Wähle deine Sprache"); }

    // Desktop notifications
    QString notifyFocusComplete() const override { return QStringLiteral("Fokussitzung abgeschlossen"); }
    QString notifyFocusCompleteBody() const override { return QStringLiteral("Zeit für eine Pause."); }
    QString notifyBreakOver() const override { return QStringLiteral("Pause vorbei"); }
    // These notification texts have no placeholders, so no session length or category appears in
    // them.
    QString notifyBreakOverBody() const override { return QStringLiteral("Bereit, dich wieder zu konzentrieren?"); }

    // Names of the screen's controls, for tooltips and assistive technology
    QString closeWindow() const override { return QStringLiteral("Schließen"); }
    QString fullScreen() const override { return QStringLiteral("Vollbild"); }
    QString exitFullScreen() const override { return QStringLiteral("Vollbild beenden"); }
    // Sound names are nouns with no placeholders, used for tooltips and assistive names.
    QString noSound() const override { return QStringLiteral("Kein Klang"); }
    QString addSound() const override { return QStringLiteral("Klang hinzufügen"); }
    QString volume() const override { return QStringLiteral("Lautstärke"); }
    QString soundRain() const override { return QStringLiteral("Regen"); }
    QString soundOceanWaves() const override { return QStringLiteral("Meeresrauschen"); }
    QString soundForestBirds() const override { return QStringLiteral("Waldvögel"); }
    QString soundFireplace() const override { return QStringLiteral("Kaminfeuer"); }
    QString soundWind() const override { return QStringLiteral("Wind"); }
    QString soundNightCrickets() const override { return QStringLiteral("Grillen bei Nacht"); }

    // Preference file
    QString cannotSaveProgress(const QString &reason) const override
    {
        // The reason is inserted after the colon as it was received. An empty reason leaves the
        // sentence ending in ": ".
        return QStringLiteral("Dein Fortschritt kann nicht gespeichert werden: %1").arg(reason);
    }
    QString savingWorksAgain() const override { return QStringLiteral("Speichern funktioniert wieder"); }
    QString settingsNotOpened() const override
    {
        // Two sentences in one string, with no placeholder.
        return QStringLiteral("Deine Einstellungsdatei ließ sich nicht öffnen. Was du jetzt änderst, wird daher nicht gespeichert.");
    }

    // Sleep and screen lock
    QString duringSleepOrLock() const override { return QStringLiteral("Bei Ruhezustand oder Bildschirmsperre"); }
    QString keepCounting() const override { return QStringLiteral("Weiterzählen"); }
    QString pauseFocus() const override { return QStringLiteral("Fokus pausieren"); }
    // Fixed text; how long the user was away is not shown.
    QString pausedWhileAway() const override { return QStringLiteral("Fokus pausiert, während du weg warst"); }
    // Names the space bar in words, while keyboardHints names it at the start of the hint list.
    QString pressSpaceToResume() const override { return QStringLiteral("Mit der Leertaste geht es weiter"); }
    // Assistive technology
    QString timerFocusName(const QString &category) const override { return QStringLiteral("Fokus, %1").arg(category); }
    // Unlike timerFocusName, this takes no category.
    QString timerBreakName() const override { return QStringLiteral("Pause"); }
    QString timeLeft(int minutes, int seconds) const override
    {
        // Only exactly 1 takes the singular; 0 and every other value, including negatives, take
        // the plural. For example, 0 gives "0 Minuten" and 1 gives "1 Minute".
        const QString m = minutes == 1 ? QStringLiteral("%1 Minute").arg(minutes) : QStringLiteral("%1 Minuten").arg(minutes);
        // The seconds follow the same rule: 1 gives "1 Sekunde" and 30 gives "30 Sekunden".
        const QString s = seconds == 1 ? QStringLiteral("%1 Sekunde").arg(seconds) : QStringLiteral("%1 Sekunden").arg(seconds);
        // arg(m, s) fills both slots in one pass, so the number text is never scanned again. (1,
        // 30) gives "Noch 1 Minute 30 Sekunden".
        return QStringLiteral("Noch %1 %2").arg(m, s);
    }
    // Here the given time text comes first and the state word follows after a comma, the reverse
    // of the Arabic order. The time is not computed here.
    QString timerPausedAt(const QString &timeLeft) const override { return QStringLiteral("%1, pausiert").arg(timeLeft); }
    QString timerStoppedAt(const QString &timeLeft) const override { return QStringLiteral("%1, angehalten").arg(timeLeft); }
    QString actionStart() const override { return QStringLiteral("Starten"); }
    QString actionPause() const override { return QStringLiteral("Pausieren"); }
    QString actionReset() const override { return QStringLiteral("Zurücksetzen"); }
    QString actionSkipBreak() const override { return QStringLiteral("Pause überspringen"); }
    QString streakChipName(int days) const override
    {
        // The singular or plural pattern is chosen first, and then arg puts in the count. days = 1
        // gives "Statistiken, 1 Tag in Folge"; 0 and 2 use "Tage".
        return (days == 1 ? QStringLiteral("Statistiken, %1 Tag in Folge") : QStringLiteral("Statistiken, %1 Tage in Folge")).arg(days);
    }
    // The category name, which may be text the user typed, is inserted unchanged.
    QString categoryChipName(const QString &category) const override { return QStringLiteral("Kategorie: %1").arg(category); }
    // Animations setting
    QString animations() const override { return QStringLiteral("Animationen"); }
    QString animationsSystem() const override { return QStringLiteral("System"); }
    QString animationsOn() const override { return QStringLiteral("An"); }
    QString animationsOff() const override { return QStringLiteral("Aus"); }
    // The sync strings come after the animation labels and have no section comment of their own.
    // syncOff returns the same "Aus" as animationsOff and settingOff, but each is a separate
    // method so a language can tell them apart.
    QString syncFolder() const override { return QStringLiteral("Sync-Ordner"); }
    QString syncOff() const override { return QStringLiteral("Aus"); }
    QString syncChooseAnotherFolder() const override { return QStringLiteral("Anderen Ordner wählen"); }
    QString syncStop() const override { return QStringLiteral("Synchronisierung beenden"); }
    QString syncFolderDialogTitle() const override { return QStringLiteral("Wähle einen Ordner, den dein Sync-Dienst teilt"); }
    // The panel item and its menu, the notification's buttons, and their settings
    QString panelFocus() const override { return QStringLiteral("Fokus"); }
    QString panelBreak() const override { return QStringLiteral("Pause"); }
    // Starts with a lower-case word, so it is written to follow other text rather than to begin a
    // line; the time text comes in already formatted.
    QString panelTimeLeft(const QString &time) const override { return QStringLiteral("noch %1").arg(time); }
    // panelPaused and panelPause use the verb "anhalten", while actionPause and timerPausedAt use
    // "pausieren".
    QString panelPaused() const override { return QStringLiteral("Angehalten"); }
    QString panelStart() const override { return QStringLiteral("Starten"); }
    QString panelPause() const override { return QStringLiteral("Anhalten"); }
    QString panelResume() const override { return QStringLiteral("Fortsetzen"); }
    QString panelReset() const override { return QStringLiteral("Zurücksetzen"); }
    QString panelShowTimer() const override { return QStringLiteral("Timer anzeigen"); }
    QString panelQuit() const override { return QStringLiteral("Beenden"); }
    QString notifyStartBreak() const override { return QStringLiteral("Pause starten"); }
    QString notifyStartFocus() const override { return QStringLiteral("Fokus starten"); }
    QString showInPanel() const override { return QStringLiteral("Im Panel anzeigen"); }
    QString notifications() const override { return QStringLiteral("Benachrichtigungen"); }
    // settingOn and settingOff return the same text as animationsOn and animationsOff here, yet
    // they stay separate so each setting row can be worded on its own.
    QString settingOn() const override { return QStringLiteral("An"); }
    QString settingOff() const override { return QStringLiteral("Aus"); }
};

// Every call returns a reference to the same SDe, which lives until the program exits; callers can
// keep the reference but must never delete it.
const S &sDe()
{
    // A function-local static is built the first time this line runs. C++ makes that first build
    // safe when several threads call at once.
    static const SDe catalogue;
    return catalogue;
}
