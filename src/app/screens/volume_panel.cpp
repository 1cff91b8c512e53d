/*
 * Draws a volume slider on a rounded panel, with a speaker glyph at the leading end, and holds a
 * value from 0 to 1. Mouse drags, wheel turns and keys all go through choose(), which clamps the
 * value, skips an unchanged one, repaints, tells assistive technology and emits valueChanged.
 * setValue does the same for a value set from outside, but without the signal. trackRect,
 * thumbCenter and valueAt share one geometry that is mirrored for right-to-left text. The drag
 * flag links press, move, release and hide to the halo drawn in paintEvent.
 */
#include "screens/volume_panel.h"

#include "widgets/focus_ring.h"
#include "widgets/material_icon.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {
const int kGlyph = 18;
const int kGlyphInset = 6; // from the panel's edge to the glyph
// With a 200 px wide panel, left to right, the track runs from x 30 to 190, so it is 160 px wide.
const int kTrackStart = 30; // from the glyph's edge of the panel
const int kTrackEnd = 10;   // from the other edge
const qreal kTrackHeight = 3;
const qreal kThumbRadius = 5;
const qreal kHaloRadius = 10;
} // namespace

VolumePanel::VolumePanel(QWidget *parent) : QWidget(parent)
{
    // The panel paints its own rounded background, so the corners outside it show whatever lies
    // beneath.
    setAttribute(Qt::WA_NoSystemBackground);
    // Reached by Tab only; a click does not take focus.
    setFocusPolicy(Qt::TabFocus);
}

void VolumePanel::setColors(const AppColors &colors)
{
    if (colors == m_colors)
        return;
    m_colors = colors;
    update();
}

void VolumePanel::setValue(double value)
{
    value = std::clamp(value, 0.0, 1.0);
    if (value == m_value)
        return;
    m_value = value;
    update();
    announceValue();
}

void VolumePanel::setOpacity(qreal opacity)
{
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    update();
}

QRectF VolumePanel::trackRect() const
{
    // The glyph leads in the reading direction, and so does the slider's low end.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal left = rtl ? kTrackEnd : kTrackStart;
    const qreal right = width() - (rtl ? kTrackStart : kTrackEnd);
    // The track sits centred in a kHeight-high band that starts at contentTop(). On a very narrow
    // panel its width stops at 0.
    return {left, contentTop() + (kHeight - kTrackHeight) / 2.0, std::max(0.0, right - left), kTrackHeight};
}

QPointF VolumePanel::thumbCenter() const
{
    const QRectF track = trackRect();
    const qreal along = track.width() * m_value;
    const qreal x = layoutDirection() == Qt::RightToLeft ? track.right() - along : track.left() + along;
    return {x, track.center().y()};
}

double VolumePanel::valueAt(qreal x) const
{
    const QRectF track = trackRect();
    if (track.width() <= 0)
        return m_value;
    // valueAt undoes thumbCenter. In the 200 px example, x 70 gives 40 / 160 = 0.25. Right to
    // left, the track runs from 10 to 170, so x 130 also gives 0.25.
    const qreal along = layoutDirection() == Qt::RightToLeft ? track.right() - x : x - track.left();
    return std::clamp(along / track.width(), 0.0, 1.0);
}

void VolumePanel::choose(double value)
{
    value = std::clamp(value, 0.0, 1.0);
    if (value == m_value)
        return;
    m_value = value;
    update();
    announceValue();
    emit valueChanged(value);
}

void VolumePanel::announceValue()
{
    QAccessibleValueChangeEvent event(this, percent());
    QAccessible::updateAccessibility(&event);
}

void VolumePanel::paintEvent(QPaintEvent *)
{
    if (m_opacity <= 0 || height() <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_opacity);
    const QRectF box(rect());
    QPainterPath panel;
    // The radius is capped at half the height, so a panel shorter than kHeight still keeps round
    // ends.
    const qreal radius = std::min<qreal>(kHeight / 2.0, box.height() / 2.0);
    panel.addRoundedRect(box, radius, radius);
    p.fillPath(panel, m_colors.surface);
    // The clip keeps the halo and thumb inside the panel's outline.
    p.setClipPath(panel);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const qreal glyphX = rtl ? width() - kGlyphInset - kGlyph : kGlyphInset;
    const QRectF glyph(glyphX, contentTop() + (kHeight - kGlyph) / 2.0, kGlyph, kGlyph);
    MaterialIcon::paint(p, glyph, m_value > 0 ? QStringLiteral("volume_up") : QStringLiteral("volume_off"),
                        AppTheme::mutedWhite(), kGlyph);

    const QRectF track = trackRect();
    const QPointF thumb = thumbCenter();
    QColor inactive = Qt::white;
    inactive.setAlphaF(0.3);
    const qreal r = kTrackHeight / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(inactive);
    p.drawRoundedRect(track, r, r);
    // The filled part runs from the low end to the thumb: from the left edge, or from the right
    // edge in right-to-left text.
    const QRectF active = rtl ? QRectF(QPointF(thumb.x(), track.top()), track.bottomRight())
                              : QRectF(track.topLeft(), QPointF(thumb.x(), track.bottom()));
    p.setBrush(m_colors.accent);
    p.drawRoundedRect(active, r, r);
    if (m_dragging) {
        QColor halo = m_colors.accent;
        halo.setAlphaF(0.2);
        p.setBrush(halo);
        p.drawEllipse(thumb, kHaloRadius, kHaloRadius);
    }
    p.setBrush(m_colors.accent);
    p.drawEllipse(thumb, kThumbRadius, kThumbRadius);
    if (FocusRing::shown(this)) {
        // The ring is drawn unclipped and inset by 1 px, so its 2 px stroke stays whole inside the
        // widget.
        p.setClipping(false);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 0xCC), 2));
        const QRectF ring = box.adjusted(1, 1, -1, -1);
        const qreal rr = std::max<qreal>(0, radius - 1);
        p.drawRoundedRect(ring, rr, rr);
    }
}

void VolumePanel::mousePressEvent(QMouseEvent *event)
{
    // Every press is accepted, so none of them reach the screen behind the panel.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // Anywhere along the track, a little beyond its ends and around it:
    // the thumb jumps to the pointer and follows it from there.
    const QRectF reach = trackRect().adjusted(-kHaloRadius, -kHaloRadius - 4, kHaloRadius, kHaloRadius + 4);
    if (!reach.contains(event->position()))
        return;
    m_dragging = true;
    emit dragStarted();
    choose(valueAt(event->position().x()));
    // Repaints even when choose() found the value unchanged, so the halo still appears.
    update();
}

void VolumePanel::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (m_dragging)
        choose(valueAt(event->position().x()));
}

void VolumePanel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    update();
    emit dragFinished();
}

void VolumePanel::wheelEvent(QWheelEvent *event)
{
    event->accept();
    // Up or right is louder; 120 units make one notch of a common wheel.
    const QPoint delta = event->angleDelta();
    // Partial deltas add up: three touchpad deltas of 40 make one notch. Integer division
    // truncates towards zero, so a remainder of -50 waits for more.
    m_wheelRemainder += delta.y() != 0 ? delta.y() : (event->inverted() ? -delta.x() : delta.x());
    const int notches = m_wheelRemainder / 120;
    if (notches == 0)
        return;
    m_wheelRemainder -= notches * 120;
    // Whole steps, so repeated turns land on round values.
    choose(std::round((m_value + notches * kWheelStep) / kWheelStep) * kWheelStep);
}

void VolumePanel::keyPressEvent(QKeyEvent *event)
{
    // Right and Up are louder; right and left follow the reading direction.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int steps = 0;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        steps = 1;
        break;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        steps = -1;
        break;
    case Qt::Key_Right:
        steps = rtl ? -1 : 1;
        break;
    case Qt::Key_Left:
        steps = rtl ? 1 : -1;
        break;
    case Qt::Key_Home:
        event->accept();
        choose(0);
        return;
    case Qt::Key_End:
        event->accept();
        choose(1);
        return;
    default:
        // Ignoring the key lets it pass on to the parent.
        event->ignore(); // Space and the letters stay the screen's
        return;
    }
    event->accept();
    choose(std::round((m_value + steps * kWheelStep) / kWheelStep) * kWheelStep);
}

void VolumePanel::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // Repaints so the focus ring appears or goes.
    update();
}

void VolumePanel::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
    emit focusLeft();
}

void VolumePanel::enterEvent(QEnterEvent *)
{
    m_hovered = true;
    emit hoverChanged(true);
}

void VolumePanel::leaveEvent(QEvent *)
{
    m_hovered = false;
    emit hoverChanged(false);
}

void VolumePanel::hideEvent(QHideEvent *)
{
    // A drag cut short by hiding ends here; its release never comes.
    m_dragging = false;
    // A half-turned wheel does not carry over to the panel's next showing.
    m_wheelRemainder = 0;
}
