/*
 * Implements PomodoroCounter, which paints a pill showing either one dot per goal step (goal up to
 * maxDots) or a count text with a progress bar. All geometry derives from the constants below and
 * two font sizes: pillSize() measures the pill, pillRect() centres it in the widget, and
 * mirrored() flips positions inside it for right-to-left layouts. Setters for counts call
 * changed(), which relayouts and repaints; colour setters only repaint. paintEvent() recomputes
 * every position from those helpers at each paint.
 */
#include "widgets/pomodoro_counter.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>

namespace {

// Pixel sizes of the pill's layout; padH and padV are the pill's inner padding.
constexpr int padH = 12;
constexpr int padV = 6;
constexpr qreal pillRadius = 20;
constexpr int dotSize = 10;
constexpr int dotSpace = 3; // on each side of a dot
constexpr qreal dotOutline = 1.5;
constexpr int countGap = 8;
constexpr int barWidth = 50;
constexpr int barHeight = 6;
constexpr qreal barRadius = 3;
// A blur of 6 with a spread of 1 around a 10 px dot fades out about 14 px from its centre.
constexpr qreal glowReach = 14;

} // namespace

PomodoroCounter::PomodoroCounter(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Translucent, so the glow spilling outside the pill shows the parent beneath.
    setAttribute(Qt::WA_TranslucentBackground);
}

void PomodoroCounter::changed()
{
    // The pill's size depends on dot count and text width, so both geometry and paint are
    // refreshed.
    updateGeometry();
    update();
}

void PomodoroCounter::setCompleted(int completed)
{
    // An unchanged value causes no relayout.
    if (completed == m_completed)
        return;
    m_completed = completed;
    changed();
}

void PomodoroCounter::setGoal(int goal)
{
    if (goal == m_goal)
        return;
    m_goal = goal;
    changed();
}

void PomodoroCounter::recolour(QColor &field, QColor color)
{
    // Colours do not affect size, so only a repaint is needed.
    if (field == color)
        return;
    field = color;
    update();
}

void PomodoroCounter::setActiveColor(QColor color) { recolour(m_activeColor, color); }
void PomodoroCounter::setGlowColor(QColor color) { recolour(m_glowColor, color); }
void PomodoroCounter::setBackgroundColor(QColor color) { recolour(m_backgroundColor, color); }
void PomodoroCounter::setInactiveColor(QColor color) { recolour(m_inactiveColor, color); }

int PomodoroCounter::dotCount() const
{
    // A negative goal gives no dots; the count mode has none at all.
    return showsDots() ? std::max(m_goal, 0) : 0;
}

int PomodoroCounter::reachedDotCount() const
{
    // e.g. goal 4 with 6 completed lights 4 dots; a negative count lights none.
    return std::clamp(m_completed, 0, dotCount());
}

QString PomodoroCounter::countText() const
{
    return showsDots() ? QString() : QString::number(m_completed);
}

QString PomodoroCounter::goalText() const
{
    // e.g. goal 12 gives "/12"; empty in dot mode.
    return showsDots() ? QString() : QStringLiteral("/") + QString::number(m_goal);
}

qreal PomodoroCounter::barFraction() const
{
    if (showsDots())
        return 0;
    // Reached only with a goal above maxDots, so the divisor is at least 11; e.g. 3 of 12 gives
    // 0.25, and counts above the goal clamp to 1.
    return std::clamp(qreal(m_completed) / qreal(m_goal), 0.0, 1.0);
}

QFont PomodoroCounter::countFont() const
{
    QFont f = font();
    // Only size and weight are fixed; the family comes from the widget font, which is why a
    // FontChange relayouts.
    f.setPixelSize(16);
    f.setWeight(QFont::Bold);
    return f;
}

QFont PomodoroCounter::goalFont() const
{
    QFont f = font();
    f.setPixelSize(14);
    f.setWeight(QFont::Normal);
    return f;
}

QSize PomodoroCounter::pillSize() const
{
    if (showsDots())
        return QSize(dotCount() * (dotSize + 2 * dotSpace) + 2 * padH, dotSize + 2 * padV);
    const QFontMetrics count(countFont());
    const QFontMetrics goal(goalFont());
    // Count text, goal text, gap and bar in a row; the height is the tallest of the three.
    const int w = count.horizontalAdvance(countText()) + goal.horizontalAdvance(goalText()) + countGap + barWidth;
    const int h = std::max({count.height(), goal.height(), barHeight});
    return QSize(w + 2 * padH, h + 2 * padV);
}

QSize PomodoroCounter::sizeHint() const
{
    // glowRoom on every side, e.g. an 88×22 pill asks for 104×38.
    return pillSize() + QSize(2 * glowRoom, 2 * glowRoom);
}

QRect PomodoroCounter::pillRect() const
{
    const QSize s = pillSize();
    // Centred with integer division; a widget smaller than the pill gives it negative offsets.
    return QRect((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
}

// Right-to-left layouts run the row from the right, as text does.
QRect PomodoroCounter::mirrored(const QRect &r) const
{
    if (layoutDirection() != Qt::RightToLeft)
        return r;
    const QRect pill = pillRect();
    // Reflects about the pill's centre: with the pill spanning 8–95 and r spanning 20–35, the
    // result spans 68–83, 12 px from the pill's far edge as before.
    return QRect(pill.left() + pill.right() - r.right(), r.top(), r.width(), r.height());
}

QRect PomodoroCounter::barRect() const
{
    if (showsDots())
        return {};
    const QRect pill = pillRect();
    // The bar sits at the pill's trailing end, inside padH, vertically centred.
    return mirrored(QRect(pill.left() + pill.width() - padH - barWidth, pill.top() + (pill.height() - barHeight) / 2,
                          barWidth, barHeight));
}

void PomodoroCounter::changeEvent(QEvent *event)
{
    // Both change where and how wide things are drawn, so the widget relayouts and repaints.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
        changed();
    QWidget::changeEvent(event);
}

void PomodoroCounter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect pill = pillRect();
    p.setPen(Qt::NoPen);
    p.setBrush(m_backgroundColor);
    // The pill is drawn first, under the glows and dots.
    p.drawRoundedRect(QRectF(pill), pillRadius, pillRadius);

    if (showsDots()) {
        const int step = dotSize + 2 * dotSpace;
        const qreal cy = pill.top() + padV + dotSize / 2.0;
        auto centre = [&](int i) {
            // Each dot owns a cell step wide; after mirroring, dot 0 sits at the right in
            // right-to-left.
            const QRect cell = mirrored(QRect(pill.left() + padH + i * step, pill.top() + padV, step, dotSize));
            return QPointF(cell.left() + step / 2.0, cy);
        };
        const int reached = reachedDotCount();
        // Glows first, so no glow covers a neighbouring dot.
        for (int i = 0; i < reached; ++i) {
            QRadialGradient g(centre(i), glowReach);
            auto stop = [&](qreal at, qreal share) {
                QColor c = m_glowColor;
                // Each stop scales the glow colour's own alpha, so the glow fades from 85% of it
                // at the centre to nothing at glowReach.
                c.setAlphaF(m_glowColor.alphaF() * share);
                g.setColorAt(at, c);
            };
            stop(0.0, 0.85);
            stop(0.25, 0.75);
            stop(0.43, 0.5);
            stop(0.64, 0.2);
            stop(0.86, 0.04);
            stop(1.0, 0.0);
            p.setBrush(g);
            // The dot's centre is 11 px inside the pill's top and glowRoom adds 8 px more, so the
            // 14 px glow stays inside the widget.
            p.drawEllipse(centre(i), glowReach, glowReach);
        }
        // The radius is shrunk by half the stroke width, so the outline's outer edge stays at
        // dotSize: 4.25 + 0.75 = 5.
        const qreal r = (dotSize - dotOutline) / 2.0;
        for (int i = 0; i < dotCount(); ++i) {
            const bool on = i < reached;
            p.setPen(QPen(on ? m_activeColor : m_inactiveColor, dotOutline));
            // Reached dots are filled; the rest are outline only.
            p.setBrush(on ? QBrush(m_activeColor) : Qt::NoBrush);
            p.drawEllipse(centre(i), r, r);
        }
        return;
    }

    const QFontMetrics countMetrics(countFont());
    const QFontMetrics goalMetrics(goalFont());
    const int countW = countMetrics.horizontalAdvance(countText());
    const int goalW = goalMetrics.horizontalAdvance(goalText());
    const int inner = pill.height() - 2 * padV;
    // Count and goal text sit back to back after the padding, each box mirrored on its own.
    const QRect countBox = mirrored(QRect(pill.left() + padH, pill.top() + padV, countW, inner));
    const QRect goalBox = mirrored(QRect(pill.left() + padH + countW, pill.top() + padV, goalW, inner));
    p.setFont(countFont());
    p.setPen(m_activeColor);
    p.drawText(countBox, Qt::AlignCenter, countText());
    p.setFont(goalFont());
    p.setPen(m_inactiveColor);
    p.drawText(goalBox, Qt::AlignCenter, goalText());

    const QRectF bar(barRect());
    QPainterPath track;
    track.addRoundedRect(bar, barRadius, barRadius);
    p.setPen(Qt::NoPen);
    // The track is a fixed translucent white, whatever colours are set.
    p.fillPath(track, QColor(255, 255, 255, 77));
    // e.g. a 50 px bar at 0.25 fills 12.5 px.
    const qreal fill = bar.width() * barFraction();
    if (fill > 0) {
        // Clipping to the track gives the fill's ends the track's rounding.
        p.setClipPath(track);
        // In right-to-left the fill grows from the right.
        const qreal left = layoutDirection() == Qt::RightToLeft ? bar.right() - fill : bar.left();
        p.fillRect(QRectF(left, bar.top(), fill, bar.height()), m_activeColor);
    }
}
