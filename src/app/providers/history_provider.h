#pragma once

#include "providers/device_record.h"
#include "providers/history_entry.h"
#include "providers/store.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <optional>
#include <utility>

class Clock;
class HttpClient;
class PreferenceStore;
struct HttpResponse;

// Pomodoro shares per category id, in order of first appearance.
using CategoryStats = QList<std::pair<QString, qint64>>;

// Focus history by day, the day streak, and the offset that corrects the
// local clock against a time service. "Today" is always the corrected one.
//
// With a sync folder, the streak, the week, the category breakdown, the
// totals and sharedToday() show this machine's history summed with the other
// machines' (setOtherDevices); today's own figures, the stored history and
// the stored streak stay this machine's alone.
class HistoryProvider : public Store {
    Q_OBJECT
public:
    // timeServiceUrl answers GET with a JSON object holding "datetime"; an
    // empty URL leaves the offset at 0. An answer dated before buildDate (when
    // given) or after the year kLatestTrustedYear cannot be the present and
    // is ignored.
    HistoryProvider(Clock &clock, PreferenceStore &prefs, HttpClient &http, QUrl timeServiceUrl,
                    QDate buildDate = {}, QObject *parent = nullptr);

    void addPomodoro(const QString &category);
    void addFocusTime(qint64 milliseconds, const QString &category);

    std::optional<HistoryEntry> todayEntry() const;
    qint64 todayPomodoros() const;
    qint64 todayFocusTime() const;
    qint64 totalPomodoros() const;
    qint64 totalFocusTime() const;
    // Over the shared view; the stored "currentStreak" is this machine's own.
    int currentStreak() const { return m_sharedStreak; }
    qint64 timeOffsetMs() const { return m_timeOffsetMs; }
    // Exactly seven entries, oldest first, today last; days without an entry are blank.
    QList<HistoryEntry> getWeekHistory() const;
    CategoryStats getCategoryStats() const;
    QString getTodayKey() const;

    // Queries the clock offset; failures reset it to 0, a reply other than
    // 200 or an implausible date leaves it. The constructor starts it once,
    // after the load.
    void syncTimeFromInternet();

    // The constructor queues the load; an operation that arrives first runs it
    // at once. Public so benchmarks can time these steps.
    void loadHistory();
    void saveHistory();
    void calculateStreak();

    // This machine's own history, as stored.
    const OrderedHistory &ownHistory() const { return m_history; }
    // Today's figures over the shared view.
    HistoryEntry sharedToday() const;
    // The other machines' records to add to the view, with this machine's
    // device id for their order; none gives back the local view.
    void setOtherDevices(const QString &ownDeviceId, const QList<DeviceRecord> &others);

    static constexpr std::chrono::milliseconds kTimeSyncTimeout{5000};
    static constexpr qint64 kTimeSyncMaxBytes = 64 * 1024; // the answer is a few hundred bytes
    static constexpr int kLatestTrustedYear = 2200;
    static constexpr int kMaxStreakLookBack = 365;

private:
    void onTimeReply(const HttpResponse &response);
    QDateTime correctedNow() const;
    void addToToday(const QString &category, qint64 pomodoros, qint64 milliseconds);
    void dropNegativeFigures();
    const OrderedHistory &view() const { return m_shared ? *m_shared : m_history; }
    void rebuildShared();
    static int streakOf(const OrderedHistory &history, const QDate &today);

    Clock &m_clock;
    PreferenceStore &m_prefs;
    HttpClient &m_http;
    QUrl m_timeServiceUrl;
    QDate m_buildDate;

    OrderedHistory m_history;
    QString m_ownDeviceId;
    QList<DeviceRecord> m_others;
    std::optional<OrderedHistory> m_shared; // own and others', while there are others

    qint64 m_timeOffsetMs = 0;
    int m_currentStreak = 0; // own
    int m_sharedStreak = 0;
    bool m_loaded = false;
};
