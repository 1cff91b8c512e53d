#pragma once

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

// The whole stored history: one member per day, keys in the order written.
struct StoredHistory {
    QStringList keys;
    QList<HistoryEntry> entries; // entries[i] is filed under keys[i]

    // A JSON object of entries; the member name, not "date", is the key. A
    // repeated name keeps its first place and its last value.
    static std::optional<StoredHistory> fromJson(QStringView json, QString *error = nullptr);
    QString toJson() const;
};
