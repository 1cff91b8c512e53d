/*
 * Supplies the Italian text for the strings the abstract catalogue S asks for. Each const override
 * either returns a fixed literal or fills numbered placeholders with QString::arg. Callers hold an
 * S reference and ask it for text, so they never depend on which language answered. The catalogue
 * keeps no state of its own, and sIt() hands out a reference to one instance built on first use.
 * Only timeLeft and streakChipName choose between singular and plural wording; the other numeric
 * methods put the number into a single template.
 */
#include "l10n/app_localizations_languages.h"

// Italian.
class SIt final : public S {
public:
    // Returns the bare language code with no region part, "it", just as the Japanese catalogue
    // returns "ja".
    QString localeName() const override { return QStringLiteral("it"); }

    // Timer screen
    QString breakTime() const override { return QStringLiteral("PAUSA"); }
    QString dayStreak() const override { return QStringLiteral("giorni di fila"); }
    // All hints sit on one line, separated by two spaces, a bullet and two spaces. The key letters
    // R, F and M stay unchanged, while the space key is written as "Spazio".
    QString keyboardHints() const override { return QStringLiteral("Spazio: Avvia/Ferma  •  R: Azzera  •  F: Schermo Intero  •  M: Monitor"); }

    // Settings sheet and duration picker
    QString settings() const override { return QStringLiteral("Impostazioni"); }
    QString focusDuration() const override { return QStringLiteral("Durata del Focus"); }
    QString breakDuration() const override { return QStringLiteral("Durata della Pausa"); }
    QString longBreakDuration() const override { return QStringLiteral("Pausa Lunga"); }
    QString longBreakInterval() const override { return QStringLiteral("Pausa Lunga ogni"); }
    QString dailyGoal() const override { return QStringLiteral("Obiettivo Giornaliero"); }
    QString dailyGoalTimes() const override { return QStringLiteral("Obiettivo Giornaliero (volte)"); }
    QString theme() const override { return QStringLiteral("Tema"); }
    QString language() const override { return QStringLiteral("Lingua"); }
    // This is plain substitution with no plural branch. nMin(25) gives "25 min", and nMin(1) gives
    // "1 min", which fits the abbreviation either way.
    QString nMin(int n) const override { return QStringLiteral("%1 min").arg(n); }
    QString nSessions(int n) const override { return QStringLiteral("%1 sessioni").arg(n); }
    QString nTimes(int n) const override { return QStringLiteral("%1 volte").arg(n); }
    QString set() const override { return QStringLiteral("Imposta"); }
    // The lower bound 1 is fixed in the text, and only the upper bound comes from max. For
    // example, customRange(60) gives "Personalizzato (1-60)".
    QString customRange(int max) const override
    {
        return QStringLiteral("Personalizzato (1-%1)").arg(max);
    }
    // Uses the same pattern with the minute unit inside the parentheses. For example,
    // customMinRange(120) gives "Personalizzato (1-120 min)".
    QString customMinRange(int max) const override
    {
        return QStringLiteral("Personalizzato (1-%1 min)").arg(max);
    }

    // Theme picker and theme names
    QString chooseTheme() const override { return QStringLiteral("Scegli il tuo Tema"); }
    // Theme names are returned in capitals, like breakTime. themeCoffee keeps its accented capital
    // È in the literal itself.
    QString themeMidnight() const override { return QStringLiteral("MEZZANOTTE"); }
    QString themeOcean() const override { return QStringLiteral("OCEANO"); }
    QString themeForest() const override { return QStringLiteral("FORESTA"); }
    QString themeSunset() const override { return QStringLiteral("TRAMONTO"); }
    QString themeLavender() const override { return QStringLiteral("LAVANDA"); }
    QString themeRose() const override { return QStringLiteral("ROSA"); }
    QString themeCoffee() const override { return QStringLiteral("CAFFÈ"); }
    QString themeArctic() const override { return QStringLiteral("ARTICO"); }
    QString themeNeon() const override { return QStringLiteral("NEON"); }
    QString themeCherry() const override { return QStringLiteral("CILIEGIA"); }
    // Italian names the pair white-and-black, the reverse order of the method name.
    QString themeBlackWhite() const override { return QStringLiteral("BIANCO E NERO"); }

    // Category picker and category names
    QString selectCategory() const override { return QStringLiteral("Scegli una Categoria"); }
    QString categoryLongPressHint() const override { return QStringLiteral("Tieni premuta una categoria per rimuoverla"); }
    QString newCategory() const override { return QStringLiteral("Nuova Categoria"); }
    QString categoryNameHint() const override { return QStringLiteral("Nome della categoria"); }
    QString add() const override { return QStringLiteral("Aggiungi"); }
    QString cancel() const override { return QStringLiteral("Annulla"); }
    QString remove() const override { return QStringLiteral("Rimuovi"); }
    QString removeCategoryConfirm() const override { return QStringLiteral("Rimuovere questa categoria?"); }
    QString categoryStudy() const override { return QStringLiteral("Studio"); }
    QString categoryWork() const override { return QStringLiteral("Lavoro"); }
    QString categoryExercise() const override { return QStringLiteral("Allenamento"); }
    QString categoryReading() const override { return QStringLiteral("Lettura"); }
    QString categoryCoding() const override { return QStringLiteral("Programmazione"); }
    QString categoryCreative() const override { return QStringLiteral("Creatività"); }

    // Statistics sheet
    QString statistics() const override { return QStringLiteral("Statistiche"); }
    QString today() const override { return QStringLiteral("Oggi"); }
    QString thisWeek() const override { return QStringLiteral("QUESTA SETTIMANA"); }
    QString allTime() const override { return QStringLiteral("DA SEMPRE"); }
    QString streak() const override { return QStringLiteral("Serie"); }
    QString days() const override { return QStringLiteral("giorni"); }
    QString focusTime() const override { return QStringLiteral("Tempo di Focus"); }
    QString times() const override { return QStringLiteral("volte"); }
    QString total() const override { return QStringLiteral("Totale"); }
    // Lower-case counterpart of today()'s "Oggi". Likewise, allTimeLabel's "in totale" differs in
    // both case and wording from allTime's "DA SEMPRE". These are separate literals, not case
    // conversions of one string.
    QString todayLabel() const override { return QStringLiteral("oggi"); }
    QString allTimeLabel() const override { return QStringLiteral("in totale"); }
    QString byCategory() const override { return QStringLiteral("PER CATEGORIA"); }
    QString noCategoryData() const override { return QStringLiteral("Ancora nessun dato per categoria"); }
    // Each chained arg call replaces the lowest-numbered placeholder still present, so hours fills
    // %1 and then minutes fills %2. For example, durationHM(2, 5) gives "2h 5m", with minutes not
    // padded to two digits. hours is qint64, so totals beyond the int range still format.
    QString durationHM(qint64 hours, int minutes) const override
    {
        return QStringLiteral("%1h %2m").arg(hours).arg(minutes);
    }
    // Same unit letter as durationHM with no hour part. For example, durationM(45) gives "45m".
    QString durationM(int minutes) const override { return QStringLiteral("%1m").arg(minutes); }
    // One-letter weekday initials. tueAbbr and wedAbbr both return "M", so a day can be told apart
    // only by where its letter is placed, not by the letter itself.
    QString monAbbr() const override { return QStringLiteral("L"); }
    QString tueAbbr() const override { return QStringLiteral("M"); }
    QString wedAbbr() const override { return QStringLiteral("M"); }
    QString thuAbbr() const override { return QStringLiteral("G"); }
    QString friAbbr() const override { return QStringLiteral("V"); }
    QString satAbbr() const override { return QStringLiteral("S"); }
    QString sunAbbr() const override { return QStringLiteral("D"); }

    // Achievements
    QString achievements() const override { return QStringLiteral("Traguardi"); }
    QString achievementUnlocked() const override { return QStringLiteral("Traguardo Sbloccato!"); }
    QString achieveFirstSteps() const override { return QStringLiteral("Primi Passi"); }
    QString achieveFirstStepsDesc() const override { return QStringLiteral("Completa la tua prima sessione di focus"); }
    QString achieveOnFire() const override { return QStringLiteral("In Fiamme"); }
    // The day counts here, and the session counts in the descriptions below, are part of the
    // literal rather than arguments. Each language's catalogue therefore carries its own copy of
    // these numbers.
    QString achieveOnFireDesc() const override { return QStringLiteral("Serie di 3 giorni"); }
    QString achieveUnstoppable() const override { return QStringLiteral("Inarrestabile"); }
    QString achieveUnstoppableDesc() const override { return QStringLiteral("Serie di 7 giorni"); }
    QString achieveLegend() const override { return QStringLiteral("Leggenda"); }
    QString achieveLegendDesc() const override { return QStringLiteral("Serie di 30 giorni"); }
    QString achieveFocused() const override { return QStringLiteral("Concentrato"); }
    QString achieveFocusedDesc() const override { return QStringLiteral("Completa 10 sessioni di focus"); }
    QString achieveDedicated() const override { return QStringLiteral("Costante"); }
    QString achieveDedicatedDesc() const override { return QStringLiteral("Completa 50 sessioni di focus"); }
    QString achieveMaster() const override { return QStringLiteral("Maestro"); }
    QString achieveMasterDesc() const override { return QStringLiteral("Completa 100 sessioni di focus"); }
    QString achieveGoalCrusher() const override { return QStringLiteral("Cacciatore di Obiettivi"); }
    QString achieveGoalCrusherDesc() const override { return QStringLiteral("Raggiungi il tuo obiettivo giornaliero"); }
    QString achieveEarlyBird() const override { return QStringLiteral("Mattiniero"); }
    // The hour 7 is fixed text as well, written without minutes or a unit.
    QString achieveEarlyBirdDesc() const override { return QStringLiteral("Inizia a concentrarti prima delle 7"); }

    // Rating prompt
    QString rateTitle() const override { return QStringLiteral("Ti piace BorritTimer?"); }
    // Uses the typographic apostrophe ’ rather than the ASCII one, as syncChooseAnotherFolder
    // does.
    QString rateMessage() const override { return QStringLiteral("Se ti piace l’app, prenditi un momento per valutarla. Il tuo feedback ci aiuta molto!"); }
    QString rateNow() const override { return QStringLiteral("Valuta Ora"); }
    QString rateLater() const override { return QStringLiteral("Più Tardi"); }
    QString rateNever() const override { return QStringLiteral("No, Grazie"); }

    // Update banner
    QString updateAvailable() const override { return QStringLiteral("Aggiornamento Disponibile"); }
    QString updateMessage() const override { return QStringLiteral("Una nuova versione ti aspetta!"); }
    QString updateNow() const override { return QStringLiteral("Aggiorna"); }

    // Display picker
    QString selectDisplay() const override { return QStringLiteral("Scegli uno Schermo"); }
    QString primaryDisplay() const override { return QStringLiteral("Schermo Principale"); }
    // n is inserted as given with no offset. For example, displayN(2) gives "Schermo 2".
    QString displayN(int n) const override { return QStringLiteral("Schermo %1").arg(n); }
    // The separator is the multiplication sign ×, not the letter x. For example,
    // displayResolution(1920, 1080) gives "1920 × 1080", the same text the Japanese catalogue
    // produces.
    QString displayResolution(int width, int height) const override
    {
        return QStringLiteral("%1 × %2").arg(width).arg(height);
    }

    // Language dialog
    QString chooseLanguage() const override { return QStringLiteral("Scegli la tua Lingua"); }

    // Desktop notifications
    QString notifyFocusComplete() const override { return QStringLiteral("Sessione di focus completata"); }
    // Starts with the accented capital È, which Italian uses for a sentence-initial "è".
    QString notifyFocusCompleteBody() const override { return QStringLiteral("È ora di fare una pausa."); }
    QString notifyBreakOver() const override { return QStringLiteral("Pausa finita"); }
    QString notifyBreakOverBody() const override { return QStringLiteral("È ora di tornare a concentrarti."); }

    // Names of the screen's controls, for tooltips and assistive technology
    QString closeWindow() const override { return QStringLiteral("Chiudi"); }
    QString fullScreen() const override { return QStringLiteral("Schermo intero"); }
    QString exitFullScreen() const override { return QStringLiteral("Esci da schermo intero"); }
    QString noSound() const override { return QStringLiteral("Nessun suono"); }
    QString addSound() const override { return QStringLiteral("Aggiungi suono"); }
    QString volume() const override { return QStringLiteral("Volume"); }
    QString soundRain() const override { return QStringLiteral("Pioggia"); }
    QString soundOceanWaves() const override { return QStringLiteral("Onde del mare"); }
    QString soundForestBirds() const override { return QStringLiteral("Uccelli nel bosco"); }
    QString soundFireplace() const override { return QStringLiteral("Caminetto"); }
    QString soundWind() const override { return QStringLiteral("Vento"); }
    QString soundNightCrickets() const override { return QStringLiteral("Grilli notturni"); }

    // Preference file
    QString cannotSaveProgress(const QString &reason) const override
    {
        // reason is inserted verbatim after the colon and space, with no translation of its own.
        // Because this is a single arg call, any placeholder-like text inside reason is not
        // expanded again.
        return QStringLiteral("Impossibile salvare i tuoi progressi: %1").arg(reason);
    }
    QString savingWorksAgain() const override { return QStringLiteral("Il salvataggio funziona di nuovo"); }
    QString settingsNotOpened() const override
    {
        // A single fixed sentence with no argument, so it cannot say which file failed or why.
        return QStringLiteral("Impossibile aprire il file delle impostazioni: le modifiche di questa sessione non verranno salvate.");
    }

    // Sleep and screen lock
    QString duringSleepOrLock() const override { return QStringLiteral("Durante sospensione o blocco schermo"); }
    QString keepCounting() const override { return QStringLiteral("Continua a contare"); }
    QString pauseFocus() const override { return QStringLiteral("Metti in pausa il focus"); }
    QString pausedWhileAway() const override { return QStringLiteral("Focus in pausa mentre eri via"); }
    QString pressSpaceToResume() const override { return QStringLiteral("Premi Spazio per riprendere"); }
    // Assistive technology
    QString timerFocusName(const QString &category) const override { return QStringLiteral("Focus, %1").arg(category); }
    QString timerBreakName() const override { return QStringLiteral("Pausa"); }
    QString timeLeft(int minutes, int seconds) const override
    {
        // Each unit is built separately so its noun agrees with its own count. Exactly 1 takes the
        // singular, and every other value, including 0, takes the plural. For 1 minute and 30
        // seconds, m becomes "1 minuto" and s becomes "30 secondi".
        const QString m = minutes == 1 ? QStringLiteral("%1 minuto").arg(minutes) : QStringLiteral("%1 minuti").arg(minutes);
        const QString s = seconds == 1 ? QStringLiteral("%1 secondo").arg(seconds) : QStringLiteral("%1 secondi").arg(seconds);
        // The two-argument arg fills %1 and %2 in one pass, so the text placed for %1 is never
        // rescanned for placeholders. The example above gives "Tempo rimasto: 1 minuto e 30
        // secondi", and timeLeft(0, 1) gives "Tempo rimasto: 0 minuti e 1 secondo".
        return QStringLiteral("Tempo rimasto: %1 e %2").arg(m, s);
    }
    // Appends the state after the time text. For example, timerPausedAt(timeLeft(2, 0)) gives
    // "Tempo rimasto: 2 minuti e 0 secondi, in pausa". timerStoppedAt works the same way, while
    // the Japanese catalogue puts the state first.
    QString timerPausedAt(const QString &timeLeft) const override { return QStringLiteral("%1, in pausa").arg(timeLeft); }
    QString timerStoppedAt(const QString &timeLeft) const override { return QStringLiteral("%1, fermo").arg(timeLeft); }
    QString actionStart() const override { return QStringLiteral("Avvia"); }
    QString actionPause() const override { return QStringLiteral("Metti in pausa"); }
    QString actionReset() const override { return QStringLiteral("Azzera"); }
    QString actionSkipBreak() const override { return QStringLiteral("Salta la pausa"); }
    QString streakChipName(int days) const override
    {
        // The ternary picks a template before arg is applied, so only days == 1 reads "giorno".
        // For example, streakChipName(5) gives "Statistiche, 5 giorni di fila", and 0 also takes
        // the plural form.
        return (days == 1 ? QStringLiteral("Statistiche, %1 giorno di fila") : QStringLiteral("Statistiche, %1 giorni di fila")).arg(days);
    }
    QString categoryChipName(const QString &category) const override { return QStringLiteral("Categoria: %1").arg(category); }
    // Animations setting
    QString animations() const override { return QStringLiteral("Animazioni"); }
    QString animationsSystem() const override { return QStringLiteral("Sistema"); }
    QString animationsOn() const override { return QStringLiteral("Attive"); }
    // The three "off" words agree in gender and number with what they describe. "Disattivate" fits
    // the plural Animazioni, syncOff's "Disattivata" fits the feminine cartella, and settingOff's
    // "Disattivo" is masculine. They are not interchangeable.
    QString animationsOff() const override { return QStringLiteral("Disattivate"); }
    QString syncFolder() const override { return QStringLiteral("Cartella di sincronizzazione"); }
    QString syncOff() const override { return QStringLiteral("Disattivata"); }
    QString syncChooseAnotherFolder() const override { return QStringLiteral("Scegli un’altra cartella"); }
    QString syncStop() const override { return QStringLiteral("Interrompi la sincronizzazione"); }
    QString syncFolderDialogTitle() const override { return QStringLiteral("Scegli una cartella condivisa dal tuo servizio di sincronizzazione"); }
    // The panel item and its menu, the notification's buttons, and their settings
    QString panelFocus() const override { return QStringLiteral("Focus"); }
    QString panelBreak() const override { return QStringLiteral("Pausa"); }
    // time is placed after "mancano" exactly as passed. For example, an argument of "12:30" gives
    // "mancano 12:30".
    QString panelTimeLeft(const QString &time) const override { return QStringLiteral("mancano %1").arg(time); }
    QString panelPaused() const override { return QStringLiteral("In pausa"); }
    // panelStart, panelPause and panelReset have the same words as actionStart, actionPause and
    // actionReset. They remain separate methods, so each can be changed without touching the
    // other.
    QString panelStart() const override { return QStringLiteral("Avvia"); }
    QString panelPause() const override { return QStringLiteral("Metti in pausa"); }
    QString panelResume() const override { return QStringLiteral("Riprendi"); }
    QString panelReset() const override { return QStringLiteral("Azzera"); }
    QString panelShowTimer() const override { return QStringLiteral("Mostra il timer"); }
    QString panelQuit() const override { return QStringLiteral("Esci"); }
    QString notifyStartBreak() const override { return QStringLiteral("Inizia la pausa"); }
    QString notifyStartFocus() const override { return QStringLiteral("Inizia il focus"); }
    QString showInPanel() const override { return QStringLiteral("Mostra nel pannello"); }
    QString notifications() const override { return QStringLiteral("Notifiche"); }
    QString settingOn() const override { return QStringLiteral("Attivo"); }
    // settingOn and settingOff use the masculine forms "Attivo" and "Disattivo". animationsOn uses
    // the plural "Attive".
    QString settingOff() const override { return QStringLiteral("Disattivo"); }
};

// Uses a function-local static, built on the first call and destroyed at program exit. C++11
// guarantees its initialisation runs once, even when several threads make that first call
// together. The returned reference stays valid for the rest of the run, so callers may keep it.
const S &sIt()
{
    static const SIt catalogue;
    return catalogue;
}
