/*
 * Tracks the nine achievements and the counters their conditions test, and keeps this machine's
 * counts and unlocks in the preference store. Two lists run side by side. m_achievements holds
 * this machine's unlocks and is what saveData writes. m_shown is rebuilt from it by refreshShown,
 * adding the ids unlocked on other machines. The stored values load lazily: the constructor queues
 * loadData, every operation calls it first, and m_loaded lets only the first call read. Conditions
 * read the provider through its public getters, so totalPomodoros() includes the other machines'
 * counts.
 */
#include "providers/achievements_provider.h"

#include "platform/clock.h"
#include "platform/preference_store.h"
#include "providers/stored_values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(lcAchievements, "borrit.achievements")

namespace {
const QString kTotalPomodoros = QStringLiteral("totalPomodoros");
const QString kCurrentStreak = QStringLiteral("currentStreak");
const QString kEarlyBirdTriggered = QStringLiteral("earlyBirdTriggered");
const QString kUnlockedAchievements = QStringLiteral("unlockedAchievements");

using Tracker = AchievementsProvider;
} // namespace

AchievementsProvider::AchievementsProvider(Clock &clock, PreferenceStore &prefs, QObject *parent)
    : Store(parent), m_clock(clock), m_prefs(prefs)
{
    // Built before anything else, so achievements() returns all nine entries, locked, even before
    // the load has run.
    initAchievements();
    refreshShown();
    // Queued, so the stored values arrive after construction returns, and a listener connected
    // right afterwards still hears the load's changed().
    QMetaObject::invokeMethod(this, &AchievementsProvider::loadData, Qt::QueuedConnection);
}

void AchievementsProvider::initAchievements()
{
    // Condition factories. For example, total(10) holds with 8 completions here and 2 on other
    // machines, since it tests the combined totalPomodoros().
    const auto total = [](qint64 n) { return [n](const Tracker &t) { return t.totalPomodoros() >= n; }; };
    const auto streak = [](int n) { return [n](const Tracker &t) { return t.currentStreak() >= n; }; };
    // The order is the one shown everywhere and stored; never reorder.
    m_achievements = {
        {QStringLiteral("first_focus"), QStringLiteral("\U0001F331"), total(1)},
        {QStringLiteral("streak_3"), QStringLiteral("\U0001F525"), streak(3)},
        {QStringLiteral("streak_7"), QStringLiteral("\u26A1"), streak(7)},
        {QStringLiteral("streak_30"), QStringLiteral("\U0001F451"), streak(30)},
        {QStringLiteral("pomo_10"), QStringLiteral("\U0001F3AF"), total(10)},
        {QStringLiteral("pomo_50"), QStringLiteral("\U0001F4AA"), total(50)},
        {QStringLiteral("pomo_100"), QStringLiteral("\U0001F3C6"), total(100)},
        {QStringLiteral("daily_goal"), QStringLiteral("\u2705"),
         [](const Tracker &t) { return t.dailyGoal() >= 1 && t.todayPomodoros() >= t.dailyGoal(); }},
        {QStringLiteral("early_bird"), QStringLiteral("\U0001F426"), [](const Tracker &t) { return t.earlyBirdTriggered(); }},
    };
}

QList<Achievement> AchievementsProvider::unlockedAchievements() const
{
    QList<Achievement> out;
    for (const Achievement &a : m_shown)
        if (a.unlocked)
            out.append(a);
    return out;
}

qint64 AchievementsProvider::totalPomodoros() const
{
    return saturatingAdd(m_totalPomodoros, m_othersTotal);
}

// Reads m_achievements, not m_shown, so ids seen only from other machines are never handed out as
// this machine's own.
QStringList AchievementsProvider::ownUnlockedIds() const
{
    QStringList ids;
    for (const Achievement &a : m_achievements)
        if (a.unlocked)
            ids.append(a.id);
    return ids;
}

void AchievementsProvider::refreshShown()
{
    // Rebuilt from scratch each time, so an id that drops out of m_othersUnlocked stops showing
    // unless this machine unlocked it. Ids outside the nine add nothing.
    m_shown = m_achievements;
    for (Achievement &a : m_shown)
        a.unlocked = a.unlocked || m_othersUnlocked.contains(a.id);
}

void AchievementsProvider::setOtherDevices(qint64 totalPomodoros, const QStringList &unlockedIds)
{
    // Loaded before the comparison, so the stored unlocks are in place before checkAchievements
    // can save over them.
    loadData();
    if (totalPomodoros == m_othersTotal && unlockedIds == m_othersUnlocked)
        return;
    // The comparison above uses the raw count and the stored one is clamped: a negative count from
    // elsewhere counts as none.
    m_othersTotal = std::max<qint64>(0, totalPomodoros);
    m_othersUnlocked = unlockedIds;
    refreshShown();
    // checkAchievements emits changed() itself when something unlocks. Otherwise the rebuilt shown
    // list still has to be announced, so changed() fires once either way.
    if (checkAchievements().isEmpty())
        emit changed();
}

void AchievementsProvider::incrementPomodoros()
{
    loadData();
    // Only this machine's count grows and is stored; the other machines' count stays in memory.
    m_totalPomodoros = saturatingAdd<qint64>(m_totalPomodoros, 1);
    // Saves and emits only when something unlocks, so the save and emit below still run to store
    // and show the new count.
    checkAchievements();
    saveData();
    emit changed();
}

QList<Achievement> AchievementsProvider::checkAchievements()
{
    loadData();
    QList<Achievement> unlocked;
    for (Achievement &a : m_achievements) {
        // Unlocked entries are skipped, so a condition that later turns false never relocks one,
        // and each is returned only once.
        if (!a.unlocked && a.condition(*this)) {
            a.unlocked = true;
            unlocked.append(a);
        }
    }
    // Runs even when nothing unlocked, so m_shown keeps up with the latest m_achievements and
    // other-machine ids.
    refreshShown();
    if (!unlocked.isEmpty()) {
        saveData();
        emit changed();
    }
    return unlocked;
}

void AchievementsProvider::checkEarlyBird()
{
    loadData();
    // Hour of the local clock: 06:59 triggers and 07:00 does not. Once the flag is set, the clock
    // is never read again.
    if (m_earlyBirdTriggered || m_clock.nowLocal().time().hour() >= kEarlyBirdBeforeHour)
        return;
    m_earlyBirdTriggered = true;
    checkAchievements();
    // Saved here as well, because checkAchievements saves only on a new unlock. For example,
    // early_bird may already be stored as unlocked while the flag was not.
    saveData();
}

void AchievementsProvider::reportProgress(qint64 todayPomodoros, qint64 dailyGoal, int currentStreak)
{
    loadData();
    // Nothing is checked or saved here. The streak replaces the loaded one in memory only.
    m_todayPomodoros = todayPomodoros;
    m_dailyGoal = dailyGoal;
    m_currentStreak = currentStreak;
}

void AchievementsProvider::loadData()
{
    if (m_loaded)
        return;
    // Set before reading, so the early return on unreadable text below still counts as loaded and
    // is not retried.
    m_loaded = true;
    // A missing or unreadable total is 0, and a negative one becomes 0.
    m_totalPomodoros = std::max<qint64>(0, storedInt(m_prefs, kTotalPomodoros, lcAchievements()).value_or(0));
    m_currentStreak = storedCount(m_prefs, kCurrentStreak, lcAchievements()).value_or(0);
    m_earlyBirdTriggered = storedBool(m_prefs, kEarlyBirdTriggered, lcAchievements()).value_or(false);

    if (const std::optional<QString> stored = storedString(m_prefs, kUnlockedAchievements, lcAchievements())) {
        QJsonParseError parseError{};
        const QJsonDocument doc = QJsonDocument::fromJson(stored->toUtf8(), &parseError);
        // Anything but a JSON array leaves every achievement locked for this run.
        if (parseError.error != QJsonParseError::NoError || !doc.isArray()) {
            // No stored unlock applies this run; the text must survive the next save.
            const QString why = parseError.error != QJsonParseError::NoError
                                    ? QStringLiteral("not JSON: ") + parseError.errorString()
                                    : QStringLiteral("not a JSON list");
            // The next saveData overwrites the key with this run's list, so the old text is copied
            // under the returned key and flushed at once.
            const QString backup = keepUnreadableText(m_prefs, kUnlockedAchievements, *stored);
            m_prefs.flush();
            qCWarning(lcAchievements).noquote() << "Could not read the stored unlocked achievements (" + why +
                                                       "); their text is kept under \"" + backup + "\"";
            return;
        }
        // Entries that are not strings and unknown ids are logged and skipped. A duplicate id only
        // sets unlocked again.
        for (const QJsonValue &id : doc.array()) {
            const auto it = std::find_if(m_achievements.begin(), m_achievements.end(),
                                         [&](const Achievement &a) { return id.isString() && a.id == id.toString(); });
            if (it == m_achievements.end()) {
                // Serialised back to compact JSON, so the log shows the stored value exactly,
                // whatever its type.
                const QByteArray shown = QJsonDocument(QJsonArray{id}).toJson(QJsonDocument::Compact);
                qCInfo(lcAchievements).noquote() << "Ignoring a stored achievement that does not exist:" << shown;
                continue;
            }
            it->unlocked = true;
        }
    }
    refreshShown();
    // Announces the loaded state whether or not anything was stored.
    emit changed();
}

void AchievementsProvider::saveData()
{
    // Only this machine's unlocks are written. Other machines' ids, the streak, today's count and
    // the goal are never stored here.
    QJsonArray ids;
    for (const Achievement &a : m_achievements)
        if (a.unlocked)
            ids.append(a.id);
    m_prefs.setInt(kTotalPomodoros, m_totalPomodoros);
    m_prefs.setBool(kEarlyBirdTriggered, m_earlyBirdTriggered);
    m_prefs.setString(kUnlockedAchievements, QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact)));
    m_prefs.flush();
}
