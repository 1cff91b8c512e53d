#include "widgets/borrit_face_eye.h"

#include "widgets/timing_curves.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QVariantAnimation>

namespace {
// Ease-in-out cubic, the same curve closing and opening.
const QEasingCurve &blinkCurve()
{
    static const QEasingCurve curve = cubicTimingCurve(0.645, 0.045, 0.355, 1.0);
    return curve;
}
} // namespace

EyePainter::EyePainter(const QString &text, const QColor &color, const QColor &textColor, double openness, double scale)
    : m_text(text), m_color(color), m_textColor(textColor), m_openness(openness), m_scale(scale)
{
}

void EyePainter::paint(QPainter *canvas, const QSizeF &areaSize) const
{
    const QPointF c(areaSize.width() / 2.0, areaSize.height() / 2.0);
    canvas->save();
    canvas->setRenderHint(QPainter::Antialiasing);
    canvas->setRenderHint(QPainter::TextAntialiasing);
    // The squash applies to the disc and the text alike.
    canvas->translate(c);
    canvas->scale(1.0, m_openness);
    canvas->translate(-c);

    const double radius = 0.9 * areaSize.width() / 2.0;
    canvas->setPen(Qt::NoPen);
    canvas->setBrush(m_color);
    canvas->drawEllipse(c, radius, radius);

    if (!m_text.isEmpty()) {
        // Sizes are logical pixels; a point size keeps the fraction (18.9 at scale 0.7857).
        QFont font;
        font.setWeight(QFont::DemiBold);
        const int dpi = canvas->device() ? canvas->device()->logicalDpiY() : 96;
        font.setPointSizeF(24.0 * m_scale * 72.0 / (dpi > 0 ? dpi : 96));
        canvas->setFont(font);
        const QFontMetricsF metrics(canvas->font(), canvas->device());
        const double width = metrics.horizontalAdvance(m_text);
        const double height = metrics.height();
        canvas->setLayoutDirection(Qt::LeftToRight);
        canvas->setPen(m_textColor);
        canvas->drawText(QPointF(c.x() - width / 2.0, c.y() - height / 2.0 + metrics.ascent()), m_text);
    }
    canvas->restore();
}

bool EyePainter::shouldRepaint(const EyePainter &oldPainter) const
{
    return m_text != oldPainter.m_text || m_openness != oldPainter.m_openness || m_color != oldPainter.m_color
        || m_textColor != oldPainter.m_textColor;
}

SimpleEye::SimpleEye(QWidget *parent)
    : PaintedLayer(parent), m_blinkController(new QVariantAnimation(this)), m_painter({}, m_color, m_textColor, 1.0, 1.0)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_blinkController->setStartValue(0.0);
    m_blinkController->setEndValue(1.0);
    m_blinkController->setDuration(kBlinkMs);
    connect(m_blinkController, &QVariantAnimation::valueChanged, this, &SimpleEye::refresh);
    connect(m_blinkController, &QVariantAnimation::finished, this, &SimpleEye::onBlinkFinished);
}

double SimpleEye::blinkValue() const
{
    return blinkCurve().valueForProgress(m_blinkController->currentValue().toDouble());
}

void SimpleEye::setText(const QString &text)
{
    if (!m_hasText) {
        m_hasText = true;
        m_lastText = m_displayedText = m_pendingText = text;
        refresh();
        return;
    }
    if (text == m_lastText)
        return;
    m_lastText = text;
    m_pendingText = text;
    if (m_blinkController->state() != QAbstractAnimation::Running) {
        m_blinkController->setDirection(QAbstractAnimation::Forward);
        m_blinkController->start(); // from 0: the eye closes
    }
}

void SimpleEye::onBlinkFinished()
{
    if (m_blinkController->direction() == QAbstractAnimation::Forward) {
        // Closed: swap the text, then open.
        m_displayedText = m_pendingText;
        refresh();
        m_blinkController->setDirection(QAbstractAnimation::Backward);
        m_blinkController->start();
        return;
    }
    // Open again: a text that came in meanwhile gets a blink of its own.
    if (m_pendingText != m_displayedText) {
        m_blinkController->setDirection(QAbstractAnimation::Forward);
        m_blinkController->start();
    }
}

void SimpleEye::setScale(double scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    markDirty();
    refresh();
}

void SimpleEye::setColor(const QColor &color)
{
    m_color = color;
    refresh();
}

void SimpleEye::setTextColor(const QColor &color)
{
    m_textColor = color;
    refresh();
}

void SimpleEye::refresh()
{
    const EyePainter next(m_displayedText, m_color, m_textColor, openness(), m_scale);
    const bool repaint = next.shouldRepaint(m_painter);
    m_painter = next;
    if (repaint)
        markDirty();
}

void SimpleEye::renderLayer(QPainter &painter, const QSizeF &area)
{
    m_painter.paint(&painter, area);
}
