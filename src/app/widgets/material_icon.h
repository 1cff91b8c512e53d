#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPainter;
class QRectF;

// Icons come from the Material Icons font: its ligatures turn an icon's name
// ("settings", "fullscreen") into its glyph.
namespace MaterialIcon {
QFont font(qreal pixelSize);
// Draws the named icon centred in rect.
void paint(QPainter &painter, const QRectF &rect, const QString &name, const QColor &color, qreal pixelSize);
} // namespace MaterialIcon
