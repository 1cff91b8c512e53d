#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// One day's focus record. Immutable in use: a change to a day files a new entry.
struct HistoryEntry {
    QString date;
    qint64 focusTimeMs = 0;
    qint64 pomodoros = 0;
    QStringList categories; // each once, in order of first use

    // The stored form: {"date":…,"focusTimeMs":…,"pomodoros":…,"categories":[…]},
    // members in that order, no whitespace, texts escaped only where JSON must.
    QString toJson() const;
    // Reads the stored form: "date" a text, "focusTimeMs" and "pomodoros"
    // integers, "categories" absent, null or a list of texts. nullopt, with the
    // reason in error, for anything else.
    static std::optional<HistoryEntry> fromJson(QStringView json, QString *error = nullptr);

    bool operator==(const HistoryEntry &) const = default;
};

// Date key to entry, iterated in insertion order; a replaced entry keeps
// its place. Its JSON form is the stored history.
class OrderedHistory {
public:
    const HistoryEntry *find(const QString &key) const;
    void insertOrReplace(const QString &key, HistoryEntry entry);
    const QList<HistoryEntry> &entries() const { return m_entries; }
    const QStringList &keys() const { return m_keys; } // keys()[i] files entries()[i]
    qsizetype size() const { return m_keys.size(); }

    // A JSON object of entries; the member name, not "date", is the key. A
    // repeated name keeps its first place and its last value.
    static std::optional<OrderedHistory> fromJson(QStringView json, QString *error = nullptr);
    QString toJson() const;

private:
    QStringList m_keys;
    QList<HistoryEntry> m_entries; // m_entries[i] is filed under m_keys[i]
    QHash<QString, qsizetype> m_index;
    // The last text toJson() made and where each of its members ends: a
    // change touches only today, so a save re-makes only the last members
    // and copies the rest.
    mutable QString m_json;
    mutable QList<qsizetype> m_memberEnds;
    mutable qsizetype m_unchanged = 0; // leading members of m_json still current
};
