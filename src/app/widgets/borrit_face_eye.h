#pragma once

#include "widgets/painted_layer.h"

#include <QColor>
#include <QString>

class QPainter;
class QVariantAnimation;

// One eye: a disc in `color` with the text in `textColor`, squashed
// vertically by the openness (1 open, 0.05 closed).
class EyePainter {
public:
    EyePainter(const QString &text, const QColor &color, const QColor &textColor, double openness, double scale);

    QString text() const { return m_text; }
    QColor color() const { return m_color; }
    QColor textColor() const { return m_textColor; }
    double openness() const { return m_openness; }

    void paint(QPainter *canvas, const QSizeF &areaSize) const;
    bool shouldRepaint(const EyePainter &oldPainter) const;

private:
    QString m_text;
    QColor m_color;
    QColor m_textColor;
    double m_openness;
    double m_scale;
};

// An eye that blinks to show a new text: it closes over 300 ms, swaps the text
// while closed and opens over 300 ms. A text that arrives while it reopens is
// shown by a second blink, so it never stays on an outdated number.
class SimpleEye : public PaintedLayer {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
public:
    explicit SimpleEye(QWidget *parent = nullptr);

    void setText(const QString &text);
    void setScale(double scale);
    void setColor(const QColor &color);
    void setTextColor(const QColor &color);

    QColor color() const { return m_color; }
    QColor textColor() const { return m_textColor; }
    QString displayedText() const { return m_displayedText; }
    QString pendingText() const { return m_pendingText; }
    // The controller's value through the blink curve: 0 open, 1 closed.
    double blinkValue() const;
    double openness() const { return 1.0 - 0.95 * blinkValue(); }
    // The 300 ms controller, so callers can drive it by explicit time.
    QVariantAnimation *blinkController() const { return m_blinkController; }

    static constexpr int kBlinkMs = 300;

protected:
    void renderLayer(QPainter &painter, const QSizeF &area) override;

private:
    void onBlinkFinished();
    void refresh(bool blinkFrame = false);

    QVariantAnimation *m_blinkController;
    bool m_hasText = false;
    QString m_lastText;
    QString m_displayedText;
    QString m_pendingText;
    QColor m_color = Qt::white;
    QColor m_textColor = Qt::white;
    double m_scale = 1.0;
    EyePainter m_painter;
};
