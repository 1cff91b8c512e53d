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
    // Under the key "values": a second "values" member, or text in the values
    // that belongs to no key.
    QList<Unreadable> unreadable;
    bool empty = false;  // no bytes but white space: nothing was stored
    QString error;       // not a preference document at all: nothing was read
    // Why the document does not parse as a whole, when its values were then
    // read member by member; empty when it parses.
    QString recoveredFrom;
};

// Reads a file's bytes member by member: one bad value costs only itself, also
// when it keeps the document as a whole from parsing (a byte that is not
// UTF-8, nesting deeper than the JSON reader takes, a cut-off end).
ParsedPreferences parsePreferences(const QByteArray &bytes);
