/*
 * Shows a toast that rises from the bottom of its surface while fading in, stays for the set
 * duration, then sinks and fades out. A single presence value from 0 to 1 drives both the opacity
 * effect and the vertical position. One animation and one single-shot timer connect the steps:
 * start() animates in, the timer's timeout calls leave(), and finishing the exit deletes the bar
 * and asks the host for the next toast.
 */
#include "widgets/message_bar.h"

#include "widgets/overlay_paint.h"
#include "widgets/reduced_motion.h"

#include <QAccessible>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace {

constexpr int maxBarWidth = 560;
constexpr int sideMargin = 24;
constexpr int bottomMargin = 24;
constexpr QMargins padding{18, 14, 22, 14};
constexpr qreal cornerRadius = 14;

QEasingCurve standardCurve()
{
    // Material's standard curve: smooth at both ends.
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
    return c;
}

} // namespace

// The bar reparents content and takes it over. Neither the bar nor its content takes focus, so a
// toast never steals the keyboard.
MessageBar::MessageBar(OverlayHost *host, QWidget *content, const ToastOptions &options, QWidget *surface)
    : QWidget(surface), m_host(host), m_content(content), m_options(options), m_anim(new QVariantAnimation(this)),
      m_timer(new QTimer(this))
{
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    m_content->setParent(this);
    m_content->setFocusPolicy(Qt::NoFocus);
    m_content->show();
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &MessageBar::leave);
    m_anim->setEasingCurve(standardCurve());
    connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { setPresence(v.toReal()); });
    // One handler serves both directions, and m_leaving tells which animation has just ended.
    connect(m_anim, &QVariantAnimation::finished, this, [this] {
        if (!m_leaving) {
            // A negative duration counts as 0, so the bar leaves as soon as it has fully entered.
            m_timer->start(std::max(0, m_options.durationMs));
            return;
        }
        hide();
        deleteLater();
        if (m_host)
            m_host->nextToast();
    });
}

// Builds an unparented box for the bar to adopt. The colour is set on the palette so the labels
// inherit it. An empty emoji, heading or text adds no widget, and the text column stretches to
// fill the width beside the emoji.
QWidget *MessageBar::textContent(const QString &emoji, const QString &heading, const QString &text, QColor color)
{
    auto *box = new QWidget;
    QPalette pal = box->palette();
    pal.setColor(QPalette::WindowText, color);
    box->setPalette(pal);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    if (!emoji.isEmpty()) {
        auto *icon = new QLabel(emoji, box);
        QFont f = icon->font();
        f.setPixelSize(24);
        icon->setFont(f);
        row->addWidget(icon, 0, Qt::AlignVCenter);
    }
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    auto addLine = [&](const QString &line, QFont::Weight weight) {
        if (line.isEmpty())
            return;
        auto *label = new QLabel(line, box);
        // Word wrap gives the box a height that depends on its width, which layoutBar asks for.
        label->setWordWrap(true);
        QFont f = label->font();
        f.setPixelSize(14);
        f.setWeight(weight);
        label->setFont(f);
        label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        column->addWidget(label);
    };
    addLine(heading, QFont::Bold);
    addLine(text, QFont::Normal);
    row->addLayout(column, 1);
    return box;
}

int MessageBar::remainingMs() const
{
    // -1 while the timer is not running: before start, while entering, or while leaving.
    return m_timer->isActive() ? m_timer->remainingTime() : -1;
}

void MessageBar::start()
{
    setPresence(0.0);
    show();
    // Read out once, as it appears.
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    animateTo(1.0, m_host ? m_host->timings().toastEnterMs : 250);
}

void MessageBar::leave()
{
    // A second call, from the timer or from the host, is ignored once the bar is leaving.
    if (m_leaving)
        return;
    m_leaving = true;
    m_timer->stop();
    animateTo(0.0, m_host ? m_host->timings().toastExitMs : 200);
}

void MessageBar::animateTo(qreal target, int ms)
{
    m_anim->stop();
    // With motion reduced the bar appears and goes in place; the time it is
    // shown stays the same.
    if (ms <= 0 || ReducedMotion::isOn()) {
        // No animation: still finish asynchronously, like a real one.
        setPresence(target);
        m_anim->setDuration(1);
    } else {
        m_anim->setDuration(ms);
    }
    // Starting from the current presence means a leave during entry reverses from where the bar
    // is, for example from 0.6 down to 0.
    m_anim->setStartValue(m_presence);
    m_anim->setEndValue(target);
    m_anim->start();
}

void MessageBar::setPresence(qreal t)
{
    m_presence = std::clamp(t, 0.0, 1.0);
    auto *fade = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
    // When fully shown, the opacity effect is removed and the bar is drawn without it.
    if (m_presence >= 1.0) {
        if (fade)
            setGraphicsEffect(nullptr);
    } else {
        if (!fade) {
            fade = new QGraphicsOpacityEffect(this);
            setGraphicsEffect(fade);
        }
        fade->setOpacity(m_presence);
    }
    layoutBar();
}

void MessageBar::layoutBar()
{
    QWidget *surface = parentWidget();
    if (!surface)
        return;
    const int room = std::max(0, surface->width() - 2 * sideMargin);
    // The width is the smallest of the content's preferred width plus padding, 560, and the
    // surface width minus the side margins. On a 400-wide surface with content wanting 500, this
    // gives min(540, 560, 352) = 352, leaving 312 inside.
    const int w = std::min({m_content->sizeHint().width() + padding.left() + padding.right(), maxBarWidth, room});
    const int inner = std::max(0, w - padding.left() - padding.right());
    const int contentH =
        m_content->hasHeightForWidth() ? m_content->heightForWidth(inner) : m_content->sizeHint().height();
    const int h = contentH + padding.top() + padding.bottom();
    // Fully shown it stands bottomMargin above the edge; away, just below it.
    const int shownTop = surface->height() - bottomMargin - h;
    // At presence 0 the top moves down by h + bottomMargin and sits on the surface's bottom edge.
    // With h = 60 and presence 0.5 it sits round(0.5 × 84) = 42 below its shown place.
    const int top = shownTop + int(std::round((1.0 - m_presence) * (h + bottomMargin)));
    const int m = OverlayPaint::shadowBlur;
    // The widget extends by the shadow blur on every side so the shadow has room, and stays
    // centred horizontally.
    setGeometry((surface->width() - w) / 2 - m, top - m, w + 2 * m, h + 2 * m);
    m_content->setGeometry(m + padding.left(), m + padding.top(), inner, contentH);
}

void MessageBar::paintEvent(QPaintEvent *)
{
    const int m = OverlayPaint::shadowBlur;
    // The bar's own box, inside the shadow margin.
    const QRect box = rect().marginsRemoved(QMargins(m, m, m, m));
    if (box.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The blurred shadow is rebuilt only when the box size changes.
    if (m_shadow.isNull() || m_shadowSize != box.size()) {
        m_shadowSize = box.size();
        m_shadow = OverlayPaint::softShadow(box.size(), cornerRadius, false, QColor(0, 0, 0, 120));
    }
    // Drawn 4 pixels lower, so the shadow falls below the bar.
    p.drawImage(QPoint(0, 4), m_shadow);
    p.fillPath(OverlayPaint::roundedBox(QRectF(box), cornerRadius, false), m_options.backgroundColor);
}

void MessageBar::mousePressEvent(QMouseEvent *event)
{
    // The bar holds its place: clicks on it do not fall through to the screen.
    event->accept();
}

void MessageBar::mouseReleaseEvent(QMouseEvent *event)
{
    // Releases are accepted too, so nothing behind the bar receives half of a click.
    event->accept();
}
