#pragma once

#include "providers/store.h"

#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

class Clock;
class PreferenceStore;
class KeepAwake;

// Counts focus periods and breaks down from an end instant, so a late tick or
// a sleeping machine loses no time. Knows nothing of categories: the screen
// pushes durations in and learns of starts, pauses and ends through hooks.
class TimerProvider : public Store {
    Q_OBJECT
public:
    TimerProvider(Clock &clock, PreferenceStore &prefs, KeepAwake &keepAwake, QObject *parent = nullptr);
    ~TimerProvider() override;

    bool isRunning() const { return m_isRunning; }
    bool isBreak() const { return m_isBreak; }
    int totalSeconds() const { return m_totalSeconds; }
    int remainingSeconds() const;
    int minutes() const { return remainingSeconds() / 60; }
    int seconds() const { return remainingSeconds() % 60; }
    QString formattedMinutes() const;
    QString formattedSeconds() const;
    double progress() const;
    int pomodorosCompleted() const { return m_pomodorosCompleted; }
    int todayPomodoroCount() const { return m_todayPomodoroCount; }
    std::optional<int> pendingMinutes() const { return m_pendingMinutes; }
    // The running period's end as a wall instant, in Unix milliseconds.
    std::optional<qint64> endWallMillis() const;

    void toggleTimer();
    void resetTimer(int focusMinutes);
    void skipSession(int focusMinutes, int breakMinutes);
    void setDuration(int minutes);
    void setUserDurations(int focusMinutes, int breakMinutes, int longBreakInterval, int longBreakMinutes);
    void dispose() override;

    std::function<void()> onStart;
    std::function<void()> onPause;
    std::function<void()> onComplete;

    // The periodic tick, exposed so tests and benchmarks can drive it.
    void tick();
    // With whole-second ticks the engine wakes only when the shown countdown
    // changes (and at the end instant), not every frame: for a screen that
    // draws no motion in between.
    void setWholeSecondTicks(bool on);
    bool wholeSecondTicks() const { return m_wholeSecondTicks; }
    // With whole-second ticks, something else the screen shows may change
    // between the seconds (the ring's tip): for the time left in µs,
    // `nextChange` gives the time left at which it next changes, or a
    // negative value for none. Empty: nothing changes between the seconds.
    void setChangesBetweenSeconds(std::function<qint64(qint64 leftMicros)> nextChange);
    // With whole-second ticks and nothing showing the seconds (nobody sees
    // the window, no panel item), the engine wakes only at the end instant.
    void setSecondsUnseen(bool unseen);
    bool secondsUnseen() const { return m_secondsUnseen; }
    // Milliseconds from now until the next tick is due while running.
    int tickInterval() const;
    bool hasTicker() const { return m_ticker != nullptr; }

    static constexpr int kTickMs = 16;

private:
    void startTimer();
    void pauseTimer();
    void startTicker();
    void stopTicker();
    void onTimerComplete();
    void saveTimerState();
    void saveData();
    void loadData();
    QString getTodayKey() const;
    // Keeps today's count on the current date: when the date key has moved on,
    // the count restarts from what is stored for the new day (0 when nothing is).
    void followDate();
    void notify();

    Clock &m_clock;
    PreferenceStore &m_prefs;
    KeepAwake &m_keepAwake;

    bool m_isRunning = false;
    bool m_isBreak = false;
    int m_totalSeconds = 1500;
    int m_pausedRemainingSeconds = 1500;
    // The running period's end on the clock's boot time, which goes on through
    // suspend and ignores wall-clock changes; stored as a wall instant.
    std::optional<qint64> m_endTime;
    QTimer *m_ticker = nullptr;
    bool m_wholeSecondTicks = false;
    std::function<qint64(qint64)> m_nextChange;
    bool m_secondsUnseen = false;
    std::optional<int> m_pendingMinutes;
    int m_focusMinutes = 25;
    int m_breakMinutes = 5;
    int m_longBreakMinutes = 15;
    int m_longBreakInterval = 4;
    int m_pomodorosCompleted = 0;
    int m_todayPomodoroCount = 0;
    QString m_todayKey; // the date key m_todayPomodoroCount counts for
    qint64 m_dayStartMicros = 0; // that day's local bounds on the wall clock
    qint64 m_dayEndMicros = 0;
    int m_streak = 0;
    bool m_disposed = false;
};
