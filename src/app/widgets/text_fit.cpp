/*
 * Fits user-typed names into a given width. singleLine turns line breaks and tabs into spaces,
 * isolated wraps that result in a first-strong isolate pair so the name's own script sets its
 * direction, and elided shortens it with a trailing ellipsis only when its isolated form is too
 * wide. wrapLines lays text out with QTextLayout, keeps at most maxLines lines, and folds
 * everything after the last kept line into one elided line.
 */
#include "widgets/text_fit.h"

#include <QFontMetricsF>
#include <QList>
#include <QPair>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace {

constexpr QChar firstStrongIsolate(0x2068);
constexpr QChar popDirectionalIsolate(0x2069);

// Each newline, carriage return, tab, Unicode line separator or paragraph separator becomes one
// space, so the length stays the same and a name never draws on two lines.
QString singleLine(const QString &name)
{
    QString line = name;
    for (QChar &c : line)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return line;
}

} // namespace

QString TextFit::isolated(const QString &name)
{
    return firstStrongIsolate + singleLine(name) + popDirectionalIsolate;
}

QString TextFit::elided(const QString &name, const QFont &font, qreal width, bool *elided)
{
    const QString line = singleLine(name);
    const QFontMetricsF fm(font);
    // Measured inside its isolate, as it will be drawn.
    const QString cut = fm.horizontalAdvance(isolated(line)) <= width ? line : fm.elidedText(line, Qt::ElideRight, width);
    // True only when elidedText actually changed the text; a name that fits comes back unchanged
    // apart from its isolates.
    if (elided)
        *elided = cut != line;
    return isolated(cut);
}

QStringList TextFit::wrapLines(const QString &text, const QFont &font, qreal width, int maxLines,
                               Qt::LayoutDirection dir, bool *cut)
{
    QStringList lines;
    if (cut)
        *cut = false;
    // With nothing to lay out the result is an empty list and cut stays false.
    if (maxLines <= 0 || width <= 0 || text.isEmpty())
        return lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(dir);
    layout.setTextOption(option);
    QList<QPair<int, int>> spans;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        spans.append({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    const int kept = std::min<int>(maxLines, int(spans.size()));
    for (int i = 0; i < kept; ++i) {
        if (i == kept - 1 && spans.size() > kept) {
            const QString rest = text.mid(spans[i].first).simplified();
            lines.append(QFontMetricsF(font).elidedText(rest, Qt::ElideRight, width));
            if (cut)
                *cut = true;
        } else {
            // Trimmed so the space at a wrap point does not hang at either end of a line.
            lines.append(text.mid(spans[i].first, spans[i].second).trimmed());
        }
    }
    return lines;
}
