#pragma once

#include <QString>
#include <QtGlobal>

// What the desktop outside the window (the panel, the bus, a notification's
// buttons) may ask the timer to do; each does what the keys do.
enum class RemoteAction {
    Toggle, // Space
    Start,  // nothing while running
    Pause,  // nothing unless running
    Reset,  // the current period back to its start, stopped
    Show,   // the window shown, raised and focused
};

// The timer as seen from outside the window.
struct TimerSnapshot {
    enum class State { Stopped, Running, Paused };
    State state = State::Stopped;
    bool isBreak = false;
    int remainingSeconds = 0;
    int totalSeconds = 0;
    qint64 endTimeMs = 0; // Unix milliseconds of the end while running, else 0
    QString category;
    int todayPomodoros = 0;
    int dailyGoal = 0;

    static QString stateName(State state)
    {
        switch (state) {
        case State::Running: return QStringLiteral("running");
        case State::Paused: return QStringLiteral("paused");
        case State::Stopped: break;
        }
        return QStringLiteral("stopped");
    }
    // Equal but for the countdown, which moves on its own while running.
    bool sameShape(const TimerSnapshot &o) const
    {
        return state == o.state && isBreak == o.isBreak && totalSeconds == o.totalSeconds
            && category == o.category && todayPomodoros == o.todayPomodoros && dailyGoal == o.dailyGoal
            && (state != State::Running || qAbs(endTimeMs - o.endTimeMs) < 1000);
    }
};
