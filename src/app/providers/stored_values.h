#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <limits>
#include <optional>

class PreferenceStore;

// Reads of the values stored under the stores' own keys. The app never
// writes a value of another type than the key's, so one found there (a
// hand-edited file) is logged and read as absent, never silently ignored.
std::optional<bool> storedBool(const PreferenceStore &prefs, const QString &key, const QLoggingCategory &log);
std::optional<qint64> storedInt(const PreferenceStore &prefs, const QString &key, const QLoggingCategory &log);
std::optional<double> storedDouble(const PreferenceStore &prefs, const QString &key, const QLoggingCategory &log);
std::optional<QString> storedString(const PreferenceStore &prefs, const QString &key, const QLoggingCategory &log);
std::optional<QStringList> storedStringList(const PreferenceStore &prefs, const QString &key,
                                            const QLoggingCategory &log);

// A stored integer brought into lo..hi, the range the app itself can store;
// a value outside it is logged.
std::optional<int> storedIntIn(const PreferenceStore &prefs, const QString &key, int lo, int hi,
                               const QLoggingCategory &log);
// A stored number brought into lo..hi (infinities to the nearer end); one that
// is not a number reads as absent. Either is logged.
std::optional<double> storedDoubleIn(const PreferenceStore &prefs, const QString &key, double lo, double hi,
                                     const QLoggingCategory &log);
// A stored count: 0 up to the largest int.
inline std::optional<int> storedCount(const PreferenceStore &prefs, const QString &key, const QLoggingCategory &log)
{
    return storedIntIn(prefs, key, 0, std::numeric_limits<int>::max(), log);
}

// Counters stop at their largest value instead of wrapping to negative ones.
template <typename T> T saturatingAdd(T a, T b)
{
    T sum;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
    return sum;
}
