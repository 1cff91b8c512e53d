#pragma once

#include "theme/app_theme.h"

#include <QString>
#include <QtGlobal>

class S;

// Stored identifiers turned into display texts of a catalogue. Reach the
// catalogue of a widget with S::of(widget).
namespace L10nHelper {

// The localized name of a built-in category ("Study", "Work", ..., compared
// exactly); a category the user added keeps the name it was given.
QString categoryName(const S &s, const QString &id);
// The localized name of a colour theme.
QString themeName(const S &s, AppThemeType type);
// Name and description of an achievement by its id; an unknown id is
// returned unchanged.
QString achievementName(const S &s, const QString &id);
QString achievementDescription(const S &s, const QString &id);
// The abbreviation of a weekday numbered 1 (Monday) to 7 (Sunday); empty for
// any other number.
QString dayAbbr(const S &s, int weekday);
// Whole hours and minutes ("1h 30m", "59m"); leftover seconds are dropped.
QString formatDuration(const S &s, qint64 milliseconds);
// The localized name of a built-in ambient sound by its id ("rain",
// "ocean_waves", ...); empty for an id without one.
QString builtInSoundName(const S &s, const QString &id);

} // namespace L10nHelper
