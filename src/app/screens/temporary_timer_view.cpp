/*
 * Shows the timer store's session as a dial, a ring plus a face, with a FOCUS or BREAK label and a
 * key hint underneath. The watched TimerProvider calls render on each change. A tap on the face or
 * Space starts or pauses the timer. A long press resets a focus session or skips a break, using
 * fixed durations. placeDial sizes and centres the dial on every resize.
 */
#include "screens/temporary_timer_view.h"

#include "providers/timer_provider.h"
#include "store_container.h"
#include "widgets/borrit_face.h"
#include "widgets/borrit_ring.h"

#include <QKeyEvent>
#include <QLabel>
#include <algorithm>

namespace {
// The midnight palette until the themes reach this view.
const QColor kBackground = QColor::fromRgba(0xFF0A0A0F);
const QColor kAccent = QColor::fromRgba(0xFF6366F1);
const QColor kEyeText = QColor::fromRgba(0xFFFFFFFF);
// The default durations until the settings reach this view.
constexpr int kFocusMinutes = 25;
constexpr int kBreakMinutes = 5;
} // namespace

TemporaryTimerView::TemporaryTimerView(StoreContainer &stores, QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    // Both labels take this half-transparent white from the window palette.
    pal.setColor(QPalette::WindowText, QColor::fromRgba(0x80FFFFFF));
    setPalette(pal);

    m_ring = new BorritRing(this);
    m_ring->setColor(kAccent);
    m_face = new BorritFace(this);
    m_face->setColor(kAccent);
    m_face->setTextColor(kEyeText);
    m_kind = new QLabel(this);
    m_hint = new QLabel(QStringLiteral("Space or tap the nose: start / pause  •  hold the nose: reset"), this);
    QFont mid = font();
    mid.setPointSize(14);
    m_kind->setFont(mid);
    for (QLabel *l : {m_kind, m_hint})
        l->setAlignment(Qt::AlignCenter);

    // render runs on every store change and once more below, so the first frame already shows the
    // current state.
    m_timer = stores.watch<TimerProvider>(this, [this] { render(); });
    m_face->setOnTap([this] { m_timer->toggleTimer(); });
    m_face->setOnLongPress([this] { onLongHold(); });
    render();
}

double TemporaryTimerView::dialSize(int height)
{
    // For example, height 800 gives 320; 500 gives 200, raised to 220; 1200 gives 480, cut to 450.
    return std::clamp(0.4 * height, 220.0, 450.0);
}

void TemporaryTimerView::render()
{
    m_ring->setProgress(m_timer->progress());
    m_face->setMinutesText(m_timer->formattedMinutes());
    m_face->setSecondsText(m_timer->formattedSeconds());
    m_face->setIsRunning(m_timer->isRunning());
    m_face->setIsBreak(m_timer->isBreak());
    const QString kind = m_timer->isBreak() ? QStringLiteral("BREAK") : QStringLiteral("FOCUS");
    // The text is set only on a switch, not on every tick.
    if (m_kind->text() != kind)
        m_kind->setText(kind);
}

void TemporaryTimerView::onLongHold()
{
    // A hold during a break moves on to the next session; during focus it restarts at 25 minutes.
    if (m_timer->isBreak())
        m_timer->skipSession(kFocusMinutes, kBreakMinutes);
    else
        m_timer->resetTimer(kFocusMinutes);
}

void TemporaryTimerView::placeDial()
{
    const double d = dialSize(height());
    m_ring->setSize(d);
    m_face->setSize(d);
    const int left = int(std::round((width() - d) / 2.0));
    const int top = int(std::round((height() - d) / 2.0));
    m_ring->move(left, top);
    // The face sits 5% of the diameter below the ring's top, e.g. 16 px on a 320 px dial.
    m_face->move(left, top + int(std::round(0.05 * d)));
    const int labelHeight = m_kind->sizeHint().height();
    m_kind->setGeometry(0, int(top + d + 20), width(), labelHeight);
    m_hint->setGeometry(0, height() - 40, width(), m_hint->sizeHint().height());
}

void TemporaryTimerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeDial();
}

void TemporaryTimerView::keyPressEvent(QKeyEvent *event)
{
    // Auto-repeat is ignored, so holding Space toggles only once.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        m_timer->toggleTimer();
        return;
    }
    QWidget::keyPressEvent(event);
}
