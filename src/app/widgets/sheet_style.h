#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

// Small helpers the sheets share for their texts and fills.
namespace SheetStyle {

// The widget's font at a pixel size and weight.
inline QFont font(const QWidget *w, int pixelSize, int weight = QFont::Normal)
{
    QFont f = w->font();
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    return f;
}

inline QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(float(alpha));
    return c;
}

// Text in a colour of its own, without a style sheet (which would stop
// palette changes from reaching the widget).
inline void setTextColor(QWidget *w, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    pal.setColor(QPalette::ButtonText, color);
    w->setPalette(pal);
}

} // namespace SheetStyle
