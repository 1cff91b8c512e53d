#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// Fitting texts into the room they get. Names the user typed (categories)
// can be of any length and any script.
namespace TextFit {

// The name as one isolated run: it reads in the direction of its own first
// strong letter whatever the text around it, and line breaks become spaces.
QString isolated(const QString &name);

// The isolated name cut to width, with "…" at its logical end; elided tells
// whether anything was cut.
QString elided(const QString &name, const QFont &font, qreal width, bool *elided = nullptr);

// Up to maxLines lines of text wrapped to width, at word boundaries or
// anywhere in a word too long for a line; what does not fit ends the last
// line with "…". cut tells whether anything was left out.
QStringList wrapLines(const QString &text, const QFont &font, qreal width, int maxLines, Qt::LayoutDirection dir,
                      bool *cut = nullptr);

} // namespace TextFit
