#pragma once

#include "providers/history_entry.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The stored focus history as CSV or JSON for the command line: one record per
// day with its categories, pomodoros and focus minutes, in stored order.
enum class HistoryExportFormat { Csv, Json };

// "csv" or "json"; nullopt for anything else.
std::optional<HistoryExportFormat> historyExportFormat(const QString &name);

// UTF-8 text ending in a newline. CSV follows RFC 4180 (a field holding a
// comma, quote or line break is quoted, quotes doubled); a day's categories
// share one field, separated by "; "; a field that a spreadsheet would take
// for a formula (it starts with =, +, -, @, a tab or a carriage return) is
// quoted and starts with an apostrophe. JSON is an array of objects. Figures
// are whole numbers as the timer uses them: negatives as 0, minutes truncated.
QByteArray formatHistory(const OrderedHistory &history, HistoryExportFormat format);

// The history stored in a preference file, read without changing the file,
// so it works beside a running copy. A missing file or key is an empty
// history; a file or history that cannot be read is nullopt, with the reason.
std::optional<OrderedHistory> readStoredHistory(const QString &preferenceFile, QString *error);

// The export entry point App exports for the host: the history from the
// standard preference file in the named format, or false with a one-line reason.
#define BORRIT_EXPORT_ENTRY "borritExportHistory"
using BorritExportEntry = bool (*)(const QString *format, QByteArray *out, QString *error);
