/*
 * Turns stored identifiers (category ids, theme values, achievement ids, weekday numbers,
 * millisecond durations and sound ids) into text from a catalogue S chosen by the caller. Each
 * function dispatches to one of S's virtual accessors, so the same call yields whatever language
 * that catalogue holds. Unmatched input gives different results: categories and achievements
 * return the id itself, weekdays and sounds return an empty string, and themes fall back to the
 * blackWhite name.
 */
#include "l10n/l10n_helper.h"

#include "l10n/app_localizations.h"

#include <utility>

namespace L10nHelper {

QString categoryName(const S &s, const QString &id)
{
    // The comparisons are exact and case-sensitive, so "study" matches nothing and comes back as
    // "study".
    if (id == QLatin1String("Study"))
        return s.categoryStudy();
    if (id == QLatin1String("Work"))
        return s.categoryWork();
    if (id == QLatin1String("Exercise"))
        return s.categoryExercise();
    if (id == QLatin1String("Reading"))
        return s.categoryReading();
    if (id == QLatin1String("Coding"))
        return s.categoryCoding();
    if (id == QLatin1String("Creative"))
        return s.categoryCreative();
    return id;
}

QString themeName(const S &s, AppThemeType type)
{
    // There is no default case: blackWhite breaks out and shares the return below with any value
    // outside the listed enumerators.
    switch (type) {
    case AppThemeType::midnight:
        return s.themeMidnight();
    case AppThemeType::ocean:
        return s.themeOcean();
    case AppThemeType::forest:
        return s.themeForest();
    case AppThemeType::sunset:
        return s.themeSunset();
    case AppThemeType::lavender:
        return s.themeLavender();
    case AppThemeType::rose:
        return s.themeRose();
    case AppThemeType::coffee:
        return s.themeCoffee();
    case AppThemeType::arctic:
        return s.themeArctic();
    case AppThemeType::neon:
        return s.themeNeon();
    case AppThemeType::cherry:
        return s.themeCherry();
    case AppThemeType::blackWhite:
        break;
    }
    // An out-of-range position is drawn with the blackWhite palette, so it
    // carries that name too.
    return s.themeBlackWhite();
}

namespace {

// Each row holds an achievement's stored id and pointers to the two S accessors for its texts, so
// both lookups below share one search.
struct AchievementTexts {
    const char *id;
    QString (S::*name)() const;
    QString (S::*description)() const;
};

// An achievement without a row here shows its raw id as both its name and its description.
const AchievementTexts kAchievements[] = {
    {"first_focus", &S::achieveFirstSteps, &S::achieveFirstStepsDesc},
    {"streak_3", &S::achieveOnFire, &S::achieveOnFireDesc},
    {"streak_7", &S::achieveUnstoppable, &S::achieveUnstoppableDesc},
    {"streak_30", &S::achieveLegend, &S::achieveLegendDesc},
    {"pomo_10", &S::achieveFocused, &S::achieveFocusedDesc},
    {"pomo_50", &S::achieveDedicated, &S::achieveDedicatedDesc},
    {"pomo_100", &S::achieveMaster, &S::achieveMasterDesc},
    {"daily_goal", &S::achieveGoalCrusher, &S::achieveGoalCrusherDesc},
    {"early_bird", &S::achieveEarlyBird, &S::achieveEarlyBirdDesc},
};

// A linear search over the rows. The returned pointer points into the static table and stays valid
// for the whole program.
const AchievementTexts *findAchievement(const QString &id)
{
    for (const AchievementTexts &a : kAchievements) {
        if (id == QLatin1String(a.id))
            return &a;
    }
    return nullptr;
}

} // namespace

QString achievementName(const S &s, const QString &id)
{
    const AchievementTexts *a = findAchievement(id);
    // Calling through the member pointer still dispatches virtually, so the catalogue's own
    // override supplies the text.
    return a ? (s.*(a->name))() : id;
}

QString achievementDescription(const S &s, const QString &id)
{
    const AchievementTexts *a = findAchievement(id);
    return a ? (s.*(a->description))() : id;
}

QString dayAbbr(const S &s, int weekday)
{
    // Monday is 1, the numbering QDate::dayOfWeek() uses. Values such as 0, 8 and negatives fall
    // to the empty default.
    switch (weekday) {
    case 1:
        return s.monAbbr();
    case 2:
        return s.tueAbbr();
    case 3:
        return s.wedAbbr();
    case 4:
        return s.thuAbbr();
    case 5:
        return s.friAbbr();
    case 6:
        return s.satAbbr();
    case 7:
        return s.sunAbbr();
    default:
        return QString();
    }
}

QString formatDuration(const S &s, qint64 milliseconds)
{
    constexpr qint64 msPerHour = 3600000;
    constexpr qint64 msPerMinute = 60000;
    // A negative duration can only come from a damaged record; show nothing
    // spent rather than a wrapped-around "59m".
    const qint64 ms = qMax<qint64>(milliseconds, 0);
    const qint64 hours = ms / msPerHour;
    // For example, 5,430,000 ms gives 1 hour with a remainder of 1,830,000 ms, which is 30
    // minutes, so the zh catalogue shows "1小时30分钟". 3,599,999 ms gives 0 hours and 59 minutes.
    const int minutes = int((ms % msPerHour) / msPerMinute);
    // Since ms is never negative, hours < 1 means exactly zero hours, and the hour part is
    // dropped.
    return hours < 1 ? s.durationM(minutes) : s.durationHM(hours, minutes);
}

QString builtInSoundName(const S &s, const QString &id)
{
    // Built once, on the first call. Each pair maps a stored sound id to its accessor.
    static const std::pair<const char *, QString (S::*)() const> names[] = {
        {"rain", &S::soundRain},       {"ocean_waves", &S::soundOceanWaves}, {"forest_birds", &S::soundForestBirds},
        {"fireplace", &S::soundFireplace}, {"wind", &S::soundWind},        {"night_crickets", &S::soundNightCrickets},
    };
    for (const auto &[key, name] : names)
        if (id == QLatin1String(key))
            return (s.*name)();
    // Unlike categoryName(), an unknown id yields an empty string rather than the id itself.
    return {};
}

} // namespace L10nHelper
