/*
 * Prepares user-typed names for one line of text: line breaks and tabs become spaces and the name
 * is wrapped in first-strong isolate marks. When it is too wide, it is elided on the right, and
 * the marks are added after the cut so they are never removed.
 */
#include "widgets/elided_name.h"

#include <QFontMetricsF>

namespace {

constexpr QChar firstStrongIsolate(0x2068);
constexpr QChar popDirectionalIsolate(0x2069);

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

QString ElidedName::isolated(const QString &name)
{
    // The marks go around the single-line name, so a right-to-left name cannot reorder the text
    // next to it.
    return firstStrongIsolate + singleLine(name) + popDirectionalIsolate;
}

QString ElidedName::elided(const QString &name, const QFont &font, qreal width, bool *elided)
{
    const QString line = singleLine(name);
    const QFontMetricsF fm(font);
    // Measured inside its isolate, as it will be drawn.
    const QString cut = fm.horizontalAdvance(isolated(line)) <= width ? line : fm.elidedText(line, Qt::ElideRight, width);
    if (elided)
        *elided = cut != line;
    return isolated(cut);
}
