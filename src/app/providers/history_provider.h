#pragma once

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
    int currentStreak() const { return m_currentStreak; }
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

    static constexpr std::chrono::milliseconds kTimeSyncTimeout{5000};
    static constexpr qint64 kTimeSyncMaxBytes = 64 * 1024; // the answer is a few hundred bytes
    static constexpr int kLatestTrustedYear = 2200;
    static constexpr int kMaxStreakLookBack = 365;

private:
    void onTimeReply(const HttpResponse &response);
    QDateTime correctedNow() const;
    void addToToday(const QString &category, qint64 pomodoros, qint64 milliseconds);
    void dropNegativeFigures();

    Clock &m_clock;
    PreferenceStore &m_prefs;
    HttpClient &m_http;
    QUrl m_timeServiceUrl;
    QDate m_buildDate;

    OrderedHistory m_history;

    qint64 m_timeOffsetMs = 0;
    int m_currentStreak = 0;
    bool m_loaded = false;
};
