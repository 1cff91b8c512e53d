#include "widgets/borrit_face_nose.h"

#include "widgets/reduced_motion.h"
#include "widgets/timing_curves.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleHints>
#include <QTransform>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;

const QEasingCurve &idleEaseOut()
{
    static const QEasingCurve curve = cubicTimingCurve(0.0, 0.0, 0.58, 1.0);
    return curve;
}
} // namespace

BorritNose::BorritNose(QWidget *parent) : PaintedLayer(parent), m_longPressController(new QVariantAnimation(this))
{
    setMouseTracking(true); // for the pointing hand over the nose only
    m_longPressController->setStartValue(0.0);
    m_longPressController->setEndValue(1.0);
    m_longPressController->setDuration(kLongPressMs);
    connect(m_longPressController, &QVariantAnimation::valueChanged, this, &BorritNose::refresh);
    connect(m_longPressController, &QVariantAnimation::finished, this, &BorritNose::onLongPressFinished);
    m_pressDelay.setSingleShot(true);
    connect(&m_pressDelay, &QTimer::timeout, this, &BorritNose::startLongPress);
    m_drawn = pose();
    setCachesLayer(false); // one small path: cheaper drawn than composited
    setPaintsBackdrop(true);
}

QPainterPath BorritNose::noseShape(double scale)
{
    const double w = 30.0 * scale;
    const double h = 22.0 * scale;
    double top = 15.0 * scale;
    double bottom = 10.0 * scale;
    // Radii that do not fit the sides shrink together, keeping their ratio
    // (22 high cannot hold 15 + 10).
    const double fit = std::min({1.0, w / (2.0 * top), w / (2.0 * bottom), h / (top + bottom)});
    top *= fit;
    bottom *= fit;
    const QRectF r(-w / 2.0, -h / 2.0, w, h);
    QPainterPath path;
    path.moveTo(r.left() + top, r.top());
    path.lineTo(r.right() - top, r.top());
    path.arcTo(QRectF(r.right() - 2 * top, r.top(), 2 * top, 2 * top), 90, -90);
    path.lineTo(r.right(), r.bottom() - bottom);
    path.arcTo(QRectF(r.right() - 2 * bottom, r.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 0, -90);
    path.lineTo(r.left() + bottom, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 270, -90);
    path.lineTo(r.left(), r.top() + top);
    path.arcTo(QRectF(r.left(), r.top(), 2 * top, 2 * top), 180, -90);
    path.closeSubpath();
    return path;
}

double BorritNose::idleAngle(double u)
{
    if (u < 0.1)
        return 0.0;
    if (u < 0.6)
        return 0.25 * std::sin(8.0 * kPi * (u - 0.1) / 0.5);
    const double t = (u - 0.6) / 0.4;
    return 0.25 * std::sin(6.0 * kPi * t) * (1.0 - idleEaseOut().valueForProgress(t));
}

namespace {
// How far the outline's farthest point lies from the centre, per unit of
// scale: half the diagonal of the 30 × 22 shape.
const double kHalfDiagonal = std::hypot(15.0, 11.0);
} // namespace

double BorritNose::idleRestFrom() const
{
    if (m_restFrom < 0.0) {
        // Scanned back from the end of the cycle in steps of 1 ms.
        const double reach = kHalfDiagonal * 1.2 * m_scale;
        const int steps = 2500;
        int k = steps;
        while (k > 0 && std::abs(idleAngle(double(k - 1) / steps)) * reach < kUnseenPx)
            --k;
        m_restFrom = double(k) / steps;
    }
    return m_restFrom;
}

QColor BorritNose::fillColor() const
{
    return m_isRunning ? QColor::fromRgba(kRunningRed) : m_color;
}

double BorritNose::noseScale() const
{
    if (!m_isLongPressing)
        return 1.2;
    return 1.2 + 1.8 * m_longPressController->currentValue().toDouble();
}

double BorritNose::angle() const
{
    // With motion reduced a long press only grows the nose, which still shows
    // how far the hold has come; it does not shake.
    if (m_isLongPressing)
        return ReducedMotion::isOn() ? 0.0
                                     : 0.15 * std::sin(20.0 * kPi * m_longPressController->currentValue().toDouble());
    if (m_isRunning)
        return 0.0;
    return idleAngle(m_idleValue);
}

BorritNose::Pose BorritNose::pose() const
{
    return {fillColor(), noseScale(), angle()};
}

QPainterPath BorritNose::shapeFor(const Pose &p) const
{
    // Scale first, then rotate, both about the nose's centre.
    QTransform t;
    t.translate(contentRect().center().x(), contentRect().center().y());
    t.rotateRadians(p.angle);
    t.scale(p.scale, p.scale);
    return t.map(noseShape(m_scale));
}

QPainterPath BorritNose::visibleShape() const
{
    return shapeFor(m_drawn);
}

void BorritNose::renderLayer(QPainter &painter, const QSizeF &)
{
    painter.translate(-contentRect().topLeft()); // shapes are in widget coordinates
    if (paintsBackdrop() && m_beneath && m_beneath->parentWidget() == parentWidget())
        m_beneath->drawContentAt(painter, m_beneath->pos() - pos() + m_beneath->contentRect().topLeft());
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_drawn.fill);
    painter.drawPath(visibleShape());
}

bool BorritNose::looksTheSame(const Pose &a, const Pose &b) const
{
    // Moves of the outline's farthest point by less than kUnseenPx.
    const double reach = kHalfDiagonal * m_scale;
    return a.fill == b.fill && std::abs(a.scale - b.scale) * reach < kUnseenPx
        && std::abs(a.angle - b.angle) * reach * std::max(a.scale, b.scale) < kUnseenPx;
}

void BorritNose::refresh()
{
    const Pose next = pose();
    if (looksTheSame(next, m_drawn))
        return;
    const QRectF before = visibleShape().boundingRect();
    m_drawn = next;
    // Only the area the nose covered or covers now needs drawing.
    const QRect dirty = before.united(visibleShape().boundingRect()).adjusted(-2, -2, 2, 2).toAlignedRect();
    markDirtyNow(dirty);
}

void BorritNose::setScale(double scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    m_restFrom = -1.0;
    markDirty();
    place();
}

void BorritNose::placeAround(const QPointF &centreInParent)
{
    m_centre = centreInParent;
    place();
}

void BorritNose::place()
{
    const QSizeF extent = m_isLongPressing ? QSizeF(kExtentWidth, kExtentHeight) * m_scale
                                           : QSizeF(kRestExtent, kRestExtent) * m_scale;
    placeContent(QRectF(m_centre - QPointF(extent.width(), extent.height()) / 2.0, extent));
    if (paintsBackdrop() == m_isLongPressing)
        setPaintsBackdrop(!m_isLongPressing);
}

void BorritNose::setIsRunning(bool running)
{
    m_isRunning = running;
    refresh();
}

void BorritNose::setColor(const QColor &color)
{
    m_color = color;
    refresh();
}

void BorritNose::setIdleValue(double u)
{
    const double before = angle();
    m_idleValue = u;
    // The still part of the idle cycle draws nothing new.
    if (angle() != before)
        refresh();
}

void BorritNose::startLongPress()
{
    m_isLongPressing = true;
    place();
    m_longPressController->stop();
    m_longPressController->setDirection(QAbstractAnimation::Forward);
    m_longPressController->start();
    refresh();
}

void BorritNose::cancelLongPress()
{
    if (!m_isLongPressing)
        return;
    m_isLongPressing = false;
    m_longPressController->stop();
    m_longPressController->setCurrentTime(0);
    refresh();
    place();
}

void BorritNose::onLongPressFinished()
{
    if (!m_isLongPressing)
        return; // stopped by cancelLongPress, not completed
    const QPointer<BorritNose> alive(this);
    if (onLongPress)
        onLongPress();
    if (alive)
        cancelLongPress();
}

void BorritNose::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_pressed || !visibleShape().contains(event->position())) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_pressPos = event->position();
    m_pressDelay.start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
}

void BorritNose::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        setCursor(visibleShape().contains(event->position()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
        event->ignore();
        return;
    }
    // A pointer that wanders off before the hold is recognised is neither a
    // tap nor a hold; once the hold runs, moving does not end it.
    const double slop = QGuiApplication::styleHints()->startDragDistance();
    if (m_pressDelay.isActive() && QLineF(m_pressPos, event->position()).length() > slop)
        abortGesture();
}

void BorritNose::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = false;
    if (m_pressDelay.isActive()) {
        m_pressDelay.stop();
        if (onTap)
            onTap();
        return;
    }
    cancelLongPress();
}

void BorritNose::hideEvent(QHideEvent *event)
{
    abortGesture();
    PaintedLayer::hideEvent(event);
}

void BorritNose::abortGesture()
{
    m_pressed = false;
    m_pressDelay.stop();
    cancelLongPress();
}
