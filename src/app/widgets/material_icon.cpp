/*
 * Builds a font for the Material Icons face and draws an icon's name as centred text, which the
 * font's ligatures turn into a glyph.
 */
#include "widgets/material_icon.h"

#include <QPainter>

QFont MaterialIcon::font(qreal pixelSize)
{
    QFont f(QStringLiteral("Material Icons"));
    // The size is rounded and is at least 1 pixel, so 0.3 becomes 1.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setStyleStrategy(QFont::NoFontMerging); // a missing glyph must not fall back to letters
    return f;
}

void MaterialIcon::paint(QPainter &painter, const QRectF &rect, const QString &name, const QColor &color,
                         qreal pixelSize)
{
    painter.save();
    painter.setFont(font(pixelSize));
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, name);
    painter.restore();
}
