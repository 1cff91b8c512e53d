#pragma once

#include <QFont>
#include <QString>

// Names the user typed (categories) can be of any length and any script.
namespace ElidedName {

// The name as one isolated run: it reads in the direction of its own first
// strong letter whatever the text around it, and line breaks become spaces.
QString isolated(const QString &name);

// The isolated name cut to width, with "…" at its logical end; elided tells
// whether anything was cut.
QString elided(const QString &name, const QFont &font, qreal width, bool *elided = nullptr);

} // namespace ElidedName
