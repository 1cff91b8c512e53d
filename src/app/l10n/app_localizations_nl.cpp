/*
 * Supplies the Dutch text for every message the app asks of the S interface. SNl overrides each
 * virtual getter with a fixed literal. Unlike the Korean catalogue, a few getters choose between
 * singular and plural templates depending on their number before filling them with QString::arg.
 * The sNl accessor builds one SNl on its first call and returns references to that one object, and
 * since the class holds no mutable state the getters can be called in any order.
 */
#include "l10n/app_localizations_languages.h"

// Dutch.
class SNl final : public S {
public:
    // SNl is final, so these overrides are the Dutch catalogue's last word. localeName returns the
    // bare tag "nl" rather than display text.
    QString localeName() const override { return QStringLiteral("nl"); }

    // Timer screen
    QString breakTime() const override { return QStringLiteral("PAUZE"); }
    QString dayStreak() const override { return QStringLiteral("dagen op rij"); }
    // The key letters and the word for Space are plain literal text. Nothing here links them to
    // the real key handling, so editing them changes only the on-screen hint.
    QString keyboardHints() const override { return QStringLiteral("Spatie: Start/Stop  •  R: Reset  •  F: Volledig Scherm  •  M: Monitor"); }

    // Settings sheet and duration picker
    QString settings() const override { return QStringLiteral("Instellingen"); }
    QString focusDuration() const override { return QStringLiteral("Focusduur"); }
    QString breakDuration() const override { return QStringLiteral("Pauzeduur"); }
    QString longBreakDuration() const override { return QStringLiteral("Lange Pauze"); }
    QString longBreakInterval() const override { return QStringLiteral("Lange Pauze elke"); }
    QString dailyGoal() const override { return QStringLiteral("Dagdoel"); }
    QString dailyGoalTimes() const override { return QStringLiteral("Dagdoel (keer)"); }
    QString theme() const override { return QStringLiteral("Thema"); }
    QString language() const override { return QStringLiteral("Taal"); }
    // Unlike the Korean catalogue, Dutch puts a space between the number and its unit. None of
    // these three templates changes with the count, so nSessions(1) still reads "1 sessies".
    QString nMin(int n) const override { return QStringLiteral("%1 min").arg(n); }
    QString nSessions(int n) const override { return QStringLiteral("%1 sessies").arg(n); }
    QString nTimes(int n) const override { return QStringLiteral("%1 keer").arg(n); }
    QString set() const override { return QStringLiteral("Instellen"); }
    QString customRange(int max) const override
    {
        // Only the upper bound is a parameter, and the lower bound 1 is fixed text.
        // customRange(60) gives "Aangepast (1-60)", and customMinRange(60) adds " min" inside the
        // parentheses.
        return QStringLiteral("Aangepast (1-%1)").arg(max);
    }
    QString customMinRange(int max) const override
    {
        return QStringLiteral("Aangepast (1-%1 min)").arg(max);
    }

    // Theme picker and theme names
    QString chooseTheme() const override { return QStringLiteral("Kies je Thema"); }
    // The theme names are stored in capitals in the literals themselves, so they show in capitals
    // however the widget that draws them is styled.
    QString themeMidnight() const override { return QStringLiteral("MIDDERNACHT"); }
    QString themeOcean() const override { return QStringLiteral("OCEAAN"); }
    QString themeForest() const override { return QStringLiteral("BOS"); }
    QString themeSunset() const override { return QStringLiteral("ZONSONDERGANG"); }
    QString themeLavender() const override { return QStringLiteral("LAVENDEL"); }
    QString themeRose() const override { return QStringLiteral("ROOS"); }
    QString themeCoffee() const override { return QStringLiteral("KOFFIE"); }
    QString themeArctic() const override { return QStringLiteral("ARCTISCH"); }
    QString themeNeon() const override { return QStringLiteral("NEON"); }
    QString themeCherry() const override { return QStringLiteral("KERS"); }
    QString themeBlackWhite() const override { return QStringLiteral("ZWART-WIT"); }

    // Category picker and category names
    QString selectCategory() const override { return QStringLiteral("Kies een Categorie"); }
    QString categoryLongPressHint() const override { return QStringLiteral("Houd een categorie ingedrukt om deze te verwijderen"); }
    QString newCategory() const override { return QStringLiteral("Nieuwe Categorie"); }
    QString categoryNameHint() const override { return QStringLiteral("Naam van de categorie"); }
    QString add() const override { return QStringLiteral("Toevoegen"); }
    QString cancel() const override { return QStringLiteral("Annuleren"); }
    QString remove() const override { return QStringLiteral("Verwijderen"); }
    QString removeCategoryConfirm() const override { return QStringLiteral("Deze categorie verwijderen?"); }
    QString categoryStudy() const override { return QStringLiteral("Studie"); }
    QString categoryWork() const override { return QStringLiteral("Werk"); }
    QString categoryExercise() const override { return QStringLiteral("Sport"); }
    QString categoryReading() const override { return QStringLiteral("Lezen"); }
    QString categoryCoding() const override { return QStringLiteral("Programmeren"); }
    QString categoryCreative() const override { return QStringLiteral("Creatief"); }

    // Statistics sheet
    QString statistics() const override { return QStringLiteral("Statistieken"); }
    QString today() const override { return QStringLiteral("Vandaag"); }
    // thisWeek, allTime and byCategory are capitalised in their literals, while today is not.
    // todayLabel and allTimeLabel are separate lower-case variants, so the right one must be
    // picked for each place it appears.
    QString thisWeek() const override { return QStringLiteral("DEZE WEEK"); }
    QString allTime() const override { return QStringLiteral("ALLER TIJDEN"); }
    QString streak() const override { return QStringLiteral("Reeks"); }
    QString days() const override { return QStringLiteral("dagen"); }
    QString focusTime() const override { return QStringLiteral("Focustijd"); }
    QString times() const override { return QStringLiteral("keer"); }
    QString total() const override { return QStringLiteral("Totaal"); }
    QString todayLabel() const override { return QStringLiteral("vandaag"); }
    QString allTimeLabel() const override { return QStringLiteral("in totaal"); }
    QString byCategory() const override { return QStringLiteral("PER CATEGORIE"); }
    QString noCategoryData() const override { return QStringLiteral("Nog geen gegevens per categorie"); }
    QString durationHM(qint64 hours, int minutes) const override
    {
        // The hours unit is "u" and the minutes unit is "m", with no plural handling. hours uses
        // the qint64 overload of arg, and neither value is zero-padded, so durationHM(1, 5) gives
        // "1u 5m".
        return QStringLiteral("%1u %2m").arg(hours).arg(minutes);
    }
    // The unit here is "m", whereas nMin above uses "min". The two getters therefore print
    // different text for the same number and must not be swapped.
    QString durationM(int minutes) const override { return QStringLiteral("%1m").arg(minutes); }
    QString monAbbr() const override { return QStringLiteral("Ma"); }
    QString tueAbbr() const override { return QStringLiteral("Di"); }
    QString wedAbbr() const override { return QStringLiteral("Wo"); }
    QString thuAbbr() const override { return QStringLiteral("Do"); }
    QString friAbbr() const override { return QStringLiteral("Vr"); }
    QString satAbbr() const override { return QStringLiteral("Za"); }
    QString sunAbbr() const override { return QStringLiteral("Zo"); }

    // Achievements
    QString achievements() const override { return QStringLiteral("Prestaties"); }
    QString achievementUnlocked() const override { return QStringLiteral("Prestatie Ontgrendeld!"); }
    QString achieveFirstSteps() const override { return QStringLiteral("Eerste Stappen"); }
    QString achieveFirstStepsDesc() const override { return QStringLiteral("Voltooi je eerste focussessie"); }
    QString achieveOnFire() const override { return QStringLiteral("In Vuur en Vlam"); }
    QString achieveOnFireDesc() const override { return QStringLiteral("Reeks van 3 dagen"); }
    QString achieveUnstoppable() const override { return QStringLiteral("Onstuitbaar"); }
    QString achieveUnstoppableDesc() const override { return QStringLiteral("Reeks van 7 dagen"); }
    QString achieveLegend() const override { return QStringLiteral("Legende"); }
    QString achieveLegendDesc() const override { return QStringLiteral("Reeks van 30 dagen"); }
    QString achieveFocused() const override { return QStringLiteral("Gefocust"); }
    QString achieveFocusedDesc() const override { return QStringLiteral("Voltooi 10 focussessies"); }
    QString achieveDedicated() const override { return QStringLiteral("Toegewijd"); }
    QString achieveDedicatedDesc() const override { return QStringLiteral("Voltooi 50 focussessies"); }
    QString achieveMaster() const override { return QStringLiteral("Meester"); }
    QString achieveMasterDesc() const override { return QStringLiteral("Voltooi 100 focussessies"); }
    QString achieveGoalCrusher() const override { return QStringLiteral("Doelenjager"); }
    QString achieveGoalCrusherDesc() const override { return QStringLiteral("Haal je dagdoel"); }
    QString achieveEarlyBird() const override { return QStringLiteral("Vroege Vogel"); }
    QString achieveEarlyBirdDesc() const override { return QStringLiteral("Begin vóór 7 uur met focussen"); }

    // Rating prompt
    QString rateTitle() const override { return QStringLiteral("Bevalt BorritTimer?"); }
    QString rateMessage() const override { return QStringLiteral("Vind je de app leuk? Neem dan even de tijd om hem te beoordelen. Je feedback helpt ons enorm!"); }
    QString rateNow() const override { return QStringLiteral("Nu Beoordelen"); }
    QString rateLater() const override { return QStringLiteral("Later"); }
    QString rateNever() const override { return QStringLiteral("Nee, Bedankt"); }

    // Update banner
    QString updateAvailable() const override { return QStringLiteral("Update Beschikbaar"); }
    QString updateMessage() const override { return QStringLiteral("Er staat een nieuwe versie voor je klaar!"); }
    QString updateNow() const override { return QStringLiteral("Bijwerken"); }

    // Display picker
    QString selectDisplay() const override { return QStringLiteral("Kies een Scherm"); }
    QString primaryDisplay() const override { return QStringLiteral("Hoofdscherm"); }
    // n is shown exactly as passed, so the caller decides whether displays are numbered from 0 or
    // from 1.
    QString displayN(int n) const override { return QStringLiteral("Scherm %1").arg(n); }
    QString displayResolution(int width, int height) const override
    {
        // The template has no Dutch words and matches the Korean one. It uses the multiplication
        // sign with width before height, so (2560, 1440) gives "2560 × 1440".
        return QStringLiteral("%1 × %2").arg(width).arg(height);
    }

    // Language dialog
    QString chooseLanguage() const override { return QStringLiteral("Kies je Taal"); }

    // Desktop notifications
    QString notifyFocusComplete() const override { return QStringLiteral("Focussessie voltooid"); }
    QString notifyFocusCompleteBody() const override { return QStringLiteral("Tijd voor een pauze."); }
    QString notifyBreakOver() const override { return QStringLiteral("Pauze voorbij"); }
    QString notifyBreakOverBody() const override { return QStringLiteral("Klaar om weer te focussen?"); }

    // Names of the screen's controls, for tooltips and assistive technology
    QString closeWindow() const override { return QStringLiteral("Sluiten"); }
    QString fullScreen() const override { return QStringLiteral("Volledig scherm"); }
    QString exitFullScreen() const override { return QStringLiteral("Volledig scherm verlaten"); }
    QString noSound() const override { return QStringLiteral("Geen geluid"); }
    QString addSound() const override { return QStringLiteral("Geluid toevoegen"); }
    QString volume() const override { return QStringLiteral("Volume"); }
    QString soundRain() const override { return QStringLiteral("Regen"); }
    QString soundOceanWaves() const override { return QStringLiteral("Golven"); }
    QString soundForestBirds() const override { return QStringLiteral("Bosvogels"); }
    QString soundFireplace() const override { return QStringLiteral("Haardvuur"); }
    QString soundWind() const override { return QStringLiteral("Wind"); }
    QString soundNightCrickets() const override { return QStringLiteral("Krekels in de nacht"); }

    // Preference file
    QString cannotSaveProgress(const QString &reason) const override
    {
        // The reason is inserted verbatim after the colon. arg does not rescan what it inserts, so
        // any percent sequences inside the reason show literally.
        return QStringLiteral("Je voortgang kan niet worden opgeslagen: %1").arg(reason);
    }
    QString savingWorksAgain() const override { return QStringLiteral("Opslaan werkt weer"); }
    QString settingsNotOpened() const override
    {
        return QStringLiteral("Je instellingenbestand kon niet worden geopend, dus wijzigingen in deze sessie worden niet opgeslagen.");
    }

    // Sleep and screen lock
    QString duringSleepOrLock() const override { return QStringLiteral("Tijdens slaapstand of schermvergrendeling"); }
    QString keepCounting() const override { return QStringLiteral("Blijven aftellen"); }
    QString pauseFocus() const override { return QStringLiteral("Focus pauzeren"); }
    QString pausedWhileAway() const override { return QStringLiteral("Focus gepauzeerd terwijl je weg was"); }
    QString pressSpaceToResume() const override { return QStringLiteral("Druk op Spatie om verder te gaan"); }
    // Assistive technology
    QString timerFocusName(const QString &category) const override { return QStringLiteral("Focus, %1").arg(category); }
    QString timerBreakName() const override { return QStringLiteral("Pauze"); }
    QString timeLeft(int minutes, int seconds) const override
    {
        // Only an exact 1 picks the singular noun. Every other value, including 0 and negative
        // numbers, takes the plural, so 0 gives "0 minuten".
        const QString m = minutes == 1 ? QStringLiteral("%1 minuut").arg(minutes) : QStringLiteral("%1 minuten").arg(minutes);
        const QString s = seconds == 1 ? QStringLiteral("%1 seconde").arg(seconds) : QStringLiteral("%1 seconden").arg(seconds);
        // The multi-argument arg fills %1 and %2 in a single pass, so text already put in for %1
        // is not scanned again when %2 is filled. timeLeft(1, 30) gives "Nog 1 minuut 30
        // seconden", and timeLeft(2, 1) gives "Nog 2 minuten 1 seconde".
        return QStringLiteral("Nog %1 %2").arg(m, s);
    }
    // The time string arrives already formatted and the state word follows it, the reverse of the
    // Korean order. A timeLeft of "Nog 3 minuten 0 seconden" becomes "Nog 3 minuten 0 seconden,
    // gepauzeerd".
    QString timerPausedAt(const QString &timeLeft) const override { return QStringLiteral("%1, gepauzeerd").arg(timeLeft); }
    QString timerStoppedAt(const QString &timeLeft) const override { return QStringLiteral("%1, gestopt").arg(timeLeft); }
    QString actionStart() const override { return QStringLiteral("Starten"); }
    QString actionPause() const override { return QStringLiteral("Pauzeren"); }
    QString actionReset() const override { return QStringLiteral("Opnieuw instellen"); }
    QString actionSkipBreak() const override { return QStringLiteral("Pauze overslaan"); }
    QString streakChipName(int days) const override
    {
        // The ternary is in parentheses so that arg applies to whichever template was chosen.
        // Without them, the arg call would bind only to the plural literal. days == 1 gives
        // "Statistieken, 1 dag op rij", while 0, 2 or any other value takes "dagen".
        return (days == 1 ? QStringLiteral("Statistieken, %1 dag op rij") : QStringLiteral("Statistieken, %1 dagen op rij")).arg(days);
    }
    QString categoryChipName(const QString &category) const override { return QStringLiteral("Categorie: %1").arg(category); }
    // Animations setting
    QString animations() const override { return QStringLiteral("Animaties"); }
    QString animationsSystem() const override { return QStringLiteral("Systeem"); }
    QString animationsOn() const override { return QStringLiteral("Aan"); }
    QString animationsOff() const override { return QStringLiteral("Uit"); }
    QString syncFolder() const override { return QStringLiteral("Synchronisatiemap"); }
    // This gives the same word as animationsOff and settingOff. All three are independent
    // overrides, so a change in one does not reach the others.
    QString syncOff() const override { return QStringLiteral("Uit"); }
    QString syncChooseAnotherFolder() const override { return QStringLiteral("Andere map kiezen"); }
    QString syncStop() const override { return QStringLiteral("Stoppen met synchroniseren"); }
    QString syncFolderDialogTitle() const override { return QStringLiteral("Kies een map die je synchronisatiedienst deelt"); }
    // The panel item and its menu, the notification's buttons, and their settings
    QString panelFocus() const override { return QStringLiteral("Focus"); }
    QString panelBreak() const override { return QStringLiteral("Pauze"); }
    // Dutch puts "nog" before the time, so time fills %1 at the end, where the Korean template has
    // its time first. "12:00" would become "nog 12:00".
    QString panelTimeLeft(const QString &time) const override { return QStringLiteral("nog %1").arg(time); }
    QString panelPaused() const override { return QStringLiteral("Gepauzeerd"); }
    QString panelStart() const override { return QStringLiteral("Starten"); }
    QString panelPause() const override { return QStringLiteral("Pauzeren"); }
    QString panelResume() const override { return QStringLiteral("Hervatten"); }
    // This is worded differently from actionReset, although both name a reset. Tooltips and the
    // panel menu can therefore show different text for the same action.
    QString panelReset() const override { return QStringLiteral("Opnieuw beginnen"); }
    QString panelShowTimer() const override { return QStringLiteral("Timer tonen"); }
    QString panelQuit() const override { return QStringLiteral("Afsluiten"); }
    QString notifyStartBreak() const override { return QStringLiteral("Pauze starten"); }
    QString notifyStartFocus() const override { return QStringLiteral("Focus starten"); }
    QString showInPanel() const override { return QStringLiteral("In het paneel tonen"); }
    QString notifications() const override { return QStringLiteral("Meldingen"); }
    QString settingOn() const override { return QStringLiteral("Aan"); }
    QString settingOff() const override { return QStringLiteral("Uit"); }
};

const S &sNl()
{
    // This function-local static is built on the first call, only once even if first calls happen
    // at the same time, and destroyed at program exit. References returned before then must not be
    // kept past shutdown.
    static const SNl catalogue;
    return catalogue;
}
