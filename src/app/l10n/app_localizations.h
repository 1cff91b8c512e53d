#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <stdexcept>

class QWidget;

// The user-interface texts of one language, read by key. Implementations
// (SAr ... SZh, one file each) return fixed texts and hold no state, so one
// shared instance per language serves every caller. Numbers inside texts are
// always the plain digits 0-9, whatever the language.
class S {
public:
    virtual ~S() = default;
    S(const S &) = delete;
    S &operator=(const S &) = delete;

    // The catalogue of the language in force at `context`: the widget's locale,
    // which it inherits from its window unless set on it. A widget whose locale
    // is none of the supported languages gets the system's resolved language.
    static const S &of(const QWidget *context);

    // The language code this catalogue is for ("ar", "de", ...).
    virtual QString localeName() const = 0;
    // Right to left for Arabic, left to right otherwise.
    Qt::LayoutDirection textDirection() const;

    // Timer screen
    virtual QString breakTime() const = 0;
    virtual QString dayStreak() const = 0;
    virtual QString keyboardHints() const = 0;

    // Settings sheet and duration picker
    virtual QString settings() const = 0;
    virtual QString focusDuration() const = 0;
    virtual QString breakDuration() const = 0;
    virtual QString longBreakDuration() const = 0;
    virtual QString longBreakInterval() const = 0;
    virtual QString dailyGoal() const = 0;
    virtual QString dailyGoalTimes() const = 0;
    virtual QString theme() const = 0;
    virtual QString language() const = 0;
    virtual QString nMin(int n) const = 0;
    virtual QString nSessions(int n) const = 0;
    virtual QString nTimes(int n) const = 0;
    virtual QString set() const = 0;
    virtual QString customRange(int max) const = 0;
    virtual QString customMinRange(int max) const = 0;

    // Theme picker and theme names
    virtual QString chooseTheme() const = 0;
    virtual QString themeMidnight() const = 0;
    virtual QString themeOcean() const = 0;
    virtual QString themeForest() const = 0;
    virtual QString themeSunset() const = 0;
    virtual QString themeLavender() const = 0;
    virtual QString themeRose() const = 0;
    virtual QString themeCoffee() const = 0;
    virtual QString themeArctic() const = 0;
    virtual QString themeNeon() const = 0;
    virtual QString themeCherry() const = 0;
    virtual QString themeBlackWhite() const = 0;

    // Category picker and category names
    virtual QString selectCategory() const = 0;
    virtual QString categoryLongPressHint() const = 0;
    virtual QString newCategory() const = 0;
    virtual QString categoryNameHint() const = 0;
    virtual QString add() const = 0;
    virtual QString cancel() const = 0;
    virtual QString remove() const = 0;
    virtual QString removeCategoryConfirm() const = 0;
    virtual QString categoryStudy() const = 0;
    virtual QString categoryWork() const = 0;
    virtual QString categoryExercise() const = 0;
    virtual QString categoryReading() const = 0;
    virtual QString categoryCoding() const = 0;
    virtual QString categoryCreative() const = 0;

    // Statistics sheet
    virtual QString statistics() const = 0;
    virtual QString today() const = 0;
    virtual QString thisWeek() const = 0;
    virtual QString allTime() const = 0;
    virtual QString streak() const = 0;
    virtual QString days() const = 0;
    virtual QString focusTime() const = 0;
    virtual QString times() const = 0;
    virtual QString total() const = 0;
    virtual QString todayLabel() const = 0;
    virtual QString allTimeLabel() const = 0;
    virtual QString byCategory() const = 0;
    virtual QString noCategoryData() const = 0;
    // Hours are not capped at a day, hence the wide type.
    virtual QString durationHM(qint64 hours, int minutes) const = 0;
    virtual QString durationM(int minutes) const = 0;
    virtual QString monAbbr() const = 0;
    virtual QString tueAbbr() const = 0;
    virtual QString wedAbbr() const = 0;
    virtual QString thuAbbr() const = 0;
    virtual QString friAbbr() const = 0;
    virtual QString satAbbr() const = 0;
    virtual QString sunAbbr() const = 0;

    // Achievements
    virtual QString achievements() const = 0;
    virtual QString achievementUnlocked() const = 0;
    virtual QString achieveFirstSteps() const = 0;
    virtual QString achieveFirstStepsDesc() const = 0;
    virtual QString achieveOnFire() const = 0;
    virtual QString achieveOnFireDesc() const = 0;
    virtual QString achieveUnstoppable() const = 0;
    virtual QString achieveUnstoppableDesc() const = 0;
    virtual QString achieveLegend() const = 0;
    virtual QString achieveLegendDesc() const = 0;
    virtual QString achieveFocused() const = 0;
    virtual QString achieveFocusedDesc() const = 0;
    virtual QString achieveDedicated() const = 0;
    virtual QString achieveDedicatedDesc() const = 0;
    virtual QString achieveMaster() const = 0;
    virtual QString achieveMasterDesc() const = 0;
    virtual QString achieveGoalCrusher() const = 0;
    virtual QString achieveGoalCrusherDesc() const = 0;
    virtual QString achieveEarlyBird() const = 0;
    virtual QString achieveEarlyBirdDesc() const = 0;

    // Rating prompt
    virtual QString rateTitle() const = 0;
    virtual QString rateMessage() const = 0;
    virtual QString rateNow() const = 0;
    virtual QString rateLater() const = 0;
    virtual QString rateNever() const = 0;

    // Update banner
    virtual QString updateAvailable() const = 0;
    virtual QString updateMessage() const = 0;
    virtual QString updateNow() const = 0;

    // Display picker
    virtual QString selectDisplay() const = 0;
    virtual QString primaryDisplay() const = 0;
    virtual QString displayN(int n) const = 0;
    virtual QString displayResolution(int width, int height) const = 0;

    // Language dialog
    virtual QString chooseLanguage() const = 0;

    // Desktop notification when a period ends while the window is not active
    virtual QString notifyFocusComplete() const = 0;
    virtual QString notifyFocusCompleteBody() const = 0;
    virtual QString notifyBreakOver() const = 0;
    virtual QString notifyBreakOverBody() const = 0;

    // Names of the screen's controls, for tooltips and assistive technology
    virtual QString closeWindow() const = 0;
    virtual QString fullScreen() const = 0;
    virtual QString exitFullScreen() const = 0;
    virtual QString noSound() const = 0;
    virtual QString addSound() const = 0;
    virtual QString volume() const = 0;
    virtual QString soundRain() const = 0;
    virtual QString soundOceanWaves() const = 0;
    virtual QString soundForestBirds() const = 0;
    virtual QString soundFireplace() const = 0;
    virtual QString soundWind() const = 0;
    virtual QString soundNightCrickets() const = 0;

    // Toasts about the preference file: saves failing (with the reason), saves
    // working again, and a file that could not be opened at start
    virtual QString cannotSaveProgress(const QString &reason) const = 0;
    virtual QString savingWorksAgain() const = 0;
    virtual QString settingsNotOpened() const = 0;

    // Sleep and screen lock: the setting, its two values, and the toast of a
    // focus period paused while the user was away
    virtual QString duringSleepOrLock() const = 0;
    virtual QString keepCounting() const = 0;
    virtual QString pauseFocus() const = 0;
    virtual QString pausedWhileAway() const = 0;
    virtual QString pressSpaceToResume() const = 0;
    // Names, values and actions of the controls for assistive technology
    // The face's name: the kind of period and its category.
    virtual QString timerFocusName(const QString &category) const = 0;
    virtual QString timerBreakName() const = 0;
    // The face's value, "18 minutes 42 seconds left", and the same stopped
    // part-way or at the start.
    virtual QString timeLeft(int minutes, int seconds) const = 0;
    virtual QString timerPausedAt(const QString &timeLeft) const = 0;
    virtual QString timerStoppedAt(const QString &timeLeft) const = 0;
    // The nose's actions.
    virtual QString actionStart() const = 0;
    virtual QString actionPause() const = 0;
    virtual QString actionReset() const = 0;
    virtual QString actionSkipBreak() const = 0;
    // The chips by what they open and show.
    virtual QString streakChipName(int days) const = 0;
    virtual QString categoryChipName(const QString &category) const = 0;
    // The Animations setting: its row and picker title, and its three values
    // (follow the desktop, always animate, never)
    virtual QString animations() const = 0;
    virtual QString animationsSystem() const = 0;
    virtual QString animationsOn() const = 0;
    virtual QString animationsOff() const = 0;
    // The sync folder: its settings row (name, and the value while off), the
    // dialog once one is chosen, and the title of the folder chooser
    virtual QString syncFolder() const = 0;
    virtual QString syncOff() const = 0;
    virtual QString syncChooseAnotherFolder() const = 0;
    virtual QString syncStop() const = 0;
    virtual QString syncFolderDialogTitle() const = 0;
    // The panel item: the kind of period, the time left ("%1 left" around a
    // time such as 18:42) and the paused state in its tooltip; its menu; the
    // notification's buttons; and the settings rows that turn both off
    virtual QString panelFocus() const = 0;
    virtual QString panelBreak() const = 0;
    virtual QString panelTimeLeft(const QString &time) const = 0;
    virtual QString panelPaused() const = 0;
    virtual QString panelStart() const = 0;
    virtual QString panelPause() const = 0;
    virtual QString panelResume() const = 0;
    virtual QString panelReset() const = 0;
    virtual QString panelShowTimer() const = 0;
    virtual QString panelQuit() const = 0;
    virtual QString notifyStartBreak() const = 0;
    virtual QString notifyStartFocus() const = 0;
    virtual QString showInPanel() const = 0;
    virtual QString notifications() const = 0;
    virtual QString settingOn() const = 0;
    virtual QString settingOff() const = 0;

protected:
    S() = default;
};

// Raised by lookupS for a language that has no catalogue.
class UnsupportedLocaleError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The fifteen interface languages, in order; the first is the fallback when
// none of the preferred languages is supported, and the pickers list them so.
const QStringList &supportedLanguages();

// The language part of a locale text ("pt_BR", "zh-Hant-TW", "fr-CA" give
// "pt", "zh", "fr"), lower-cased; region, script and encoding dropped.
QString languageCodeOf(const QString &locale);

// The catalogue for the language of `locale`. Throws UnsupportedLocaleError
// for a language outside the supported list.
const S &lookupS(const QString &locale);

// The loader the frame uses to turn a resolved locale into its catalogue.
class SDelegate {
public:
    // True exactly when the locale's language is supported; region and script
    // are ignored.
    bool isSupported(const QString &locale) const;
    // The catalogue, at once: a new language shows in the same frame.
    const S &load(const QString &locale) const;
    // Catalogues never change for a language, so they are never reloaded.
    bool shouldReload(const SDelegate &old) const;
};

// The interface language: the stored setting when it holds a language code
// (none, empty or "auto" follow the system), otherwise the first of the
// preferred locales whose language is supported, region and script ignored;
// "ar", the first supported language, when none is.
QString resolveLocale(const std::optional<QString> &setting, const QStringList &preferred);
// The same against the system's preferred languages.
QString resolveLocale(const std::optional<QString> &setting);
