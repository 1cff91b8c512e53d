#pragma once

#include "widgets/painted_layer.h"

#include <QColor>

class QPainter;
class QVariantAnimation;

// A smile: one quadratic curve, stroked with round caps.
class SmileMouthPainter {
public:
    SmileMouthPainter(const QColor &color, double strokeWidth);
    void paint(QPainter *canvas, const QSizeF &areaSize) const;
    bool shouldRepaint(const SmileMouthPainter &oldPainter) const;

private:
    QColor m_color;
    double m_strokeWidth;
};

// The "X" shown while a focus period runs: two crossed lines, round caps.
class XMouthPainter {
public:
    XMouthPainter(const QColor &color, double strokeWidth);
    void paint(QPainter *canvas, const QSizeF &areaSize) const;
    bool shouldRepaint(const XMouthPainter &oldPainter) const;

private:
    QColor m_color;
    double m_strokeWidth;
};

// The mouth, 40 × 20 at scale 1: the smile, or the "X" while focusing. A swap
// cross-fades the two over 300 ms.
class BorritMouth : public PaintedLayer {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    explicit BorritMouth(QWidget *parent = nullptr);

    void setScale(double scale);
    void setIsFocusing(bool focusing);
    void setColor(const QColor &color);

    QColor color() const { return m_color; }
    bool isFocusing() const { return m_isFocusing; }
    // "focus_x" or "smile": the mouth being faded in (or shown).
    QString identity() const;
    double xOpacity() const;
    double smileOpacity() const { return 1.0 - xOpacity(); }
    QVariantAnimation *fadeController() const { return m_fade; }

    // Room around the 40 × 20 area for the round caps, in units of scale.
    static constexpr double kMargin = 3.0;
    static constexpr int kFadeMs = 300;

protected:
    void renderLayer(QPainter &painter, const QSizeF &area) override;

private:
    QVariantAnimation *m_fade;
    bool m_isFocusing = false;
    double m_fadeFrom = 0.0; // the X's opacity when the current fade began
    double m_scale = 1.0;
    QColor m_color = Qt::white;
};
