/*
 * Supplies the French text for the app: SFr overrides the string-returning methods of S, each
 * either returning a fixed literal or filling %1/%2 markers through QString::arg, and sFr hands
 * out one shared instance. The class has no fields, so every call only builds a new QString from
 * its arguments, and calls may come in any order and as often as needed. The few methods that take
 * a count choose French singular or plural wording themselves, so callers pass plain numbers.
 */
#include "l10n/app_localizations_languages.h"

// French.
class SFr final : public S {
public:
    // Gives the short language code rather than a display name; every other method returns text
    // meant to be shown or read aloud.
    QString localeName() const override { return QStringLiteral("fr"); }

    // Timer screen
    QString breakTime() const override { return QStringLiteral("PAUSE"); }
    // Contractions in this class use the typographic apostrophe U+2019 rather than the ASCII
    // quote, so text typed with a plain keyboard quote would not match the existing strings.
    QString dayStreak() const override { return QStringLiteral("jours d’affilée"); }
    // All four shortcuts share one line, separated by a bullet with two spaces on each side. The
    // key letters R, F and M stay as they are because they name keyboard keys, while the space bar
    // is spelled out as Espace, and each colon has a space before it in the French manner.
    QString keyboardHints() const override { return QStringLiteral("Espace : Démarrer/Arrêter  •  R : Réinitialiser  •  F : Plein Écran  •  M : Écran"); }

    // Settings sheet and duration picker
    QString settings() const override { return QStringLiteral("Paramètres"); }
    // The duration labels are written in title case, with capitals on the main nouns, unlike the
    // lower-case words returned by days(), times() and todayLabel().
    QString focusDuration() const override { return QStringLiteral("Durée de Concentration"); }
    QString breakDuration() const override { return QStringLiteral("Durée de Pause"); }
    QString longBreakDuration() const override { return QStringLiteral("Pause Longue"); }
    QString longBreakInterval() const override { return QStringLiteral("Pause Longue toutes les"); }
    QString dailyGoal() const override { return QStringLiteral("Objectif Quotidien"); }
    QString dailyGoalTimes() const override { return QStringLiteral("Objectif Quotidien (fois)"); }
    QString theme() const override { return QStringLiteral("Thème"); }
    QString language() const override { return QStringLiteral("Langue"); }
    // Puts n in place of %1 as a plain decimal, so nMin(25) gives "25 min". nMin, nSessions and
    // nTimes use one wording for every n, including 0 and negative values, unlike timeLeft and
    // streakChipName, which pick singular or plural.
    QString nMin(int n) const override { return QStringLiteral("%1 min").arg(n); }
    QString nSessions(int n) const override { return QStringLiteral("%1 sessions").arg(n); }
    QString nTimes(int n) const override { return QStringLiteral("%1 fois").arg(n); }
    QString set() const override { return QStringLiteral("Valider"); }
    // Only the upper bound is an argument; the lower bound 1 is fixed in the literal, so
    // customRange(60) gives "Personnalisé (1-60)".
    QString customRange(int max) const override
    {
        return QStringLiteral("Personnalisé (1-%1)").arg(max);
    }
    // Same shape as customRange, with the minute unit inside the parentheses, e.g.
    // customMinRange(120) gives "Personnalisé (1-120 min)".
    QString customMinRange(int max) const override
    {
        return QStringLiteral("Personnalisé (1-%1 min)").arg(max);
    }

    // Theme picker and theme names
    QString chooseTheme() const override { return QStringLiteral("Choisissez votre Thème"); }
    // Theme names are returned in capitals and keep their accents, as in OCÉAN and FORÊT.
    // QStringLiteral turns the literal into UTF-16 at compile time, so the compiler must read this
    // source as UTF-8 for the accented letters to come out right.
    QString themeMidnight() const override { return QStringLiteral("MINUIT"); }
    QString themeOcean() const override { return QStringLiteral("OCÉAN"); }
    QString themeForest() const override { return QStringLiteral("FORÊT"); }
    QString themeSunset() const override { return QStringLiteral("COUCHER DE SOLEIL"); }
    QString themeLavender() const override { return QStringLiteral("LAVANDE"); }
    QString themeRose() const override { return QStringLiteral("ROSE"); }
    QString themeCoffee() const override { return QStringLiteral("CAFÉ"); }
    QString themeArctic() const override { return QStringLiteral("ARCTIQUE"); }
    QString themeNeon() const override { return QStringLiteral("NÉON"); }
    QString themeCherry() const override { return QStringLiteral("CERISE"); }
    QString themeBlackWhite() const override { return QStringLiteral("NOIR ET BLANC"); }

    // Category picker and category names
    QString selectCategory() const override { return QStringLiteral("Choisissez une Catégorie"); }
    // Full sentence with no final period, unlike the notification bodies further down.
    QString categoryLongPressHint() const override { return QStringLiteral("Appuyez longuement sur une catégorie pour la supprimer"); }
    QString newCategory() const override { return QStringLiteral("Nouvelle Catégorie"); }
    QString categoryNameHint() const override { return QStringLiteral("Nom de la catégorie"); }
    QString add() const override { return QStringLiteral("Ajouter"); }
    // add, cancel and remove are plain button verbs with no category name in them, so the same
    // text fits any dialog that uses them.
    QString cancel() const override { return QStringLiteral("Annuler"); }
    QString remove() const override { return QStringLiteral("Supprimer"); }
    // French puts a space before the question mark; here it is an ordinary space, not the no-break
    // space used in categoryChipName.
    QString removeCategoryConfirm() const override { return QStringLiteral("Supprimer cette catégorie ?"); }
    // The six built-in category names are translated for meaning rather than word for word, e.g.
    // categoryExercise gives Sport and categoryCoding gives Programmation.
    QString categoryStudy() const override { return QStringLiteral("Études"); }
    QString categoryWork() const override { return QStringLiteral("Travail"); }
    QString categoryExercise() const override { return QStringLiteral("Sport"); }
    QString categoryReading() const override { return QStringLiteral("Lecture"); }
    QString categoryCoding() const override { return QStringLiteral("Programmation"); }
    QString categoryCreative() const override { return QStringLiteral("Créativité"); }

    // Statistics sheet
    QString statistics() const override { return QStringLiteral("Statistiques"); }
    // today() and todayLabel() return the same word with different capitalisation, and thisWeek
    // and allTime are fully upper-case, so these methods can't be swapped for one another without
    // changing how the text looks.
    QString today() const override { return QStringLiteral("Aujourd’hui"); }
    QString thisWeek() const override { return QStringLiteral("CETTE SEMAINE"); }
    QString allTime() const override { return QStringLiteral("DEPUIS LE DÉBUT"); }
    QString streak() const override { return QStringLiteral("Série"); }
    QString days() const override { return QStringLiteral("jours"); }
    QString focusTime() const override { return QStringLiteral("Temps de Concentration"); }
    QString times() const override { return QStringLiteral("fois"); }
    QString total() const override { return QStringLiteral("Total"); }
    QString todayLabel() const override { return QStringLiteral("aujourd’hui"); }
    QString allTimeLabel() const override { return QStringLiteral("au total"); }
    QString byCategory() const override { return QStringLiteral("PAR CATÉGORIE"); }
    QString noCategoryData() const override { return QStringLiteral("Pas encore de données par catégorie"); }
    // Chained arg calls each replace the lowest marker still left: the first puts hours in %1, the
    // second puts minutes in %2. hours is qint64, so a large total reaches the text without
    // narrowing to int. Minutes are not zero-padded, so durationHM(2, 5) gives "2h 5m" and
    // durationHM(0, 45) still shows "0h 45m".
    QString durationHM(qint64 hours, int minutes) const override
    {
        return QStringLiteral("%1h %2m").arg(hours).arg(minutes);
    }
    // durationM(45) gives "45m"; like durationHM it keeps the unit letters h and m rather than
    // French words.
    QString durationM(int minutes) const override { return QStringLiteral("%1m").arg(minutes); }
    // One letter per weekday, starting with Monday. Tuesday and Wednesday both give "M", so in a
    // row of these labels only their position tells them apart.
    QString monAbbr() const override { return QStringLiteral("L"); }
    QString tueAbbr() const override { return QStringLiteral("M"); }
    QString wedAbbr() const override { return QStringLiteral("M"); }
    QString thuAbbr() const override { return QStringLiteral("J"); }
    QString friAbbr() const override { return QStringLiteral("V"); }
    QString satAbbr() const override { return QStringLiteral("S"); }
    QString sunAbbr() const override { return QStringLiteral("D"); }

    // Achievements
    QString achievements() const override { return QStringLiteral("Succès"); }
    // The space before the exclamation mark follows French typography and is an ordinary space.
    QString achievementUnlocked() const override { return QStringLiteral("Succès Débloqué !"); }
    QString achieveFirstSteps() const override { return QStringLiteral("Premiers Pas"); }
    QString achieveFirstStepsDesc() const override { return QStringLiteral("Terminez votre première session de concentration"); }
    QString achieveOnFire() const override { return QStringLiteral("En Feu"); }
    // Counts in the achievement descriptions (3, 7 and 30 days; 10, 50 and 100 sessions) are
    // written into the literals rather than passed in, so a different count needs a new literal.
    QString achieveOnFireDesc() const override { return QStringLiteral("Série de 3 jours"); }
    QString achieveUnstoppable() const override { return QStringLiteral("Inarrêtable"); }
    QString achieveUnstoppableDesc() const override { return QStringLiteral("Série de 7 jours"); }
    QString achieveLegend() const override { return QStringLiteral("Légende"); }
    QString achieveLegendDesc() const override { return QStringLiteral("Série de 30 jours"); }
    QString achieveFocused() const override { return QStringLiteral("Concentré"); }
    QString achieveFocusedDesc() const override { return QStringLiteral("Terminez 10 sessions de concentration"); }
    QString achieveDedicated() const override { return QStringLiteral("Assidu"); }
    QString achieveDedicatedDesc() const override { return QStringLiteral("Terminez 50 sessions de concentration"); }
    QString achieveMaster() const override { return QStringLiteral("Maître"); }
    QString achieveMasterDesc() const override { return QStringLiteral("Terminez 100 sessions de concentration"); }
    QString achieveGoalCrusher() const override { return QStringLiteral("Chasseur d’Objectifs"); }
    QString achieveGoalCrusherDesc() const override { return QStringLiteral("Atteignez votre objectif quotidien"); }
    QString achieveEarlyBird() const override { return QStringLiteral("Lève-Tôt"); }
    // The hour is written in the French form "7 h", also fixed in the literal.
    QString achieveEarlyBirdDesc() const override { return QStringLiteral("Commencez à vous concentrer avant 7 h"); }

    // Rating prompt
    QString rateTitle() const override { return QStringLiteral("Vous aimez BorritTimer ?"); }
    // The polite vous form is used here as in the notification bodies and achievement
    // descriptions, addressing the user directly.
    QString rateMessage() const override { return QStringLiteral("Si l’application vous plaît, prenez un instant pour la noter. Votre avis nous aide beaucoup !"); }
    QString rateNow() const override { return QStringLiteral("Noter Maintenant"); }
    QString rateLater() const override { return QStringLiteral("Plus Tard"); }
    QString rateNever() const override { return QStringLiteral("Non Merci"); }

    // Update banner
    QString updateAvailable() const override { return QStringLiteral("Mise à Jour Disponible"); }
    // Text only; no version number is passed in, so the message is the same whatever version is
    // offered.
    QString updateMessage() const override { return QStringLiteral("Une nouvelle version vous attend !"); }
    QString updateNow() const override { return QStringLiteral("Mettre à Jour"); }

    // Display picker
    QString selectDisplay() const override { return QStringLiteral("Choisissez un Écran"); }
    QString primaryDisplay() const override { return QStringLiteral("Écran Principal"); }
    // displayN(2) gives "Écran 2"; the number is printed as passed, with no offset added here.
    QString displayN(int n) const override { return QStringLiteral("Écran %1").arg(n); }
    QString displayResolution(int width, int height) const override
    {
        // Uses the multiplication sign U+00D7 with a space on each side, e.g.
        // displayResolution(1920, 1080) gives "1920 × 1080"; the Hindi catalogue returns the same
        // text since it contains no words.
        return QStringLiteral("%1 × %2").arg(width).arg(height);
    }

    // Language dialog
    QString chooseLanguage() const override { return QStringLiteral("Choisissez votre Langue"); }

    // Desktop notifications
    QString notifyFocusComplete() const override { return QStringLiteral("Session de concentration terminée"); }
    // Titles and bodies come in pairs: bodies are full sentences ending in a period, titles have
    // no final punctuation.
    QString notifyFocusCompleteBody() const override { return QStringLiteral("C’est l’heure de faire une pause."); }
    QString notifyBreakOver() const override { return QStringLiteral("Fin de la pause"); }
    QString notifyBreakOverBody() const override { return QStringLiteral("C’est le moment de vous reconcentrer."); }

    // Names of the screen's controls, for tooltips and assistive technology
    QString closeWindow() const override { return QStringLiteral("Fermer"); }
    // fullScreen and exitFullScreen are separate names for the two states of one control, in
    // sentence case unlike the title-case labels of the settings sheet.
    QString fullScreen() const override { return QStringLiteral("Plein écran"); }
    QString exitFullScreen() const override { return QStringLiteral("Quitter le plein écran"); }
    QString noSound() const override { return QStringLiteral("Aucun son"); }
    QString addSound() const override { return QStringLiteral("Ajouter un son"); }
    QString volume() const override { return QStringLiteral("Volume"); }
    QString soundRain() const override { return QStringLiteral("Pluie"); }
    QString soundOceanWaves() const override { return QStringLiteral("Vagues de l’océan"); }
    QString soundForestBirds() const override { return QStringLiteral("Oiseaux de la forêt"); }
    QString soundFireplace() const override { return QStringLiteral("Feu de cheminée"); }
    QString soundWind() const override { return QStringLiteral("Vent"); }
    QString soundNightCrickets() const override { return QStringLiteral("Grillons nocturnes"); }

    // Preference file
    QString cannotSaveProgress(const QString &reason) const override
    {
        // reason is placed after the colon unchanged, e.g. a reason of "disque plein" gives
        // "Impossible d’enregistrer votre progression : disque plein". A single arg call replaces
        // %1 once and its result is not scanned again, so any % sign inside reason stays as
        // written.
        return QStringLiteral("Impossible d’enregistrer votre progression : %1").arg(reason);
    }
    QString savingWorksAgain() const override { return QStringLiteral("L’enregistrement fonctionne de nouveau"); }
    QString settingsNotOpened() const override
    {
        // Takes no argument, so unlike cannotSaveProgress the cause of the failure does not appear
        // in this message.
        return QStringLiteral("Impossible d’ouvrir votre fichier de réglages : les modifications de cette session ne seront pas enregistrées.");
    }

    // Sleep and screen lock
    QString duringSleepOrLock() const override { return QStringLiteral("En veille ou écran verrouillé"); }
    QString keepCounting() const override { return QStringLiteral("Continuer le décompte"); }
    QString pauseFocus() const override { return QStringLiteral("Mettre la concentration en pause"); }
    QString pausedWhileAway() const override { return QStringLiteral("Concentration mise en pause pendant votre absence"); }
    QString pressSpaceToResume() const override { return QStringLiteral("Appuyez sur Espace pour reprendre"); }
    // Assistive technology
    QString timerFocusName(const QString &category) const override { return QStringLiteral("Concentration, %1").arg(category); }
    QString timerBreakName() const override { return QStringLiteral("Pause"); }
    QString timeLeft(int minutes, int seconds) const override
    {
        // Counts of 0 and 1 take the singular, as French treats zero as singular; negative values
        // also fall into this branch. timeLeft(1, 30) gives "Il reste 1 minute et 30 secondes" and
        // timeLeft(0, 1) gives "Il reste 0 minute et 1 seconde".
        const QString m = minutes <= 1 ? QStringLiteral("%1 minute").arg(minutes) : QStringLiteral("%1 minutes").arg(minutes);
        const QString s = seconds <= 1 ? QStringLiteral("%1 seconde").arg(seconds) : QStringLiteral("%1 secondes").arg(seconds);
        // The two-argument arg fills %1 and %2 in a single pass, so text already placed from m is
        // never taken as a marker by a later substitution, as it could be with chained calls.
        return QStringLiteral("Il reste %1 et %2").arg(m, s);
    }
    // The state is appended after the text passed in, e.g. "Il reste 2 minutes et 5 secondes, en
    // pause"; the Hindi catalogue puts the state first.
    QString timerPausedAt(const QString &timeLeft) const override { return QStringLiteral("%1, en pause").arg(timeLeft); }
    QString timerStoppedAt(const QString &timeLeft) const override { return QStringLiteral("%1, arrêté").arg(timeLeft); }
    QString actionStart() const override { return QStringLiteral("Démarrer"); }
    QString actionPause() const override { return QStringLiteral("Mettre en pause"); }
    QString actionReset() const override { return QStringLiteral("Réinitialiser"); }
    QString actionSkipBreak() const override { return QStringLiteral("Passer la pause"); }
    QString streakChipName(int days) const override
    {
        // The ternary is in parentheses so arg applies to whichever literal is chosen. Days of 0
        // or 1 take the singular, so streakChipName(1) gives "Statistiques, 1 jour d’affilée" and
        // streakChipName(4) gives "Statistiques, 4 jours d’affilée".
        return (days <= 1 ? QStringLiteral("Statistiques, %1 jour d’affilée") : QStringLiteral("Statistiques, %1 jours d’affilée")).arg(days);
    }
    QString categoryChipName(const QString &category) const override { return QStringLiteral("Catégorie\u00A0: %1").arg(category); }
    // Animations setting
    QString animations() const override { return QStringLiteral("Animations"); }
    // Système, Activées and Désactivées agree with the feminine plural animations, while syncOff,
    // settingOff and the other on/off words below use the masculine singular.
    QString animationsSystem() const override { return QStringLiteral("Système"); }
    QString animationsOn() const override { return QStringLiteral("Activées"); }
    QString animationsOff() const override { return QStringLiteral("Désactivées"); }
    QString syncFolder() const override { return QStringLiteral("Dossier de synchronisation"); }
    QString syncOff() const override { return QStringLiteral("Désactivé"); }
    QString syncChooseAnotherFolder() const override { return QStringLiteral("Choisir un autre dossier"); }
    QString syncStop() const override { return QStringLiteral("Arrêter la synchronisation"); }
    // Full instruction in the polite form, used as the title of the folder dialog rather than a
    // short label.
    QString syncFolderDialogTitle() const override { return QStringLiteral("Choisissez un dossier partagé par votre service de synchronisation"); }
    // The panel item and its menu, the notification's buttons, and their settings
    QString panelFocus() const override { return QStringLiteral("Concentration"); }
    QString panelBreak() const override { return QStringLiteral("Pause"); }
    // The time string is inserted unchanged after encore, e.g. panelTimeLeft("12:00") gives
    // "encore 12:00".
    QString panelTimeLeft(const QString &time) const override { return QStringLiteral("encore %1").arg(time); }
    QString panelPaused() const override { return QStringLiteral("En pause"); }
    // panelStart, panelPause and panelReset have the same wording as actionStart, actionPause and
    // actionReset but are separate overrides, so one group can be reworded without changing the
    // other.
    QString panelStart() const override { return QStringLiteral("Démarrer"); }
    QString panelPause() const override { return QStringLiteral("Mettre en pause"); }
    QString panelResume() const override { return QStringLiteral("Reprendre"); }
    QString panelReset() const override { return QStringLiteral("Réinitialiser"); }
    QString panelShowTimer() const override { return QStringLiteral("Afficher le minuteur"); }
    QString panelQuit() const override { return QStringLiteral("Quitter"); }
    // The two notification buttons use the infinitive Commencer, matching the infinitive style of
    // the other actions in this class.
    QString notifyStartBreak() const override { return QStringLiteral("Commencer la pause"); }
    QString notifyStartFocus() const override { return QStringLiteral("Commencer la concentration"); }
    QString showInPanel() const override { return QStringLiteral("Afficher dans le panneau"); }
    QString notifications() const override { return QStringLiteral("Notifications"); }
    // settingOff returns the same text as syncOff, Désactivé.
    QString settingOn() const override { return QStringLiteral("Activé"); }
    QString settingOff() const override { return QStringLiteral("Désactivé"); }
};

// Returns the French catalogue as the base type S, so callers reach it only through the virtual
// methods.
const S &sFr()
{
    // A function-local static is built on the first call, and C++11 guarantees it is built once
    // even if threads reach this line together. It lasts until static destruction at program exit,
    // so each call returns a reference to the same object that stays valid until then.
    static const SFr catalogue;
    return catalogue;
}
