#include "history_export.h"

#include "platform/preference_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace {
// The figures the timer itself works with: it reads a negative stored figure
// as 0 and shows whole minutes, truncated. Written as plain integers, so a
// huge saturated total stays exact instead of turning into "1.5e+14".
qint64 pomodoros(const HistoryEntry &e)
{
    return std::max<qint64>(0, e.pomodoros);
}

qint64 focusMinutes(const HistoryEntry &e)
{
    return std::max<qint64>(0, e.focusTimeMs) / 60000;
}

// A spreadsheet opening the file runs a cell that starts with one of these
// as a formula (a category named "=HYPERLINK(…)"); a leading apostrophe
// inside the quotes keeps it a text.
bool looksLikeFormula(const QString &text)
{
    static const QString starters = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && starters.contains(text.front());
}

QString csvField(const QString &text)
{
    static const QString special = QStringLiteral(",\"\r\n");
    const bool formula = looksLikeFormula(text);
    if (!formula && std::none_of(text.begin(), text.end(), [](QChar c) { return special.contains(c); }))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QLatin1String("\"\""));
    return (formula ? QStringLiteral("\"'") : QStringLiteral("\"")) + quoted + u'"';
}

QByteArray csv(const OrderedHistory &history)
{
    QString out = QStringLiteral("date,categories,pomodoros,focus_minutes\n");
    for (const HistoryEntry &e : history.entries()) {
        out += csvField(e.date) + u',' + csvField(e.categories.join(QLatin1String("; "))) + u',' +
               QString::number(pomodoros(e)) + u',' + QString::number(focusMinutes(e)) + u'\n';
    }
    return out.toUtf8();
}

// A JSON string literal, escaped as JSON requires.
QString jsonString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// Written by hand so that each day's members keep the CSV's column order
// (QJsonObject sorts them) and each day stays on one line.
QByteArray json(const OrderedHistory &history)
{
    QString out = QStringLiteral("[");
    const QList<HistoryEntry> &entries = history.entries();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const HistoryEntry &e = entries[i];
        QStringList categories;
        for (const QString &c : e.categories)
            categories.append(jsonString(c));
        out += QStringLiteral("%1\n  {\"date\": %2, \"categories\": [%3], \"pomodoros\": %4, \"focusMinutes\": %5}")
                   .arg(i == 0 ? QString() : QStringLiteral(","), jsonString(e.date), categories.join(QLatin1String(", ")),
                        QString::number(pomodoros(e)), QString::number(focusMinutes(e)));
    }
    out += entries.isEmpty() ? QStringLiteral("]\n") : QStringLiteral("\n]\n");
    return out.toUtf8();
}
} // namespace

std::optional<HistoryExportFormat> historyExportFormat(const QString &name)
{
    if (name == QLatin1String("csv"))
        return HistoryExportFormat::Csv;
    if (name == QLatin1String("json"))
        return HistoryExportFormat::Json;
    return std::nullopt;
}

QByteArray formatHistory(const OrderedHistory &history, HistoryExportFormat format)
{
    return format == HistoryExportFormat::Csv ? csv(history) : json(history);
}

std::optional<OrderedHistory> readStoredHistory(const QString &preferenceFile, QString *error)
{
    const JsonPreferenceStore prefs(preferenceFile, JsonPreferenceStore::Access::ReadOnly);
    if (!prefs.loadError().isEmpty()) {
        *error = QStringLiteral("cannot read %1: %2").arg(preferenceFile, prefs.loadError());
        return std::nullopt;
    }
    const QString key = QStringLiteral("focusHistory");
    // A value the file holds but cannot give back is an error, not an empty history.
    QString why = prefs.unreadableReason(key);
    if (why.isEmpty()) {
        if (!prefs.contains(key))
            return OrderedHistory();
        why = QStringLiteral("not a text");
        if (const std::optional<QString> stored = prefs.getString(key)) {
            if (std::optional<OrderedHistory> history = OrderedHistory::fromJson(*stored, &why))
                return history;
        }
    }
    *error = QStringLiteral("the focus history in %1 cannot be read: %2").arg(preferenceFile, why);
    return std::nullopt;
}

extern "C" Q_DECL_EXPORT bool borritExportHistory(const QString *formatName, QByteArray *out, QString *error)
{
    const std::optional<HistoryExportFormat> format = historyExportFormat(*formatName);
    if (!format) {
        *error = QStringLiteral("unknown export format \"%1\" (use csv or json)").arg(*formatName);
        return false;
    }
    const std::optional<OrderedHistory> history = readStoredHistory(JsonPreferenceStore::defaultFilePath(), error);
    if (!history)
        return false;
    *out = formatHistory(*history, *format);
    return true;
}
