/*
 * Supplies the English text for the S string catalogue: SEn overrides S's virtual methods, each
 * returning a fixed literal or a small format whose %1 and %2 placeholders are filled by
 * QString::arg. Callers reach it only through sEn(), which builds one SEn on first use and returns
 * the same reference after that. The object holds no data members, so calls never change it and
 * need no particular order. Methods that take numbers or text only substitute them; they do no
 * range checks.
 */
#include "l10n/app_localizations_languages.h"

// English.
class SEn final : public S {
public:
    // Two-letter language code for this catalogue; the Spanish catalogue returns "es" in the same
    // form.
    QString localeName() const override { return QStringLiteral("en"); }

    // Timer screen
    QString breakTime() const override { return QStringLiteral("BREAK TIME"); }
    QString dayStreak() const override { return QStringLiteral("day streak"); }
    // All four key hints are one string, separated by bullet characters with two spaces on each
    // side. The key names Space, R, F and M are plain text here, not looked up, so they appear
    // exactly as written.
    QString keyboardHints() const override { return QStringLiteral("Space: Start/Stop  •  R: Reset  •  F: Fullscreen  •  M: Monitor"); }

    // Settings sheet and duration picker
    QString settings() const override { return QStringLiteral("Settings"); }
    QString focusDuration() const override { return QStringLiteral("Focus Duration"); }
    QString breakDuration() const override { return QStringLiteral("Break Duration"); }
    QString longBreakDuration() const override { return QStringLiteral("Long Break"); }
    QString longBreakInterval() const override { return QStringLiteral("Long Break Every"); }
    QString dailyGoal() const override { return QStringLiteral("Daily Goal"); }
    QString dailyGoalTimes() const override { return QStringLiteral("Daily Goal (times)"); }
    QString theme() const override { return QStringLiteral("Theme"); }
    QString language() const override { return QStringLiteral("Language"); }
    // The number only replaces %1 in its decimal form, with no padding: nMin(25) gives "25 min".
    // nSessions and nTimes follow the same single-placeholder pattern.
    QString nMin(int n) const override { return QStringLiteral("%1 min").arg(n); }
    QString nSessions(int n) const override { return QStringLiteral("%1 sessions").arg(n); }
    QString nTimes(int n) const override { return QStringLiteral("%1 times").arg(n); }
    QString set() const override { return QStringLiteral("Set"); }
    // max fills only the upper bound. The lower bound 1 is fixed in the literal, so
    // customRange(99) gives "Custom (1-99)". customMinRange differs only by adding the unit,
    // giving "Custom (1-99 min)".
    QString customRange(int max) const override { return QStringLiteral("Custom (1-%1)").arg(max); }
    QString customMinRange(int max) const override
    {
        return QStringLiteral("Custom (1-%1 min)").arg(max);
    }

    // Theme picker and theme names
    QString chooseTheme() const override { return QStringLiteral("Choose Theme"); }
    // Theme names are capitalised in the literal itself rather than upper-cased at run time, so
    // each language chooses its own capitals.
    QString themeMidnight() const override { return QStringLiteral("MIDNIGHT"); }
    QString themeOcean() const override { return QStringLiteral("OCEAN"); }
    QString themeForest() const override { return QStringLiteral("FOREST"); }
    QString themeSunset() const override { return QStringLiteral("SUNSET"); }
    QString themeLavender() const override { return QStringLiteral("LAVENDER"); }
    QString themeRose() const override { return QStringLiteral("ROSE"); }
    QString themeCoffee() const override { return QStringLiteral("COFFEE"); }
    QString themeArctic() const override { return QStringLiteral("ARCTIC"); }
    QString themeNeon() const override { return QStringLiteral("NEON"); }
    QString themeCherry() const override { return QStringLiteral("CHERRY"); }
    QString themeBlackWhite() const override { return QStringLiteral("BLACK WHITE"); }

    // Category picker and category names
    QString selectCategory() const override { return QStringLiteral("Select Category"); }
    QString categoryLongPressHint() const override { return QStringLiteral("Long-press a category to remove it"); }
    QString newCategory() const override { return QStringLiteral("New Category"); }
    QString categoryNameHint() const override { return QStringLiteral("Category name"); }
    QString add() const override { return QStringLiteral("Add"); }
    QString cancel() const override { return QStringLiteral("Cancel"); }
    QString remove() const override { return QStringLiteral("Remove"); }
    QString removeCategoryConfirm() const override { return QStringLiteral("Remove this category?"); }
    // Display names for the built-in categories. The Spanish catalogue returns different words for
    // the same methods, so the text here depends on the active language.
    QString categoryStudy() const override { return QStringLiteral("Study"); }
    QString categoryWork() const override { return QStringLiteral("Work"); }
    QString categoryExercise() const override { return QStringLiteral("Exercise"); }
    QString categoryReading() const override { return QStringLiteral("Reading"); }
    QString categoryCoding() const override { return QStringLiteral("Coding"); }
    QString categoryCreative() const override { return QStringLiteral("Creative"); }

    // Statistics sheet
    QString statistics() const override { return QStringLiteral("Statistics"); }
    QString today() const override { return QStringLiteral("Today"); }
    // THIS WEEK and ALL TIME are capitalised in the literal, while today() and the lower-case
    // todayLabel() and allTimeLabel() are separate methods. This lets each casing and wording be
    // translated on its own.
    QString thisWeek() const override { return QStringLiteral("THIS WEEK"); }
    QString allTime() const override { return QStringLiteral("ALL TIME"); }
    QString streak() const override { return QStringLiteral("Streak"); }
    QString days() const override { return QStringLiteral("days"); }
    QString focusTime() const override { return QStringLiteral("Focus Time"); }
    QString times() const override { return QStringLiteral("times"); }
    QString total() const override { return QStringLiteral("Total"); }
    QString todayLabel() const override { return QStringLiteral("today"); }
    QString allTimeLabel() const override { return QStringLiteral("all time"); }
    QString byCategory() const override { return QStringLiteral("BY CATEGORY"); }
    QString noCategoryData() const override { return QStringLiteral("No category data yet"); }
    // Chained arg calls fill %1 first and then the lowest remaining placeholder, %2. durationHM(2,
    // 5) therefore gives "2h 5m", with no zero padding on the minutes. hours is qint64 and uses
    // the 64-bit overload of arg, so large totals print in full.
    QString durationHM(qint64 hours, int minutes) const override
    {
        return QStringLiteral("%1h %2m").arg(hours).arg(minutes);
    }
    // durationM(45) gives "45m"; this is the form used when there is no hour part to show.
    QString durationM(int minutes) const override { return QStringLiteral("%1m").arg(minutes); }
    // One-letter weekday labels. Tuesday and Thursday both give "T", and Saturday and Sunday both
    // give "S", so only a label's position distinguishes those days.
    QString monAbbr() const override { return QStringLiteral("M"); }
    QString tueAbbr() const override { return QStringLiteral("T"); }
    QString wedAbbr() const override { return QStringLiteral("W"); }
    QString thuAbbr() const override { return QStringLiteral("T"); }
    QString friAbbr() const override { return QStringLiteral("F"); }
    QString satAbbr() const override { return QStringLiteral("S"); }
    QString sunAbbr() const override { return QStringLiteral("S"); }

    // Achievements
    QString achievements() const override { return QStringLiteral("Achievements"); }
    QString achievementUnlocked() const override { return QStringLiteral("Achievement Unlocked!"); }
    // The thresholds in these descriptions (3, 7 and 30 days; 10, 50 and 100 sessions; 7 AM) are
    // part of the fixed text, not parameters.
    QString achieveFirstSteps() const override { return QStringLiteral("First Steps"); }
    QString achieveFirstStepsDesc() const override { return QStringLiteral("Complete your first focus session"); }
    QString achieveOnFire() const override { return QStringLiteral("On Fire"); }
    QString achieveOnFireDesc() const override { return QStringLiteral("3 day streak"); }
    QString achieveUnstoppable() const override { return QStringLiteral("Unstoppable"); }
    QString achieveUnstoppableDesc() const override { return QStringLiteral("7 day streak"); }
    QString achieveLegend() const override { return QStringLiteral("Legend"); }
    QString achieveLegendDesc() const override { return QStringLiteral("30 day streak"); }
    QString achieveFocused() const override { return QStringLiteral("Focused"); }
    QString achieveFocusedDesc() const override { return QStringLiteral("Complete 10 focus sessions"); }
    QString achieveDedicated() const override { return QStringLiteral("Dedicated"); }
    QString achieveDedicatedDesc() const override { return QStringLiteral("Complete 50 focus sessions"); }
    QString achieveMaster() const override { return QStringLiteral("Master"); }
    QString achieveMasterDesc() const override { return QStringLiteral("Complete 100 focus sessions"); }
    QString achieveGoalCrusher() const override { return QStringLiteral("Goal Crusher"); }
    QString achieveGoalCrusherDesc() const override { return QStringLiteral("Hit your daily goal"); }
    QString achieveEarlyBird() const override { return QStringLiteral("Early Bird"); }
    QString achieveEarlyBirdDesc() const override { return QStringLiteral("Start focusing before 7 AM"); }

    // Rating prompt
    QString rateTitle() const override { return QStringLiteral("Enjoying BorritTimer?"); }
    QString rateMessage() const override { return QStringLiteral("If you like the app, please take a moment to rate it. Your feedback helps a lot!"); }
    QString rateNow() const override { return QStringLiteral("Rate Now"); }
    QString rateLater() const override { return QStringLiteral("Later"); }
    QString rateNever() const override { return QStringLiteral("No Thanks"); }

    // Update banner
    QString updateAvailable() const override { return QStringLiteral("Update Available"); }
    QString updateMessage() const override { return QStringLiteral("A new version is ready for you!"); }
    QString updateNow() const override { return QStringLiteral("Update"); }

    // Display picker
    QString selectDisplay() const override { return QStringLiteral("Select Display"); }
    QString primaryDisplay() const override { return QStringLiteral("Primary Display"); }
    // displayN(2) gives "Display 2"; the number is used exactly as passed, with no offset added
    // here.
    QString displayN(int n) const override { return QStringLiteral("Display %1").arg(n); }
    // displayResolution(1920, 1080) gives "1920 × 1080". The separator is the multiplication sign,
    // not the letter x, and it has a space on each side.
    QString displayResolution(int width, int height) const override
    {
        return QStringLiteral("%1 × %2").arg(width).arg(height);
    }

    // Language dialog
    QString chooseLanguage() const override { return QStringLiteral("Choose Your Language"); }

    // Desktop notifications
    QString notifyFocusComplete() const override { return QStringLiteral("Focus complete"); }
    // Each notification has a title method and a separate body method, so the two parts can be
    // translated independently.
    QString notifyFocusCompleteBody() const override { return QStringLiteral("Time for a break."); }
    QString notifyBreakOver() const override { return QStringLiteral("Break over"); }
    QString notifyBreakOverBody() const override { return QStringLiteral("Ready to focus again?"); }

    // Names of the screen's controls, for tooltips and assistive technology
    QString closeWindow() const override { return QStringLiteral("Close"); }
    QString fullScreen() const override { return QStringLiteral("Full screen"); }
    QString exitFullScreen() const override { return QStringLiteral("Exit full screen"); }
    QString noSound() const override { return QStringLiteral("No sound"); }
    QString addSound() const override { return QStringLiteral("Add sound"); }
    QString volume() const override { return QStringLiteral("Volume"); }
    QString soundRain() const override { return QStringLiteral("Rain"); }
    QString soundOceanWaves() const override { return QStringLiteral("Ocean waves"); }
    QString soundForestBirds() const override { return QStringLiteral("Forest birds"); }
    QString soundFireplace() const override { return QStringLiteral("Fireplace"); }
    QString soundWind() const override { return QStringLiteral("Wind"); }
    QString soundNightCrickets() const override { return QStringLiteral("Night crickets"); }

    // Preference file
    QString cannotSaveProgress(const QString &reason) const override
    {
        // reason is inserted as given after the colon: "disk full" gives "Can't save your
        // progress: disk full". Because this is the only arg call, any %-sequence inside reason is
        // left untouched.
        return QStringLiteral("Can't save your progress: %1").arg(reason);
    }
    QString savingWorksAgain() const override { return QStringLiteral("Saving works again"); }
    QString settingsNotOpened() const override
    {
        return QStringLiteral("Your settings file could not be opened, so the changes you make this time will not be saved.");
    }

    // Sleep and screen lock
    QString duringSleepOrLock() const override { return QStringLiteral("During sleep or screen lock"); }
    // These two choices are the options for the setting titled by duringSleepOrLock().
    // pausedWhileAway() and pressSpaceToResume() are the texts for the paused outcome.
    QString keepCounting() const override { return QStringLiteral("Keep counting"); }
    QString pauseFocus() const override { return QStringLiteral("Pause focus"); }
    QString pausedWhileAway() const override { return QStringLiteral("Focus paused while you were away"); }
    QString pressSpaceToResume() const override { return QStringLiteral("Press Space to resume"); }
    // Assistive technology
    QString timerFocusName(const QString &category) const override { return QStringLiteral("Focus, %1").arg(category); }
    QString timerBreakName() const override { return QStringLiteral("Break"); }
    // Only exactly 1 takes the singular; 0 and every other value, negatives included, take the
    // plural. timeLeft(1, 30) builds "1 minute" and "30 seconds" and returns "1 minute 30 seconds
    // left". The multi-argument arg fills %1 and %2 in a single pass.
    QString timeLeft(int minutes, int seconds) const override
    {
        const QString m = minutes == 1 ? QStringLiteral("%1 minute").arg(minutes) : QStringLiteral("%1 minutes").arg(minutes);
        const QString s = seconds == 1 ? QStringLiteral("%1 second").arg(seconds) : QStringLiteral("%1 seconds").arg(seconds);
        return QStringLiteral("%1 %2 left").arg(m, s);
    }
    // Inside these two bodies the parameter named timeLeft hides the method of the same name; they
    // only substitute the string they are given. timerPausedAt("1 minute left") gives "Paused, 1
    // minute left".
    QString timerPausedAt(const QString &timeLeft) const override { return QStringLiteral("Paused, %1").arg(timeLeft); }
    QString timerStoppedAt(const QString &timeLeft) const override { return QStringLiteral("Stopped, %1").arg(timeLeft); }
    QString actionStart() const override { return QStringLiteral("Start"); }
    QString actionPause() const override { return QStringLiteral("Pause"); }
    QString actionReset() const override { return QStringLiteral("Reset"); }
    QString actionSkipBreak() const override { return QStringLiteral("Skip break"); }
    // One phrase serves every count, because "day" here modifies "streak": streakChipName(5) gives
    // "Statistics, 5 day streak". The Spanish catalogue switches wording at 1.
    QString streakChipName(int days) const override
    {
        return QStringLiteral("Statistics, %1 day streak").arg(days);
    }
    QString categoryChipName(const QString &category) const override { return QStringLiteral("Category: %1").arg(category); }
    // Animations setting
    QString animations() const override { return QStringLiteral("Animations"); }
    // Three choices for the setting titled by animations(). The sync methods that follow title the
    // folder setting and its actions.
    QString animationsSystem() const override { return QStringLiteral("System"); }
    QString animationsOn() const override { return QStringLiteral("On"); }
    QString animationsOff() const override { return QStringLiteral("Off"); }
    QString syncFolder() const override { return QStringLiteral("Sync folder"); }
    QString syncOff() const override { return QStringLiteral("Off"); }
    QString syncChooseAnotherFolder() const override { return QStringLiteral("Choose another folder"); }
    QString syncStop() const override { return QStringLiteral("Stop syncing"); }
    QString syncFolderDialogTitle() const override { return QStringLiteral("Choose a folder that your sync service shares"); }
    // The panel item and its menu, the notification's buttons, and their settings
    QString panelFocus() const override { return QStringLiteral("Focus"); }
    QString panelBreak() const override { return QStringLiteral("Break"); }
    // panelTimeLeft("12:34") gives "12:34 left". The time text is inserted exactly as passed.
    QString panelTimeLeft(const QString &time) const override { return QStringLiteral("%1 left").arg(time); }
    QString panelPaused() const override { return QStringLiteral("Paused"); }
    QString panelStart() const override { return QStringLiteral("Start"); }
    QString panelPause() const override { return QStringLiteral("Pause"); }
    QString panelResume() const override { return QStringLiteral("Resume"); }
    QString panelReset() const override { return QStringLiteral("Reset"); }
    QString panelShowTimer() const override { return QStringLiteral("Show timer"); }
    QString panelQuit() const override { return QStringLiteral("Quit"); }
    QString notifyStartBreak() const override { return QStringLiteral("Start break"); }
    QString notifyStartFocus() const override { return QStringLiteral("Start focus"); }
    QString showInPanel() const override { return QStringLiteral("Show in the panel"); }
    QString notifications() const override { return QStringLiteral("Notifications"); }
    // settingOn and settingOff are kept apart from animationsOn and syncOff even though the
    // English words match. The Spanish catalogue needs different endings for each of them.
    QString settingOn() const override { return QStringLiteral("On"); }
    QString settingOff() const override { return QStringLiteral("Off"); }
};

// Returns the one English catalogue. The function-local static is built on the first call, with
// thread-safe initialisation guaranteed since C++11, and lives until program exit. The reference
// therefore stays valid and is the same object on every call.
const S &sEn()
{
    static const SEn catalogue;
    return catalogue;
}
