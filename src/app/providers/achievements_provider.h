#pragma once

#include "providers/store.h"

#include <QList>
#include <QString>
#include <functional>

class AchievementsProvider;
class Clock;
class PreferenceStore;

struct Achievement {
    QString id;    // stable; stored in "unlockedAchievements"
    QString emoji; // the achievement's picture
    std::function<bool(const AchievementsProvider &)> condition;
    bool unlocked = false; // once true, never false again
};

// The nine achievements, the counters their conditions test, and which are
// unlocked. Stores never call each other: the timer screen hands in what only
// it knows (today's count, the daily goal, the history's streak).
class AchievementsProvider : public Store {
    Q_OBJECT
public:
    AchievementsProvider(Clock &clock, PreferenceStore &prefs, QObject *parent = nullptr);

    // All nine, in their fixed order; unlocked here or, with a sync folder,
    // on another machine.
    const QList<Achievement> &achievements() const { return m_shown; }
    // The unlocked ones, in that same order.
    QList<Achievement> unlockedAchievements() const;
    // The ids unlocked on this machine, as stored.
    QStringList ownUnlockedIds() const;

    // This machine's count plus the other machines' (the conditions test it).
    qint64 totalPomodoros() const;
    qint64 ownTotalPomodoros() const { return m_totalPomodoros; }
    int currentStreak() const { return m_currentStreak; }
    bool earlyBirdTriggered() const { return m_earlyBirdTriggered; }
    qint64 todayPomodoros() const { return m_todayPomodoros; }
    qint64 dailyGoal() const { return m_dailyGoal; }

    // Counts one completed focus period and unlocks what that reaches.
    void incrementPomodoros();
    // Unlocks every locked achievement whose condition holds; returns those, in list order.
    QList<Achievement> checkAchievements();
    // Before 07:00 on the bare local clock, once ever: triggers "early_bird".
    void checkEarlyBird();
    // After each completed focus period, before checkAchievements: today's
    // completed count and the current category's daily goal ("daily_goal"
    // unlocks when the count reaches a goal of at least 1), and the history's
    // current streak, so a streak reached today counts at once. Kept in
    // memory only: "currentStreak" stays the history's to write.
    void reportProgress(qint64 todayPomodoros, qint64 dailyGoal, int currentStreak);

    // The other machines' counts and unlocks, through the sync folder; 0 and
    // none give back this machine's own. A count reached together unlocks
    // here too, as it would at the next completion.
    void setOtherDevices(qint64 totalPomodoros, const QStringList &unlockedIds);

    // The constructor queues the load; an operation that arrives first runs it
    // at once, so nothing counted is overwritten by the stored values.
    void loadData();

    static constexpr int kEarlyBirdBeforeHour = 7;

private:
    void initAchievements();
    void saveData();
    void refreshShown();

    Clock &m_clock;
    PreferenceStore &m_prefs;
    QList<Achievement> m_achievements; // unlocked: on this machine
    QList<Achievement> m_shown;        // unlocked: here or elsewhere
    qint64 m_othersTotal = 0;
    QStringList m_othersUnlocked;
    qint64 m_totalPomodoros = 0;
    int m_currentStreak = 0;
    bool m_earlyBirdTriggered = false;
    qint64 m_todayPomodoros = 0;
    qint64 m_dailyGoal = 0;
    bool m_loaded = false;
};
