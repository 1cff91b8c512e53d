/*
 * Every typed reader goes through one template that calls the matching PreferenceStore getter and
 * uses contains() to tell a wrongly typed value from a missing one. The range readers build on
 * storedInt and storedDouble, clamp the result and log only when clamping changed it.
 */
#include "providers/stored_values.h"

#include "platform/preference_store.h"

#include <algorithm>
#include <cmath>

namespace {
template <typename T>
std::optional<T> read(const PreferenceStore &prefs, const QString &key, const QLoggingCategory &log,
                      std::optional<T> (PreferenceStore::*get)(const QString &) const, const char *what)
{
    std::optional<T> v = (prefs.*get)(key);
    // A getter returning nullopt for a key that exists means the value has another type; only that
    // case is logged, and an absent key stays silent.
    if (!v && prefs.contains(key))
        qCWarning(log).noquote() << "Ignoring the stored value under \"" + key + "\": it is not " + what;
    return v;
}

// All values share one type T, so the stored value, both bounds and the value used are formatted
// alike.
template <typename T>
void warnOutOfRange(const QLoggingCategory &log, const QString &key, T value, T lo, T hi, T used)
{
    qCWarning(log).noquote() << QStringLiteral("The stored value under \"%1\" (%2) is outside %3..%4; using %5")
                                    .arg(key)
                                    .arg(value)
                                    .arg(lo)
                                    .arg(hi)
                                    .arg(used);
}

} // namespace

std::optional<bool> storedBool(const PreferenceStore &prefs, const QString &key, const QLoggingCategory &log)
{
    return read(prefs, key, log, &PreferenceStore::getBool, "a boolean");
}

std::optional<qint64> storedInt(const PreferenceStore &prefs, const QString &key, const QLoggingCategory &log)
{
    return read(prefs, key, log, &PreferenceStore::getInt, "an integer");
}

std::optional<double> storedDouble(const PreferenceStore &prefs, const QString &key, const QLoggingCategory &log)
{
    return read(prefs, key, log, &PreferenceStore::getDouble, "a number");
}

std::optional<QString> storedString(const PreferenceStore &prefs, const QString &key, const QLoggingCategory &log)
{
    return read(prefs, key, log, &PreferenceStore::getString, "a text");
}

std::optional<QStringList> storedStringList(const PreferenceStore &prefs, const QString &key,
                                            const QLoggingCategory &log)
{
    return read(prefs, key, log, &PreferenceStore::getStringList, "a list of texts");
}

std::optional<int> storedIntIn(const PreferenceStore &prefs, const QString &key, int lo, int hi,
                               const QLoggingCategory &log)
{
    const std::optional<qint64> v = storedInt(prefs, key, log);
    if (!v)
        return std::nullopt;
    // The clamp runs in qint64 before narrowing, so a stored 5000000000 with hi at the largest int
    // becomes that largest int instead of a wrapped number; 90 in 1..60 yields 60 and a warning.
    const int clamped = int(std::clamp<qint64>(*v, lo, hi));
    if (clamped != *v)
        warnOutOfRange<qint64>(log, key, *v, lo, hi, clamped);
    return clamped;
}

std::optional<double> storedDoubleIn(const PreferenceStore &prefs, const QString &key, double lo, double hi,
                                     const QLoggingCategory &log)
{
    const std::optional<double> v = storedDouble(prefs, key, log);
    if (!v)
        return std::nullopt;
    // NaN is rejected before clamping because every comparison with it is false: std::clamp would
    // hand NaN back unchanged, and NaN != NaN would log a range warning that still uses NaN.
    if (std::isnan(*v)) {
        qCWarning(log).noquote() << "Ignoring the stored value under \"" + key + "\": it is not a number";
        return std::nullopt;
    }
    const double clamped = std::clamp(*v, lo, hi);
    // Infinities compare normally, so +inf comes back as hi and is logged.
    if (clamped != *v)
        warnOutOfRange(log, key, *v, lo, hi, clamped);
    return clamped;
}
