/*
 * Keeps this machine's per-day focus history, its day streak and a clock offset, and answers
 * queries over either its own history or a combined view that adds other machines' records. The
 * constructor queues the load and then the time query; queued calls run in the order posted, so
 * the load comes first. The operations that change history also call loadHistory themselves, in
 * case they arrive before the queued load. A change goes through addToToday, which files a new
 * today entry in m_history and rebuilds m_shared; the caller then recalculates the streak where
 * needed, saves and emits changed. Every "today" comes from correctedNow, which is the local clock
 * plus the offset from onTimeReply.
 */
#include "providers/history_provider.h"

#include "platform/clock.h"
#include "platform/http_client.h"
#include "platform/preference_store.h"
#include "providers/stored_values.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcHistory, "borrit.history")

namespace {
const QString kFocusHistory = QStringLiteral("focusHistory");
const QString kCurrentStreak = QStringLiteral("currentStreak");

// An ISO 8601 date-time as milliseconds since the epoch, rounded down. Qt
// rounds fractions past milliseconds, so the extra digits go first.
std::optional<qint64> parseInstantMs(const QString &text)
{
    // Keeps the separator and its first three digits and drops the rest, so ".1234567" becomes
    // ".123" and the result rounds down instead of up.
    static const QRegularExpression extraDigits(QStringLiteral("([.,]\\d{3})\\d+"));
    QString trimmed = text;
    trimmed.replace(extraDigits, QStringLiteral("\\1"));
    const QDateTime instant = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!instant.isValid())
        return std::nullopt;
    return instant.toMSecsSinceEpoch();
}
} // namespace

HistoryProvider::HistoryProvider(Clock &clock, PreferenceStore &prefs, HttpClient &http, QUrl timeServiceUrl,
                                 QDate buildDate, QObject *parent)
    : Store(parent), m_clock(clock), m_prefs(prefs), m_http(http), m_timeServiceUrl(std::move(timeServiceUrl)),
      m_buildDate(buildDate)
{
    // Queued rather than called, so each step runs once the event loop turns; being posted first,
    // the load runs before the time query below.
    QMetaObject::invokeMethod(this, &HistoryProvider::loadHistory, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, &HistoryProvider::syncTimeFromInternet, Qt::QueuedConnection);
}

QDateTime HistoryProvider::correctedNow() const
{
    // The offset stays 0 until a time reply is accepted. A positive offset means the service was
    // ahead of the local clock.
    return m_clock.nowLocal().addMSecs(m_timeOffsetMs);
}

QString HistoryProvider::getTodayKey() const
{
    return Clock::dateKey(correctedNow().date());
}

// Files a new entry for today with the figures added; each category is
// listed once, in order of first use.
void HistoryProvider::addToToday(const QString &category, qint64 pomodoros, qint64 milliseconds)
{
    // Runs the load here if its queued call has not run yet. Otherwise today would be filed over
    // an empty history, and the next save would store that over the user's history.
    loadHistory();
    const QString key = getTodayKey();
    const HistoryEntry *old = m_history.find(key);
    // Copies the old entry instead of editing it, because entries are replaced whole; the first
    // use of a day starts from zero.
    HistoryEntry entry = old ? *old : HistoryEntry{key, 0, 0, {}};
    entry.pomodoros = saturatingAdd(entry.pomodoros, pomodoros);
    entry.focusTimeMs = saturatingAdd(entry.focusTimeMs, milliseconds);
    if (!entry.categories.contains(category))
        entry.categories.append(category);
    // Rebuilding the shared view right after keeps the combined figures in step with the own ones.
    m_history.insertOrReplace(key, std::move(entry));
    rebuildShared();
}

void HistoryProvider::rebuildShared()
{
    // With no other machines the shared view is dropped, and view() falls back to m_history.
    if (m_others.isEmpty())
        m_shared.reset();
    else
        m_shared = sharedHistory(m_ownDeviceId, m_history, m_others);
}

void HistoryProvider::setOtherDevices(const QString &ownDeviceId, const QList<DeviceRecord> &others)
{
    loadHistory();
    // There is nothing to combine before or after, so nothing is rebuilt and no changed signal is
    // sent.
    if (others.isEmpty() && m_others.isEmpty())
        return;
    m_ownDeviceId = ownDeviceId;
    m_others = others;
    rebuildShared();
    // Only the shared streak can differ here; the own history is unchanged, so nothing is saved.
    calculateStreak();
    emit changed();
}

HistoryEntry HistoryProvider::sharedToday() const
{
    const QString key = getTodayKey();
    // Reads view(), so with other machines it holds the combined figures, while todayEntry reads
    // this machine's alone.
    const HistoryEntry *e = view().find(key);
    return e ? *e : HistoryEntry{key, 0, 0, {}};
}

void HistoryProvider::addPomodoro(const QString &category)
{
    addToToday(category, 1, 0);
    // Recalculated before the save so the stored currentStreak counts this pomodoro; addFocusTime
    // skips this step because a streak counts only pomodoros.
    calculateStreak();
    saveHistory();
    emit changed();
}

void HistoryProvider::addFocusTime(qint64 milliseconds, const QString &category)
{
    // Zero and negative amounts are refused, so focus time never goes down.
    if (milliseconds <= 0) {
        qCWarning(lcHistory).noquote() << QStringLiteral("Not recording %1 ms of focus time").arg(milliseconds);
        return;
    }
    addToToday(category, 0, milliseconds);
    saveHistory();
    emit changed();
}

std::optional<HistoryEntry> HistoryProvider::todayEntry() const
{
    // Own history only, unlike the totals below, which read view().
    if (const HistoryEntry *e = m_history.find(getTodayKey()))
        return *e;
    return std::nullopt;
}

qint64 HistoryProvider::todayPomodoros() const
{
    const HistoryEntry *e = m_history.find(getTodayKey());
    return e ? e->pomodoros : 0;
}

qint64 HistoryProvider::todayFocusTime() const
{
    const HistoryEntry *e = m_history.find(getTodayKey());
    return e ? e->focusTimeMs : 0;
}

qint64 HistoryProvider::totalPomodoros() const
{
    qint64 sum = 0;
    for (const HistoryEntry &e : view().entries())
        sum = saturatingAdd(sum, e.pomodoros);
    return sum;
}

qint64 HistoryProvider::totalFocusTime() const
{
    qint64 sum = 0;
    for (const HistoryEntry &e : view().entries())
        sum = saturatingAdd(sum, e.focusTimeMs);
    return sum;
}

// Steps back by calendar days, not by 24 hours: across a daylight-saving
// change 24 hours can land on the same day again or skip one.
void HistoryProvider::calculateStreak()
{
    const QDate today = correctedNow().date();
    m_currentStreak = streakOf(m_history, today);
    m_sharedStreak = m_shared ? streakOf(*m_shared, today) : m_currentStreak;
}

int HistoryProvider::streakOf(const OrderedHistory &history, const QDate &today)
{
    const HistoryEntry *todays = history.find(Clock::dateKey(today));
    // A today with no pomodoro yet counts 0 but does not end the run, so a streak lasts through a
    // day not yet worked. Example: today absent, yesterday 3, the day before 1, three days back
    // absent gives 2. The look-back caps the result at kMaxStreakLookBack + 1.
    int count = todays && todays->pomodoros > 0 ? 1 : 0;
    for (int back = 1; back <= kMaxStreakLookBack; ++back) {
        const HistoryEntry *e = history.find(Clock::dateKey(today.addDays(-back)));
        // A missing day or a day with no pomodoro ends the run.
        if (!e || e->pomodoros < 1)
            break;
        ++count;
    }
    return count;
}

QList<HistoryEntry> HistoryProvider::getWeekHistory() const
{
    const QDate today = correctedNow().date();
    QList<HistoryEntry> week;
    week.reserve(7);
    // Counting back from 6 down to 0 puts the oldest day first and today last.
    for (int back = 6; back >= 0; --back) {
        const QString key = Clock::dateKey(today.addDays(-back));
        const HistoryEntry *e = view().find(key);
        week.append(e ? *e : HistoryEntry{key, 0, 0, {}});
    }
    return week;
}

CategoryStats HistoryProvider::getCategoryStats() const
{
    CategoryStats stats;
    QHash<QString, qsizetype> position;
    for (const HistoryEntry &e : view().entries()) {
        const qsizetype n = e.categories.size();
        // A day without categories gives nothing to share out.
        if (n == 0)
            continue;
        // Every category of a day gets at least 1, even on a day with fewer pomodoros.
        const qint64 share = std::max<qint64>(1, e.pomodoros / n);
        for (const QString &category : e.categories) {
            const auto it = position.constFind(category);
            if (it == position.constEnd()) {
                // Remembers each category's index in stats, so a later day adds to the category's
                // first place instead of appending it again.
                position.insert(category, stats.size());
                stats.append({category, share});
            } else {
                stats[*it].second = saturatingAdd(stats[*it].second, share);
            }
        }
    }
    return stats;
}

void HistoryProvider::saveHistory()
{
    // Only the own history and the own streak are stored, never the shared view; both are written
    // before the single flush.
    m_prefs.setString(kFocusHistory, m_history.toJson());
    m_prefs.setInt(kCurrentStreak, m_currentStreak);
    m_prefs.flush();
}

void HistoryProvider::loadHistory()
{
    if (m_loaded)
        return;
    // Set before reading, so a failed read is not retried in this run and a re-entrant call
    // returns at once.
    m_loaded = true;
    if (const std::optional<QString> stored = storedString(m_prefs, kFocusHistory, lcHistory())) {
        QString error;
        std::optional<OrderedHistory> history = OrderedHistory::fromJson(*stored, &error);
        if (!history) {
            // The history stays empty for this run; its text must survive the next save.
            const QString backup = keepUnreadableText(m_prefs, kFocusHistory, *stored);
            m_prefs.flush();
            qCWarning(lcHistory).noquote() << "Could not read the stored focus history (" + error +
                                                  "); its text is kept under \"" + backup + "\"";
            return;
        }
        m_history = std::move(*history);
        // Clamped before the shared view and the streak are built from it.
        dropNegativeFigures();
        rebuildShared();
    }
    calculateStreak();
    emit changed();
}

// Recorded figures only grow from 0; a negative one was not written by the app.
void HistoryProvider::dropNegativeFigures()
{
    // Iterates copies, because insertOrReplace rewrites m_history's lists while the loop runs.
    const QList<HistoryEntry> entries = m_history.entries();
    const QStringList keys = m_history.keys();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        HistoryEntry e = entries.at(i);
        if (e.pomodoros >= 0 && e.focusTimeMs >= 0)
            continue;
        qCWarning(lcHistory).noquote() << QStringLiteral("The stored day %1 has negative figures (%2 pomodoros, %3 ms); using 0")
                                              .arg(e.date)
                                              .arg(e.pomodoros)
                                              .arg(e.focusTimeMs);
        // Only the negative figure becomes 0; the other is kept, and insertOrReplace keeps the day
        // in its place.
        e.pomodoros = std::max<qint64>(0, e.pomodoros);
        e.focusTimeMs = std::max<qint64>(0, e.focusTimeMs);
        m_history.insertOrReplace(keys.at(i), e);
    }
}

void HistoryProvider::syncTimeFromInternet()
{
    // With no URL no request is made, and the offset stays 0.
    if (m_timeServiceUrl.isEmpty())
        return;
    // The reply comes later through the callback, limited by kTimeSyncTimeout and
    // kTimeSyncMaxBytes.
    m_http.get(m_timeServiceUrl, kTimeSyncTimeout, kTimeSyncMaxBytes, this,
               [this](const HttpResponse &r) { onTimeReply(r); });
}

// The new offset takes effect silently at the next query or change.
void HistoryProvider::onTimeReply(const HttpResponse &response)
{
    QString error;
    // A failed request resets the offset to 0 at the end. A reply with any other status returns
    // early and keeps the earlier offset.
    if (response.failed()) {
        error = response.error;
    } else if (response.status != 200) {
        return;
    } else {
        QJsonParseError parseError{};
        const QJsonDocument doc = QJsonDocument::fromJson(response.body, &parseError);
        // A body that is JSON but not an object gives an empty object here, so "datetime" is not a
        // text and is reported as missing.
        const QJsonValue datetime = doc.object().value(QLatin1String("datetime"));
        std::optional<qint64> instantMs;
        if (parseError.error != QJsonParseError::NoError)
            error = QStringLiteral("the reply is not JSON: ") + parseError.errorString();
        else if (!datetime.isString())
            error = QStringLiteral("the reply has no text \"datetime\"");
        else if (!(instantMs = parseInstantMs(datetime.toString())))
            error = QStringLiteral("\"datetime\" is not a date-time: ") + datetime.toString().left(64);
        if (error.isEmpty()) {
            // A service that is wrong by decades would file the history under
            // impossible days; such an answer changes nothing.
            QString implausible;
            // The lower bound is midnight UTC at the start of the build date. The upper bound is
            // the first instant, in UTC, of the year after kLatestTrustedYear. Either rejection
            // returns and keeps the earlier offset.
            if (m_buildDate.isValid() && *instantMs < QDateTime(m_buildDate, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch())
                implausible = QStringLiteral("before this build's date ") + m_buildDate.toString(Qt::ISODate);
            else if (*instantMs >= QDateTime(QDate(kLatestTrustedYear + 1, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch())
                implausible = QStringLiteral("after the year %1").arg(kLatestTrustedYear);
            if (!implausible.isEmpty()) {
                qCWarning(lcHistory).noquote() << QStringLiteral("Ignoring the time service's answer %1: it is %2")
                                                      .arg(datetime.toString().left(64), implausible);
                return;
            }
            // The local clock is read only now, after the reply has been decoded.
            m_timeOffsetMs = *instantMs - m_clock.nowLocal().toMSecsSinceEpoch();
            qCInfo(lcHistory).noquote() << QStringLiteral("Time synced, offset: %1 ms").arg(m_timeOffsetMs);
            return;
        }
    }
    qCWarning(lcHistory).noquote() << "Could not sync time: " + error;
    // Every failure to decode ends here and resets the offset, so today falls back to the
    // uncorrected local clock.
    m_timeOffsetMs = 0;
}
