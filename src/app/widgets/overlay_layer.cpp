// The modal layer of the overlay host: scrim, panel, entrance and exit, and
// the pointer and key gestures that dismiss it.
#include "widgets/overlay_host.h"

#include "widgets/overlay_paint.h"
#include "widgets/reduced_motion.h"

#include <QApplication>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace {

// Material's standard decelerate and accelerate curves: things arrive fast
// and settle, and leave slowly at first, then quickly.
QEasingCurve decelerate()
{
    // Used by animateTo for entrances and for a released drag settling back (easeOut true). The
    // segment starts at (0,0) implicitly, and the second control point at (0.2, 1.0) brings the
    // value close to 1 early in the time.
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(0.0, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
    return c;
}

// Used for exits (easeOut false). The first control point at (0.4, 0.0) keeps the value near its
// start for the first part of the time.
QEasingCurve accelerate()
{
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(1.0, 1.0), QPointF(1.0, 1.0));
    return c;
}

// Compared with the release speed in mouseReleaseEvent. Downward speed is positive, because y
// grows downward.
constexpr qreal flingVelocity = 700;  // px/s downwards that throws a sheet away
// Compared with m_presence on release. A sheet showing less than half of its height closes unless
// it was flung upward.
constexpr qreal closeThreshold = 0.5; // share of the sheet dragged off that closes it
// Only downward movement counts, since mouseMoveEvent tests y - m_pressY. A press that moves
// upward never starts a drag.
constexpr int dragSlop = 4;           // px before a press on the sheet becomes a drag
constexpr int dialogRise = 28;        // px a dialog rises while it fades in
// Taken off the layer's size in panelSize to give the room a dialog may fill. A 400x300 layer
// leaves 320x252.
constexpr QMargins dialogInset{40, 24, 40, 24};
// Applies only when DialogOptions::width is 0. panelSize still caps it at the room, so a narrow
// window can make the dialog thinner than this.
constexpr int dialogMinWidth = 280;

// The box behind the content: the background with its rounded corners and,
// when it has one, a soft shadow drawn by the layer below it.
class OverlayPanel : public QWidget {
public:
    // The sheet flag becomes roundedBox's square-bottom flag, so a sheet keeps square corners
    // where it meets the bottom edge.
    OverlayPanel(QWidget *parent, QColor background, qreal radius, bool sheet)
        : QWidget(parent), m_background(background), m_radius(radius), m_sheet(sheet)
    {
        // The panel's area is not cleared before painting, so the layer's scrim and shadow show
        // through its transparent corners.
        setAttribute(Qt::WA_NoSystemBackground);
    }

    QColor background() const { return m_background; }
    qreal radius() const { return m_radius; }
    bool isSheet() const { return m_sheet; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // A fully transparent panel draws nothing, and the layer's paintEvent also skips its
        // shadow.
        if (m_background.alpha() == 0)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(OverlayPaint::roundedBox(QRectF(rect()), m_radius, m_sheet), m_background);
    }

private:
    QColor m_background;
    qreal m_radius;
    bool m_sheet;
};

// Gives the content's height at a given width, or its size hint when it has no height-for-width.
// The minimum height raises it, and the 0 floor catches the -1 that Qt returns for an invalid
// hint.
int preferredHeight(QWidget *content, int width)
{
    const int h = content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
    return std::max({h, content->minimumHeight(), 0});
}

QScrollArea *makeScrollArea(QWidget *parent, QWidget *content)
{
    // The content's width follows the viewport and only vertical scrolling is left. NoFocus keeps
    // the area itself out of the layer's Tab cycle.
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setFocusPolicy(Qt::NoFocus);
    // A thin light handle that suits every dark palette; no arrows.
    scroll->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 8px; margin: 4px 2px 4px 0; }"
        "QScrollBar::handle:vertical { background: rgba(255,255,255,70); border-radius: 3px; min-height: 32px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    // Read before setWidget changes the flag, so it can be put back afterwards.
    const bool fills = content->autoFillBackground();
    scroll->setWidget(content);
    // setWidget turns filling on; the panel's own background must show through.
    content->setAutoFillBackground(fills);
    return scroll;
}

} // namespace

// The layer is a child of the surface and covers all of it. StrongFocus lets the layer hold focus
// itself when no widget inside it can. The clock timestamps the drag samples.
OverlayLayer::OverlayLayer(OverlayHost *host, Kind kind, QWidget *content, QWidget *surface)
    : QWidget(surface), m_host(host), m_kind(kind), m_content(content)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    m_clock.start();
}

// The host calls this after copying the options and before push. The content is reparented either
// into a scroll area inside the panel or straight into the panel.
void OverlayLayer::buildPanel(QColor background, qreal radius, bool scrollable)
{
    m_panel = new OverlayPanel(this, background, radius, m_kind == Kind::Sheet);
    if (scrollable)
        m_scroll = makeScrollArea(m_panel, m_content);
    else
        m_content->setParent(m_panel);
}

// Only the options struct of this layer's kind is read; the other one keeps its defaults.
bool OverlayLayer::dismissible() const
{
    return m_kind == Kind::Sheet ? m_sheet.dismissible : m_dialog.dismissible;
}

// Sheet: on an 800x600 layer with maxWidth 640 and fraction 9/16, the size is 640 wide and at most
// floor(337.5) = 337 tall, so a 500 px content scrolls. Dialog: with no fixed width and a 200 px
// hint plus 48 px padding, the 248 is raised to 280 and then capped by the room. The height is the
// content's height at the inner width plus padding, capped by the room and by maxHeight.
QSize OverlayLayer::panelSize() const
{
    const QSize host = size();
    if (m_kind == Kind::Sheet) {
        const int w = m_sheet.maxWidth > 0 ? std::min(host.width(), m_sheet.maxWidth) : host.width();
        const int maxH = int(std::floor(host.height() * std::clamp(m_sheet.maxHeightFraction, 0.0, 1.0)));
        return QSize(w, std::min(preferredHeight(m_content, w), maxH));
    }
    const QMargins pad = m_dialog.padding;
    const int roomW = std::max(0, host.width() - dialogInset.left() - dialogInset.right());
    int w = m_dialog.width > 0 ? m_dialog.width
                               : std::max(dialogMinWidth, m_content->sizeHint().width() + pad.left() + pad.right());
    w = std::min(w, roomW);
    int maxH = std::max(0, host.height() - dialogInset.top() - dialogInset.bottom());
    if (m_dialog.maxHeight > 0)
        maxH = std::min(maxH, m_dialog.maxHeight);
    const int h = preferredHeight(m_content, std::max(0, w - pad.left() - pad.right())) + pad.top() + pad.bottom();
    return QSize(w, std::min(h, maxH));
}

// A sheet's top edge sits at height - panelHeight*presence. With a height of 600, a panel of 337
// and presence 0.5, that is 600 - 169 = 431. A dialog is centred and pushed down by (1 - presence)
// * 28, which is 14 px at presence 0.5.
void OverlayLayer::layoutPanel()
{
    const QSize s = panelSize();
    QRect r;
    if (m_kind == Kind::Sheet) {
        const int y = height() - int(std::round(s.height() * m_presence));
        r = QRect((width() - s.width()) / 2, y, s.width(), s.height());
    } else {
        const int lift = int(std::round((1.0 - m_presence) * dialogRise));
        r = QRect((width() - s.width()) / 2, (height() - s.height()) / 2 + lift, s.width(), s.height());
    }
    // The panel is resized only when its size changes. During a slide it is only moved, so the
    // content is not laid out again on every frame. A dialog's inner widget is inset by the
    // padding, while a sheet's fills the panel.
    if (r.size() != m_panel->size()) {
        m_panel->setGeometry(r);
        QWidget *inner = m_scroll ? static_cast<QWidget *>(m_scroll) : m_content;
        inner->setGeometry(m_kind == Kind::Dialog ? QRect(QPoint(), r.size()).marginsRemoved(m_dialog.padding)
                                                  : QRect(QPoint(), r.size()));
    } else {
        m_panel->move(r.topLeft());
    }
}

void OverlayLayer::setPresence(qreal t)
{
    // Every frame of the entrance, exit and drag comes through here. The clamp keeps a drag past
    // the top at 1 and one past the bottom at 0.
    m_presence = std::clamp(t, 0.0, 1.0);
    layoutPanel();
    if (m_kind == Kind::Dialog) {
        // The fade goes through an offscreen copy, so it is only on while it moves.
        auto *fade = qobject_cast<QGraphicsOpacityEffect *>(m_panel->graphicsEffect());
        // When closing, the fade is put on even at presence 1, so the exit fades from full
        // opacity. Replacing the effect with nullptr deletes the old effect.
        if (m_presence >= 1.0 && !m_closing) {
            if (fade)
                m_panel->setGraphicsEffect(nullptr);
        } else {
            if (!fade) {
                fade = new QGraphicsOpacityEffect(m_panel);
                m_panel->setGraphicsEffect(fade);
            }
            fade->setOpacity(m_presence);
        }
    }
    // The scrim and the shadow both scale with presence, so the layer repaints on each step.
    update();
}

// One animation is created lazily and reused. Its finished handler deletes the layer only when it
// is closing, so an entrance or a settle that ends leaves the layer in place.
void OverlayLayer::animateTo(qreal target, int ms, bool easeOut)
{
    if (!m_anim) {
        m_anim = new QVariantAnimation(this);
        connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { setPresence(v.toReal()); });
        connect(m_anim, &QVariantAnimation::finished, this, [this] {
            if (m_closing)
                deleteLater();
        });
    }
    // Stopping first means a new target, such as an exit during the entrance, starts from where
    // the panel is now.
    m_anim->stop();
    // A part of the way takes the same part of the time. With motion reduced
    // the layer is at once where it goes: no slide, no rise, no fade.
    const int duration = ReducedMotion::isOn() ? 0 : int(std::round(ms * std::abs(target - m_presence)));
    // No animation runs here, so the finished handler never fires. A closing layer must schedule
    // its own deletion.
    if (duration <= 0) {
        setPresence(target);
        if (m_closing)
            deleteLater();
        return;
    }
    m_anim->setStartValue(m_presence);
    m_anim->setEndValue(target);
    m_anim->setDuration(duration);
    // An entrance or settle decelerates, and an exit accelerates.
    m_anim->setEasingCurve(easeOut ? decelerate() : accelerate());
    m_anim->start();
}

void OverlayLayer::close(const QVariant &value)
{
    // Skips the dismissible check, so content can always close its own layer.
    finish(OverlayDismissal::Closed, value);
}

void OverlayLayer::dismiss(OverlayDismissal how)
{
    // Tap, drag and Escape pass only when the options allow dismissing.
    if (how == OverlayDismissal::Closed || dismissible())
        finish(how, {});
}

void OverlayLayer::finish(OverlayDismissal how, const QVariant &value)
{
    // A repeated close or dismiss does nothing, so onClosed runs at most once.
    if (m_closing)
        return;
    m_closing = true;
    m_dragging = false;
    m_press = Press::None;
    // Leaving, it no longer takes input: clicks and keys reach what is below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // The host drops the layer from its stack and moves focus before the exit starts.
    if (m_host)
        m_host->layerClosing(this);
    const OverlayTimings &t = m_host ? m_host->timings() : OverlayTimings{};
    animateTo(0.0, m_kind == Kind::Sheet ? t.sheetExitMs : t.dialogExitMs, false);
    // The callback is moved out so it cannot run again. Even after a zero-length exit it runs
    // while the layer still exists, because deleteLater has only been scheduled.
    if (auto onClosed = std::move(m_onClosed))
        onClosed(OverlayResult{how, value});
}

void OverlayLayer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QColor scrim = m_kind == Kind::Sheet ? m_sheet.scrimColor : m_dialog.scrimColor;
    // A scrim at alpha 0.5 with presence 0.4 is painted at 0.2.
    scrim.setAlphaF(scrim.alphaF() * m_presence);
    p.fillRect(rect(), scrim);
    auto *panel = static_cast<OverlayPanel *>(m_panel);
    if (panel->background().alpha() == 0 || m_presence <= 0)
        return;
    // The shadow is made once per panel size; the slide only moves it.
    if (m_shadow.isNull() || m_shadowSize != panel->size()) {
        m_shadowSize = panel->size();
        m_shadow = OverlayPaint::softShadow(m_shadowSize, panel->radius(), panel->isSheet(), QColor(0, 0, 0, 110));
    }
    p.setOpacity(m_presence);
    // A dialog's shadow falls 6 px below its panel. A sheet's shadow is lifted 2 px, so some of it
    // shows above the top edge.
    const QPoint offset(0, panel->isSheet() ? -2 : 6);
    // softShadow's image extends beyond the box on every side by its blur. Shifting by shadowBlur
    // takes that margin off, so the box lines up with the panel.
    p.drawImage(panel->pos() + offset - QPoint(OverlayPaint::shadowBlur, OverlayPaint::shadowBlur), m_shadow);
}

void OverlayLayer::resizeEvent(QResizeEvent *)
{
    // The host resizes the layers with the surface, and the panel follows here.
    layoutPanel();
}

void OverlayLayer::mousePressEvent(QMouseEvent *event)
{
    // Presses on the scrim, and on panel areas whose widgets leave them unhandled, stop here, so
    // nothing below the layer gets them.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // Where the press lands decides the gesture: the scrim allows a tap outside, and the panel
    // allows a drag.
    m_press = m_panel->geometry().contains(event->position().toPoint()) ? Press::Panel : Press::Scrim;
    m_pressY = event->position().y();
    m_pressPresence = m_presence;
    m_dragging = false;
    m_samples.clear();
    m_samples.append({m_clock.elapsed(), m_pressY});
}

void OverlayLayer::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    // Only a sheet press that began on the panel drags, and only when dragging and dismissing are
    // both allowed.
    if (m_press != Press::Panel || m_kind != Kind::Sheet || !m_sheet.enableDrag || !m_sheet.dismissible)
        return;
    const qreal y = event->position().y();
    if (!m_dragging) {
        if (y - m_pressY < dragSlop)
            return;
        m_dragging = true;
        // A running entrance or settle would fight the pointer, so it is stopped once the drag
        // begins.
        if (m_anim)
            m_anim->stop();
    }
    const qint64 now = m_clock.elapsed();
    m_samples.append({now, y});
    // Samples older than 100 ms are dropped, but at least two are kept for the speed.
    while (m_samples.size() > 2 && now - m_samples.first().first > 100)
        m_samples.removeFirst();
    // The floor of 1 avoids dividing by zero for an empty panel.
    const qreal h = std::max(1, m_panel->height());
    // On a 300 px panel pressed at presence 1, a drag of 150 px down gives presence 0.5.
    setPresence(m_pressPresence - (y - m_pressY) / h);
}

void OverlayLayer::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const Press press = m_press;
    m_press = Press::None;
    if (press == Press::Scrim) {
        // A press on the scrim that is released over the panel does not count as a tap outside.
        if (!m_panel->geometry().contains(event->position().toPoint()))
            dismiss(OverlayDismissal::TapOutside);
        return;
    }
    if (!m_dragging)
        return;
    m_dragging = false;
    // Speed over the last tenth of a second; a pause before release is no fling.
    const qint64 now = m_clock.elapsed();
    qreal velocity = 0;
    // If the oldest kept sample was 80 ms earlier at y 100 and the release is at y 180, the speed
    // is 80 / 0.08 = 1000 px/s. The 16 ms floor on dt limits the speed of a very short movement.
    if (!m_samples.isEmpty() && now - m_samples.last().first < 100) {
        const auto &first = m_samples.first();
        const qreal dt = std::max<qint64>(now - first.first, 16) / 1000.0;
        velocity = (event->position().y() - first.second) / dt;
    }
    // A fast downward throw closes the sheet. A fast upward one keeps it even when more than half
    // is off. Otherwise the sheet closes when less than half of it shows.
    if (velocity > flingVelocity || (velocity > -flingVelocity && m_presence < closeThreshold))
        dismiss(OverlayDismissal::DragDown);
    else
        animateTo(1.0, m_host ? m_host->timings().settleMs : 200, true);
}

void OverlayLayer::wheelEvent(QWheelEvent *event)
{
    // Nothing scrolls behind a modal layer.
    event->accept();
}

void OverlayLayer::keyPressEvent(QKeyEvent *event)
{
    // Keys stop here: the screen behind must not act on them.
    event->accept();
    // Repeats are ignored, so holding Escape closes one layer and not those below it as focus
    // moves down.
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat())
        dismiss(OverlayDismissal::Escape);
}

void OverlayLayer::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
}

bool OverlayLayer::focusNextPrevChild(bool next)
{
    // Tab cycles inside the layer only.
    QWidget *start = QApplication::focusWidget();
    // When focus is outside the layer, the walk starts from the layer itself.
    if (!start || !m_host || !m_host->isInside(start, this))
        start = this;
    QWidget *w = start;
    do {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        // Only a widget inside this layer that is visible, enabled and takes Tab focus can be
        // chosen.
        if (w != this && m_host && m_host->isInside(w, this) && w->isVisibleTo(this) && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (w != start);
    // True is returned even when no widget qualifies, so Qt never moves focus out of the layer.
    return true;
}

bool OverlayLayer::eventFilter(QObject *watched, QEvent *event)
{
    // A change in the content's size hints relays out the panel. This stops while closing, so the
    // exit slide keeps its size. The host installs this filter in push.
    if (watched == m_content && event->type() == QEvent::LayoutRequest && !m_closing)
        layoutPanel();
    return QWidget::eventFilter(watched, event);
}
