/*
 * Builds a JSON object text keyed by date, one entry per day from the oldest up to lastDay, each
 * entry from HistoryEntry::toJson.
 */
#include "support/long_history.h"

#include "platform/clock.h"
#include "providers/history_entry.h"

#include <QStringList>

QString storedHistoryOfDays(const QDate &lastDay, int days)
{
    const QStringList categories{"Study", "Work", "Exercise", "Reading", "Coding", "Creative"};
    QString text = QStringLiteral("{");
    for (int back = days - 1; back >= 0; --back) {
        const QDate day = lastDay.addDays(-back);
        QStringList used;
        // Everything cycles with back, the day's distance from lastDay. Back 4 gives Coding and
        // Study, and 5 pomodoros totalling 5 × 1,500,000 ms.
        for (int c = 0; c <= back % 3; ++c)
            used.append(categories.at((back + c * 2) % categories.size()));
        const HistoryEntry e{Clock::dateKey(day), qint64(1 + back % 8) * 1500000, 1 + back % 8, used};
        // A comma goes before every entry but the first, detected by the text still being just
        // "{".
        if (text.size() > 1)
            text += QLatin1Char(',');
        text += QLatin1Char('"') + e.date + QStringLiteral("\":") + e.toJson();
    }
    return text + QLatin1Char('}');
}
