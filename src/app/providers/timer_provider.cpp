/*
 * Runs a countdown for focus periods and breaks against one end instant on the clock's boot time,
 * and derives the time left and the progress from it on each read rather than by counting ticks.
 * Starting, pausing, completing, skipping and resetting all change the same fields, then save them
 * through saveTimerState and announce them through notify. Completed focus periods also raise the
 * lifetime and per-day counts that saveData writes. The QTimer ticker only wakes the object to
 * check for the end and emit changed, on the interval tickInterval picks. Stored state is read
 * once, queued after construction, and is loaded as paused.
 */
#include "providers/timer_provider.h"

#include "platform/clock.h"
#include "platform/keep_awake.h"
#include "platform/preference_store.h"
#include "providers/stored_values.h"

#include <QLoggingCategory>
#include <algorithm>
#include <climits>

Q_LOGGING_CATEGORY(lcTimer, "borrit.timer")

namespace {
const QString kTotalSeconds = QStringLiteral("timerTotalSeconds");
const QString kIsBreak = QStringLiteral("timerIsBreak");
const QString kRemainingSeconds = QStringLiteral("timerRemainingSeconds");
const QString kEndTime = QStringLiteral("timerEndTime");
const QString kPomodorosCompleted = QStringLiteral("pomodorosCompleted");
const QString kStreak = QStringLiteral("streak");
const QString kTodayPrefix = QStringLiteral("todayPomodoros_");

// Rounds toward negative infinity, where C++ '/' truncates toward zero. floorDiv(-1500, 1000): q
// is -1, the remainder -500 is nonzero and the signs differ, so the result is -2. floorDiv(1500,
// 1000) stays 1. This keeps microsecond instants before the epoch on the same millisecond grid.
qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// The longest period the pickers offer; a stored length or remaining time
// past it is not one the app wrote.
constexpr int kMaxPeriodSeconds = 180 * 60;

// A length in minutes as seconds, without overflowing on absurd values.
int secondsOf(int minutes)
{
    // The multiply is done in qint64 before narrowing, so INT_MAX minutes gives INT_MAX seconds
    // instead of wrapping. Negative minutes stay negative.
    return int(std::clamp<qint64>(qint64(minutes) * 60, INT_MIN, INT_MAX));
}
} // namespace

TimerProvider::TimerProvider(Clock &clock, PreferenceStore &prefs, KeepAwake &keepAwake, QObject *parent)
    : Store(parent), m_clock(clock), m_prefs(prefs), m_keepAwake(keepAwake)
{
    // The load is queued, so it runs after the constructor has returned and the caller has wired
    // up signals and hooks. loadData checks m_disposed because dispose may come first.
    QMetaObject::invokeMethod(this, &TimerProvider::loadData, Qt::QueuedConnection);
}

TimerProvider::~TimerProvider()
{
    // m_disposed makes dispose run at most once, so an explicit earlier dispose is not repeated.
    if (!m_disposed)
        dispose();
}

std::optional<qint64> TimerProvider::endWallMillis() const
{
    if (!m_isRunning || !m_endTime)
        return std::nullopt;
    // The time left on the boot clock is added to the current wall time, so a wall-clock change
    // after the start moves the reported end with it. With 90 000 000 µs left at wall time 1 000
    // 000 000 µs, the result is 1 090 000 ms.
    return floorDiv(m_clock.nowMicros() + (*m_endTime - m_clock.bootMicros()), 1000);
}

int TimerProvider::remainingSeconds() const
{
    // Paused or stopped: the snapshot left by a pause, completion, skip, reset, setDuration or
    // load.
    if (!m_isRunning)
        return m_pausedRemainingSeconds;
    if (!m_endTime)
        return m_totalSeconds;
    // With 2.9 s left this reads 2. Past the end the value is negative and is clamped to 0 below.
    const qint64 left = (*m_endTime - m_clock.bootMicros()) / 1000000; // truncates toward zero
    // Clamped so a read past the end shows 0 and a read never shows more than the period. max(0,
    // total) keeps lo <= hi for std::clamp if the total is negative.
    return int(std::clamp<qint64>(left, 0, std::max(0, m_totalSeconds)));
}

QString TimerProvider::formattedMinutes() const
{
    // Zero-padded to two digits, so 7 becomes "07". Values past 99 are not cut.
    return QStringLiteral("%1").arg(minutes(), 2, 10, QLatin1Char('0'));
}

QString TimerProvider::formattedSeconds() const
{
    return QStringLiteral("%1").arg(seconds(), 2, 10, QLatin1Char('0'));
}

double TimerProvider::progress() const
{
    // A total under one second reads as full instead of dividing by zero or by a negative.
    if (m_totalSeconds < 1)
        return 1.0;
    // The share of the period still to go: 1 at the start, 0 at the end. While running, the µs
    // left are cut to whole ms first, so 750 000 µs of a 1500 s period gives 0.75 / 1500 = 0.0005.
    double p;
    // Paused: 300 of 1500 s left gives 0.2.
    if (!m_isRunning)
        p = double(m_pausedRemainingSeconds) / m_totalSeconds;
    else if (!m_endTime)
        p = 1.0;
    else
        p = double((*m_endTime - m_clock.bootMicros()) / 1000) / 1000.0 / m_totalSeconds;
    // After the end instant the running share is negative, and the clamp holds it at 0.
    return std::clamp(p, 0.0, 1.0);
}

void TimerProvider::toggleTimer()
{
    if (m_isRunning)
        pauseTimer();
    else
        startTimer();
}

void TimerProvider::startTimer()
{
    // Resumes from the paused remainder. A remainder under 1 s, such as a stored 0, starts the
    // full period instead.
    int r = m_pausedRemainingSeconds;
    if (r < 1)
        r = m_totalSeconds;
    // The end is fixed here once, and every later read derives from it. With 300 s left at boot
    // time 5 000 000 µs, it is 305 000 000 µs.
    m_endTime = m_clock.bootMicros() + qint64(r) * 1000000;
    m_isRunning = true;
    // Refreshes the day bounds before ticking, so the per-tick date check starts from today.
    followDate();
    startTicker();
    // The ticker and the saved state are in place before onStart and changed fire, so handlers see
    // the period running.
    saveTimerState();
    // The matching disable comes from pause, completion, skip, reset or dispose.
    m_keepAwake.enable();
    if (onStart)
        onStart();
    notify();
}

void TimerProvider::pauseTimer()
{
    // Read while m_isRunning is still true, because remainingSeconds derives the value from the
    // end instant only when running.
    m_pausedRemainingSeconds = remainingSeconds();
    m_isRunning = false;
    stopTicker();
    m_keepAwake.disable();
    // A duration picked while running was held back. It applies now as a fresh full period and
    // replaces the paused remainder.
    if (m_pendingMinutes) {
        m_totalSeconds = m_pausedRemainingSeconds = secondsOf(*m_pendingMinutes);
        m_pendingMinutes.reset();
    }
    saveTimerState();
    if (onPause)
        onPause();
    notify();
}

void TimerProvider::startTicker()
{
    stopTicker();
    // stopTicker runs first, so at most one ticker exists. The parent ties the ticker's lifetime
    // to the provider.
    m_ticker = new QTimer(this);
    m_ticker->setTimerType(Qt::PreciseTimer);
    // The first wait only; with whole-second ticks, tick sets the next wait after each wake.
    m_ticker->setInterval(tickInterval());
    connect(m_ticker, &QTimer::timeout, this, &TimerProvider::tick);
    m_ticker->start();
}

int TimerProvider::tickInterval() const
{
    // Without whole-second ticks the ticker wakes every kTickMs (16 ms).
    if (!m_wholeSecondTicks || !m_endTime)
        return kTickMs;
    // The countdown shows whole seconds, truncated: it changes as the time
    // left falls below the next whole second, which is also the end instant.
    const qint64 left = *m_endTime - m_clock.bootMicros();
    // At or past the end, a zero interval makes the next tick come at once, and that tick
    // completes the period.
    if (left <= 0)
        return 0;
    // Seconds unseen: one wait up to the end. The +1 ms after truncation lands just past it, so 90
    // 000 500 µs left waits 90 001 ms. INT_MAX caps very long waits.
    if (m_secondsUnseen)
        return int(std::min<qint64>(left / 1000 + 1, INT_MAX));
    // The time until the shown second next drops. With 12 300 000 µs left, the wait is 300 000 µs,
    // and the +1 ms after truncation (301 ms) puts the tick just below 12 s, where 11 shows. An
    // exact multiple of 1 s gives a wait of 0, which becomes 1 ms.
    qint64 wait = left % 1000000;
    // A between-seconds change shortens the wait only if it falls strictly before the end and at
    // or after now. Negative values mean none.
    if (m_nextChange) {
        const qint64 at = m_nextChange(left);
        if (at >= 0 && at < left)
            wait = std::min(wait, left - at);
    }
    // Rounded up, so the tick comes once the change is due, never before.
    return int(wait / 1000) + 1;
}

void TimerProvider::setSecondsUnseen(bool unseen)
{
    // An unchanged value leaves a running ticker's current wait alone.
    if (unseen == m_secondsUnseen)
        return;
    m_secondsUnseen = unseen;
    // A running whole-second ticker is restarted with the new interval, since its current wait may
    // aim at the end instant or at the next second.
    if (m_ticker && m_wholeSecondTicks)
        m_ticker->start(tickInterval());
}

void TimerProvider::setChangesBetweenSeconds(std::function<qint64(qint64)> nextChange)
{
    m_nextChange = std::move(nextChange);
    // Restarting applies the new schedule to the wait in progress, not only to the next one.
    if (m_ticker && m_wholeSecondTicks)
        m_ticker->start(tickInterval());
}

void TimerProvider::setWholeSecondTicks(bool on)
{
    if (on == m_wholeSecondTicks)
        return;
    m_wholeSecondTicks = on;
    // Switching modes retimes a running ticker at once, for example from 16 ms frames to the wait
    // for the next second.
    if (m_ticker)
        m_ticker->start(tickInterval());
}

void TimerProvider::stopTicker()
{
    if (!m_ticker)
        return;
    m_ticker->stop();
    // deleteLater rather than delete: completion reaches here from tick, which runs inside the
    // ticker's own timeout signal. Clearing m_ticker makes hasTicker false at once.
    m_ticker->deleteLater();
    m_ticker = nullptr;
}

void TimerProvider::tick()
{
    // A tick with no period running, from a late timeout or a test, does nothing.
    if (!m_isRunning || !m_endTime)
        return;
    followDate();
    // The end is judged on the boot clock, so a tick that comes late after sleep still completes
    // the period.
    if (m_clock.bootMicros() >= *m_endTime) {
        onTimerComplete();
        return;
    }
    // The ticker repeats at a fixed interval, so it is retimed after each wake; the wait to the
    // next change varies.
    if (m_wholeSecondTicks && m_ticker)
        m_ticker->start(tickInterval());
    notify();
}

void TimerProvider::onTimerComplete()
{
    // Everything running is torn down before onComplete, so the hook sees the timer stopped.
    stopTicker();
    m_isRunning = false;
    m_endTime.reset();
    m_keepAwake.disable();
    if (onComplete)
        onComplete();

    // The next period's length: after a break, the user's focus length; after a focus period, a
    // short or long break.
    int length;
    if (m_isBreak) {
        m_isBreak = false;
        length = secondsOf(m_focusMinutes);
    } else {
        // A period that ends after midnight is the new day's.
        followDate();
        m_pomodorosCompleted = saturatingAdd(m_pomodorosCompleted, 1);
        m_todayPomodoroCount = saturatingAdd(m_todayPomodoroCount, 1);
        // Saved under the day the period ended, since followDate just moved the key, and before
        // the switch to the break.
        saveData();
        m_isBreak = true;
        // An interval under 1 means no long breaks and avoids a modulo by zero. With an interval
        // of 4, today's 8th period earns a long break and the 5th a short one. Today's count
        // decides, not the lifetime count.
        if (m_longBreakInterval < 1)
            length = secondsOf(m_breakMinutes);
        else if (m_todayPomodoroCount % m_longBreakInterval == 0)
            length = secondsOf(m_longBreakMinutes);
        else
            length = secondsOf(m_breakMinutes);
    }
    // The next period waits paused at its full length until started.
    m_totalSeconds = m_pausedRemainingSeconds = length;
    saveTimerState();
    notify();
}

void TimerProvider::skipSession(int focusMinutes, int breakMinutes)
{
    // Unlike completion, skipping counts nothing, never gives a long break, and uses the lengths
    // passed in rather than the stored user durations.
    stopTicker();
    m_isRunning = false;
    m_endTime.reset();
    m_keepAwake.disable();
    int length;
    if (m_isBreak) {
        m_isBreak = false;
        length = secondsOf(focusMinutes);
    } else {
        m_isBreak = true;
        length = secondsOf(breakMinutes);
    }
    m_totalSeconds = m_pausedRemainingSeconds = length;
    saveTimerState();
    notify();
}

void TimerProvider::resetTimer(int focusMinutes)
{
    stopTicker();
    m_isRunning = false;
    m_endTime.reset();
    // A reset always returns to focus and drops any duration held back while running.
    m_isBreak = false;
    m_pendingMinutes.reset();
    m_totalSeconds = m_pausedRemainingSeconds = secondsOf(focusMinutes);
    m_keepAwake.disable();
    saveTimerState();
    notify();
}

void TimerProvider::setDuration(int minutes)
{
    // While running the choice is only held; pauseTimer applies it. Otherwise it replaces the
    // period now and makes it a focus period.
    if (m_isRunning) {
        m_pendingMinutes = minutes;
        return;
    }
    m_totalSeconds = m_pausedRemainingSeconds = secondsOf(minutes);
    m_isBreak = false;
    m_pendingMinutes.reset();
    notify();
}

void TimerProvider::setUserDurations(int focusMinutes, int breakMinutes, int longBreakInterval,
                                     int longBreakMinutes)
{
    // These are only stored. They are read at the next completion to size the following period.
    m_focusMinutes = focusMinutes;
    m_breakMinutes = breakMinutes;
    m_longBreakInterval = longBreakInterval;
    m_longBreakMinutes = longBreakMinutes;
}

void TimerProvider::saveTimerState()
{
    m_prefs.setInt(kTotalSeconds, m_totalSeconds);
    m_prefs.setBool(kIsBreak, m_isBreak);
    m_prefs.setInt(kRemainingSeconds, m_pausedRemainingSeconds);
    // Only a running period writes its end, in Unix milliseconds by the same conversion as
    // endWallMillis. Otherwise the key is removed, so no stale end remains.
    if (m_isRunning && m_endTime)
        m_prefs.setInt(kEndTime, floorDiv(m_clock.nowMicros() + (*m_endTime - m_clock.bootMicros()), 1000));
    else
        m_prefs.remove(kEndTime);
    m_prefs.flush();
}

void TimerProvider::saveData()
{
    m_prefs.setInt(kPomodorosCompleted, m_pomodorosCompleted);
    m_prefs.setInt(kStreak, m_streak);
    // One entry per day: the prefix followed by the day's date key.
    m_prefs.setInt(kTodayPrefix + getTodayKey(), m_todayPomodoroCount);
    m_prefs.flush();
}

void TimerProvider::loadData()
{
    // If dispose came before this queued call, nothing is read.
    if (m_disposed)
        return;
    m_pomodorosCompleted = storedCount(m_prefs, kPomodorosCompleted, lcTimer()).value_or(0);
    m_streak = storedCount(m_prefs, kStreak, lcTimer()).value_or(0);
    // Clearing the key forces followDate to work out the day and read today's stored count.
    m_todayKey.clear();
    followDate();

    // Checked before the removal below, to know whether a running period had been stored.
    const bool hadEndTime = m_prefs.contains(kEndTime);
    // The total is read within 60 s to kMaxPeriodSeconds (10 800 s), the remainder within 0 to the
    // same bound.
    const std::optional<int> total = storedIntIn(m_prefs, kTotalSeconds, 60, kMaxPeriodSeconds, lcTimer());
    const std::optional<bool> isBreak = storedBool(m_prefs, kIsBreak, lcTimer());
    // 0 is a period that restarts at its full length.
    const std::optional<int> remaining = storedIntIn(m_prefs, kRemainingSeconds, 0, kMaxPeriodSeconds, lcTimer());

    // A period never resumes counting after a restart.
    m_isRunning = false;
    m_endTime.reset();
    stopTicker();
    // The stored end is removed as well, so a later load no longer finds a running period.
    m_prefs.remove(kEndTime);

    // Restored only when both lengths read back. Otherwise the current values stay: 1500 s on a
    // fresh start.
    if (total && remaining) {
        m_totalSeconds = *total;
        m_isBreak = isBreak.value_or(false);
        // More left than the whole period would show past the ring's full
        // circle and, once started, count from an end beyond the period.
        if (*remaining > *total)
            qCWarning(lcTimer).noquote() << QStringLiteral("The stored remaining time (%1 s) is longer than the "
                                                           "period (%2 s); using %2 s")
                                                .arg(*remaining)
                                                .arg(*total);
        // A stored 2000 s left of a 1500 s period becomes 1500 s.
        m_pausedRemainingSeconds = std::min(*remaining, *total);
    } else if (hadEndTime) {
        m_prefs.remove(kTotalSeconds);
        m_prefs.remove(kIsBreak);
    }
    // Writes the removals made above.
    m_prefs.flush();
    notify();
}

QString TimerProvider::getTodayKey() const
{
    return Clock::dateKey(m_clock.nowLocal().date());
}

void TimerProvider::followDate()
{
    // Runs on every tick: only a reading outside the known day looks at the calendar.
    const qint64 now = m_clock.nowMicros();
    // Fast path: a known key and a reading inside its wall-clock [start, end).
    if (!m_todayKey.isEmpty() && now >= m_dayStartMicros && now < m_dayEndMicros)
        return;
    const QDate today = m_clock.nowLocal().date();
    // The bounds come from local midnights via startOfDay, so a 23- or 25-hour day around a DST
    // change gets its true length.
    m_dayStartMicros = today.startOfDay().toMSecsSinceEpoch() * 1000;
    m_dayEndMicros = today.addDays(1).startOfDay().toMSecsSinceEpoch() * 1000;
    const QString key = Clock::dateKey(today);
    // Leaving the bounds without a new date, as after a time-zone change, only refreshes the
    // bounds and keeps the count.
    if (key == m_todayKey)
        return;
    m_todayKey = key;
    // A new day starts from its stored count, or 0 when nothing is stored.
    m_todayPomodoroCount = storedCount(m_prefs, kTodayPrefix + key, lcTimer()).value_or(0);
}

void TimerProvider::notify()
{
    // After dispose, listeners hear nothing more.
    if (!m_disposed)
        emit changed();
}

void TimerProvider::dispose()
{
    if (m_disposed)
        return;
    // Stops the ticker and releases keep-awake. The flag then silences notify and the queued load.
    stopTicker();
    m_keepAwake.disable();
    m_disposed = true;
}
