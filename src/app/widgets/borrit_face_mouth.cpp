/*
 * Draws the face's mouth as a smile curve or a crossed X and cross-fades between them. BorritMouth
 * keeps one fade animation running from 0 to 1. xOpacity blends from the X opacity captured when
 * the fade began toward the X's target for the current state, and renderLayer paints each mouth at
 * its share. Each setter marks the layer dirty only when its value changes, and each fade step
 * marks it dirty as well.
 */
#include "widgets/borrit_face_mouth.h"

#include "widgets/reduced_motion.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace {
QPen mouthPen(const QColor &color, double width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}
} // namespace

SmileMouthPainter::SmileMouthPainter(const QColor &color, double strokeWidth)
    : m_color(color), m_strokeWidth(strokeWidth)
{
}

void SmileMouthPainter::paint(QPainter *canvas, const QSizeF &areaSize) const
{
    const double w = areaSize.width();
    const double h = areaSize.height();
    // The ends sit at 30% of the height and the control point at the bottom. In a 40 × 20 area the
    // curve runs from (6,6) to (34,6) and dips to y = 13 at the middle.
    QPainterPath smile(QPointF(0.15 * w, 0.3 * h));
    smile.quadTo(QPointF(0.5 * w, h), QPointF(0.85 * w, 0.3 * h));
    canvas->setPen(mouthPen(m_color, m_strokeWidth));
    canvas->setBrush(Qt::NoBrush);
    canvas->drawPath(smile);
}

bool SmileMouthPainter::shouldRepaint(const SmileMouthPainter &oldPainter) const
{
    // Only colour and stroke width count; the area size is not compared.
    return m_color != oldPainter.m_color || m_strokeWidth != oldPainter.m_strokeWidth;
}

XMouthPainter::XMouthPainter(const QColor &color, double strokeWidth) : m_color(color), m_strokeWidth(strokeWidth)
{
}

void XMouthPainter::paint(QPainter *canvas, const QSizeF &areaSize) const
{
    const double w = areaSize.width();
    const double h = areaSize.height();
    // The X is inset by a = 0.2w across and half that down. In a 40 × 20 area its lines run from
    // (8,4) to (32,16) and from (32,4) to (8,16).
    const double a = 0.2 * w;
    const double b = 0.5 * a;
    canvas->setPen(mouthPen(m_color, m_strokeWidth));
    canvas->drawLine(QPointF(a, b), QPointF(w - a, h - b));
    canvas->drawLine(QPointF(w - a, b), QPointF(a, h - b));
}

bool XMouthPainter::shouldRepaint(const XMouthPainter &oldPainter) const
{
    return m_color != oldPainter.m_color || m_strokeWidth != oldPainter.m_strokeWidth;
}

BorritMouth::BorritMouth(QWidget *parent) : PaintedLayer(parent), m_fade(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_fade->setDuration(kFadeMs);
    m_fade->setCurrentTime(kFadeMs); // at rest: the smile, fully shown
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this] { markDirty(); });
}

QString BorritMouth::identity() const
{
    return m_isFocusing ? QStringLiteral("focus_x") : QStringLiteral("smile");
}

double BorritMouth::xOpacity() const
{
    const double target = m_isFocusing ? 1.0 : 0.0;
    const double t = m_fade->currentValue().toDouble();
    // Starting from the smile: m_fadeFrom 0, target 1, t 0.5 gives 0.5. Swapping back then sets
    // m_fadeFrom to 0.5, target 0, t 0, which still gives 0.5, so the mouth does not jump.
    return m_fadeFrom + (target - m_fadeFrom) * t;
}

void BorritMouth::setIsFocusing(bool focusing)
{
    if (focusing == m_isFocusing)
        return;
    // A swap in the middle of a fade starts from what is shown now.
    m_fadeFrom = xOpacity();
    m_isFocusing = focusing;
    // The fade stops first so that start() runs from time 0. With reduced motion it jumps to the
    // end, t is 1, and the opacity equals the target.
    m_fade->stop();
    if (ReducedMotion::isOn())
        m_fade->setCurrentTime(kFadeMs); // the new mouth at once
    else
        m_fade->start();
    markDirty();
}

void BorritMouth::setScale(double scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    markDirty();
}

void BorritMouth::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    markDirty();
}

void BorritMouth::renderLayer(QPainter &painter, const QSizeF &area)
{
    // Both mouths share the centre of the area while they cross-fade.
    const double x = xOpacity();
    // A mouth at zero opacity is skipped, so at rest only one mouth is drawn.
    if (x > 0.0) {
        painter.setOpacity(x);
        XMouthPainter(m_color, 3.0 * m_scale).paint(&painter, area);
    }
    if (x < 1.0) {
        painter.setOpacity(1.0 - x);
        SmileMouthPainter(m_color, 2.5 * m_scale).paint(&painter, area);
    }
}
