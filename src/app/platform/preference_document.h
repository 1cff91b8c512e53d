#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <variant>

// The preference file: {"values":{"key":[type,value],...},"version":1}, where
// type is "b", "i" (the integer as text), "d", "s" or "l" (a list of texts).
using PreferenceValue = std::variant<bool, qint64, double, QString, QStringList>;
using PreferenceValues = QHash<QString, PreferenceValue>;

// The file's bytes; keys sorted, so that an unchanged store writes the same
// file. sizeHint (the last document's size) saves reallocations.
QByteArray serializePreferences(const PreferenceValues &values, qsizetype sizeHint = 0);

struct ParsedPreferences {
    // A member whose value could not be read, with the value's JSON text.
    struct Unreadable {
        QString key;
        QString why;
        QString json;
    };
    PreferenceValues values;
    QList<Unreadable> unreadable;
    bool empty = false;  // no bytes but white space: nothing was stored
    QString error;       // not a preference document at all: nothing was read
};

// Reads a file's bytes member by member: one bad value costs only itself.
ParsedPreferences parsePreferences(const QByteArray &bytes);
