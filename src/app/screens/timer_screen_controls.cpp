/*
 * Paints and drives the timer screen's keyboard-reachable controls. ScreenButton gives each
 * control Tab focus, takes Return or Enter through clickOnReturn, ignores other keys and every
 * release so they reach the parent, and draws the focus ring that the subclasses paint last.
 * PillChip caches a measured size hint whenever its segments or padding change, and squeeze fits
 * the texts into the real width on each measure and resize; paintEvent then draws what squeeze
 * left in m_shown. IconButton paints a fixed 40 × 40 shape with press and hover tints.
 * CrossFadeSlot stacks two widgets at its bottom centre and drives both opacities from a single 0
 * to 1 position, either animated or set at once under reduced motion.
 */
#include "screens/timer_screen_controls.h"

#include "widgets/click_on_return.h"
#include "widgets/focus_ring.h"
#include "widgets/material_icon.h"
#include "widgets/reduced_motion.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <algorithm>

ScreenButton::ScreenButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void ScreenButton::keyPressEvent(QKeyEvent *event)
{
    // When clickOnReturn returns false the key is ignored, so Qt passes it to the parent and Space
    // and the letters reach the screen's own keys.
    if (!clickOnReturn(this, event))
        event->ignore();
}

void ScreenButton::keyReleaseEvent(QKeyEvent *event)
{
    // Ignoring every release keeps QAbstractButton's own release handling, which clicks on Space,
    // from running here.
    event->ignore();
}

void ScreenButton::paintFocusRing(QPainter &p, qreal radius) const
{
    if (!FocusRing::shown(this))
        return;
    // The 1.5 px inset keeps the 2 px pen inside the widget. The radius is clamped to half the
    // ring's height, shrunk by the same inset and never below zero: 40 px high with radius 20
    // gives min(20, 18.5) − 1.5 = 17.
    const QRectF ring = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const qreal r = std::max<qreal>(0, std::min(radius, ring.height() / 2) - 1.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 0xCC), 2));
    p.drawRoundedRect(ring, r, r);
}

PillChip::PillChip(QWidget *parent) : ScreenButton(parent) {}

PillChip::Segment PillChip::text(const QString &text, int pixelSize, const QColor &color, int weight,
                                 qreal letterSpacing, int gapBefore)
{
    Segment s;
    s.kind = Segment::Text;
    s.text = text;
    s.font.setPixelSize(pixelSize);
    s.font.setWeight(QFont::Weight(weight));
    if (letterSpacing != 0)
        s.font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    s.color = color;
    s.gapBefore = gapBefore;
    return s;
}

PillChip::Segment PillChip::squeezable(Segment::Squeeze how, const QString &text, int pixelSize, const QColor &color,
                                       int weight, qreal letterSpacing, int gapBefore)
{
    Segment s = PillChip::text(text, pixelSize, color, weight, letterSpacing, gapBefore);
    s.squeeze = how;
    return s;
}

PillChip::Segment PillChip::icon(const QString &name, int pixelSize, const QColor &color, int gapBefore)
{
    Segment s;
    s.kind = Segment::Icon;
    s.text = name;
    s.font = MaterialIcon::font(pixelSize);
    s.color = color;
    s.gapBefore = gapBefore;
    return s;
}

void PillChip::setSegments(const QList<Segment> &segments)
{
    const auto same = [](const Segment &a, const Segment &b) {
        return a.kind == b.kind && a.text == b.text && a.font == b.font && a.color == b.color &&
               a.gapBefore == b.gapBefore && a.squeeze == b.squeeze;
    };
    // The screen renders often: an unchanged chip must not repaint or re-measure.
    if (segments.size() == m_segments.size() && std::equal(segments.begin(), segments.end(), m_segments.begin(), same))
        return;
    m_segments = segments;
    QStringList texts;
    for (const Segment &s : segments)
        if (s.kind == Segment::Text)
            texts << s.text;
    // Only text segments make up the accessible name; icons add nothing to it.
    setAccessibleName(texts.join(QLatin1Char(' ')));
    // Geometry is updated only when the measured size changed, so a new text of the same width
    // just repaints.
    const QSize before = m_sizeHint;
    measure();
    if (m_sizeHint != before)
        updateGeometry();
    update();
}

void PillChip::setPill(const QColor &background, qreal radius, int padH, int padV)
{
    if (background == m_background && radius == m_radius && padH == m_padH && padV == m_padV)
        return;
    m_background = background;
    m_radius = radius;
    m_padH = padH;
    m_padV = padV;
    // Padding is part of the size hint, so any change to it re-measures and re-squeezes.
    measure();
    updateGeometry();
    update();
}

void PillChip::setInteractive(bool interactive)
{
    if (interactive == m_interactive)
        return;
    m_interactive = interactive;
    setCursor(interactive ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(interactive ? Qt::TabFocus : Qt::NoFocus);
    // A focused chip that stops being interactive hands the focus on, so the focus does not stay
    // on a control that no longer acts.
    if (!interactive && hasFocus())
        focusNextChild();
    update();
}

bool PillChip::hitButton(const QPoint &pos) const
{
    // Presses on a non-interactive chip never hit, so it emits no clicks.
    return m_interactive && QAbstractButton::hitButton(pos);
}

QSize PillChip::segmentSize(const Segment &s, const QString &text) const
{
    // Icons count as a square of their pixel size; texts use font metrics, rounded by toSize.
    if (s.kind == Segment::Icon)
        return {s.font.pixelSize(), s.font.pixelSize()};
    const QFontMetricsF fm(s.font);
    return QSizeF(fm.horizontalAdvance(text), fm.height()).toSize();
}

int PillChip::squeezedWidth(bool keepEllipsis) const
{
    int w = m_sizeHint.width();
    for (const Segment &s : m_segments) {
        if (s.kind != Segment::Text || s.squeeze == Segment::Keep)
            continue;
        // An elidable text with keepEllipsis keeps its gap and leaves an ellipsis; any other
        // squeezable text goes with its gap. For a hint of 200, an 80 px text with a 6 px gap and
        // a 10 px ellipsis, this gives 130, or 114 without keepEllipsis.
        w -= segmentSize(s, s.text).width();
        if (keepEllipsis && s.squeeze == Segment::Elide)
            w += segmentSize(s, QStringLiteral("…")).width();
        else
            w -= s.gapBefore;
    }
    return w;
}

QStringList PillChip::shownTexts() const
{
    return m_shown;
}

void PillChip::squeeze()
{
    // m_shown is rebuilt from the full texts each time, so a wider chip gets back what was cut.
    m_shown.clear();
    for (const Segment &s : m_segments)
        m_shown << s.text;
    int excess = m_sizeHint.width() - width();
    QStringList cut;
    // The loop walks from the last segment back and stops once the excess is covered; with enough
    // width the excess is zero or less and the tooltip is cleared.
    for (qsizetype i = m_segments.size() - 1; i >= 0 && excess > 0; --i) {
        const Segment &s = m_segments[i];
        if (s.kind != Segment::Text || s.squeeze == Segment::Keep)
            continue;
        const int natural = segmentSize(s, s.text).width();
        // Room is what this text keeps if it alone pays the whole excess. With natural 80 and
        // excess 30 it is elided into 50 px and frees about 30. With excess 75 the 5 px left
        // cannot hold "…", so the text goes along with its gap.
        const int room = natural - excess;
        QString shown; // left out, with its gap
        if (s.squeeze == Segment::Elide && room >= segmentSize(s, QStringLiteral("…")).width())
            shown = QFontMetricsF(s.font).elidedText(s.text, Qt::ElideRight, room);
        const int freed = shown.isEmpty() ? natural + s.gapBefore : natural - segmentSize(s, shown).width();
        m_shown[i] = shown;
        excess -= freed;
        // Even an elided text goes whole into the tooltip.
        cut << s.text;
    }
    // Reversed because the cut texts were gathered from the end, so the tooltip reads in segment
    // order.
    std::reverse(cut.begin(), cut.end());
    const QString tip = cut.join(QLatin1Char(' '));
    if (tip != toolTip())
        setToolTip(tip);
}

void PillChip::resizeEvent(QResizeEvent *)
{
    squeeze();
}

QSize PillChip::sizeHint() const
{
    return m_sizeHint;
}

void PillChip::measure()
{
    int w = 0, h = 0;
    for (const Segment &s : m_segments) {
        const QSize sz = segmentSize(s, s.text);
        w += s.gapBefore + sz.width();
        h = std::max(h, sz.height());
    }
    m_sizeHint = {w + 2 * m_padH, h + 2 * m_padV};
    // Squeezing right after measuring keeps m_shown in step with the new segments before the next
    // paint.
    squeeze();
}

void PillChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box = QRectF(rect());
    QPainterPath pill;
    // A radius larger than half the height gives round ends; the same r shapes the focus ring.
    const qreal r = std::min(m_radius, box.height() / 2);
    pill.addRoundedRect(box, r, r);
    p.fillPath(pill, m_background);

    // The row reads in the layout's direction.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // In right-to-left layouts x starts inside the right padding and moves left, and each cell's
    // left edge is x minus its width.
    qreal x = rtl ? box.width() - m_padH : m_padH;
    for (qsizetype i = 0; i < m_segments.size(); ++i) {
        const Segment &s = m_segments[i];
        // The full text is drawn whenever m_shown has no entry for this segment.
        const QString &text = i < m_shown.size() ? m_shown[i] : s.text;
        if (s.kind == Segment::Text && text.isEmpty())
            continue; // left out for want of room
        const QSize sz = segmentSize(s, text);
        x += rtl ? -s.gapBefore : s.gapBefore;
        const qreal left = rtl ? x - sz.width() : x;
        const QRectF cell(left, (box.height() - sz.height()) / 2.0, sz.width(), sz.height());
        if (s.kind == Segment::Icon) {
            MaterialIcon::paint(p, cell, s.text, s.color, s.font.pixelSize());
        } else {
            p.setFont(s.font);
            p.setPen(s.color);
            p.drawText(cell, Qt::AlignCenter, text);
        }
        x += rtl ? -sz.width() : sz.width();
    }
    paintFocusRing(p, r);
}

IconButton::IconButton(const QString &icon, QWidget *parent) : ScreenButton(parent), m_icon(icon)
{
    setFixedSize(40, 40);
}

void IconButton::setIcon(const QString &icon)
{
    if (icon == m_icon)
        return;
    m_icon = icon;
    update();
}

void IconButton::setColors(const QColor &background, const QColor &iconColor)
{
    if (background == m_background && iconColor == m_iconColor)
        return;
    m_background = background;
    m_iconColor = iconColor;
    update();
}

void IconButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // A radius of 20 on the fixed 40 × 40 box makes the shape fully round.
    box.addRoundedRect(QRectF(rect()), 20, 20);
    QColor bg = m_background;
    // Press wins over hover and tints more strongly: lighter(130) against lighter(115).
    if (isDown())
        bg = bg.lighter(130);
    else if (underMouse())
        bg = bg.lighter(115);
    p.fillPath(box, bg);
    MaterialIcon::paint(p, QRectF(rect()), m_icon, m_iconColor, 20);
    paintFocusRing(p, 20);
}


CrossFadeSlot::CrossFadeSlot(QWidget *first, QWidget *second, QWidget *parent)
    : QWidget(parent), m_first(first), m_secondWidget(second)
{
    // The slot becomes the parent of both contents, and each opacity effect is attached to its own
    // widget.
    first->setParent(this);
    second->setParent(this);
    m_firstOpacity = new QGraphicsOpacityEffect(first);
    m_secondOpacity = new QGraphicsOpacityEffect(second);
    first->setGraphicsEffect(m_firstOpacity);
    second->setGraphicsEffect(m_secondOpacity);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kDurationMs);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { apply(v.toDouble()); });
    // Starts with only the first content shown and the second hidden.
    apply(0);
}

void CrossFadeSlot::showSecond(bool second)
{
    if (second == m_second)
        return;
    m_second = second;
    m_animation->stop();
    // Under reduced motion the switch jumps to its end, and the stopped animation is not
    // restarted.
    if (ReducedMotion::isOn()) {
        apply(second ? 1.0 : 0.0);
        return;
    }
    // Starting from the current position, a switch made mid-fade turns back from where it is, with
    // no jump.
    m_animation->setStartValue(m_position);
    m_animation->setEndValue(second ? 1.0 : 0.0);
    m_animation->start();
}

void CrossFadeSlot::apply(qreal t)
{
    m_position = t;
    m_firstOpacity->setOpacity(1 - t);
    m_secondOpacity->setOpacity(t);
    // An effect is on only while its widget is partly faded, and a fully faded widget is hidden so
    // it takes no input. At t = 0 the first content is shown with its effect off and the second is
    // hidden.
    m_firstOpacity->setEnabled(t > 0);
    m_secondOpacity->setEnabled(t < 1);
    m_first->setVisible(t < 1);
    m_secondWidget->setVisible(t > 0);
}

QSize CrossFadeSlot::sizeHint() const
{
    // The larger content sets each dimension, so the slot keeps one size for both contents.
    return m_first->sizeHint().expandedTo(m_secondWidget->sizeHint());
}

void CrossFadeSlot::place(QWidget *w)
{
    // Each content gets its own hint, capped to the slot, centred across and aligned to the
    // bottom.
    const QSize s = w->sizeHint().boundedTo(size());
    w->setGeometry(QRect(QPoint((width() - s.width()) / 2, height() - s.height()), s));
}

void CrossFadeSlot::relayout()
{
    place(m_first);
    place(m_secondWidget);
}

void CrossFadeSlot::resizeEvent(QResizeEvent *)
{
    relayout();
}

bool CrossFadeSlot::event(QEvent *event)
{
    // A content changed its size (the sound bar's volume panel grows and
    // shrinks): place it again and let the screen make room.
    if (event->type() == QEvent::LayoutRequest) {
        relayout();
        updateGeometry();
    }
    return QWidget::event(event);
}
