#include "screens/temporary_timer_view.h"

#include "providers/timer_provider.h"
#include "store_container.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

TemporaryTimerView::TemporaryTimerView(StoreContainer &stores, QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x1A, 0x1A, 0x2E));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    m_kind = new QLabel(this);
    m_time = new QLabel(this);
    m_hint = new QLabel(QStringLiteral("Space: start / pause"), this);
    QFont big = font();
    big.setPointSize(72);
    big.setWeight(QFont::Light);
    m_time->setFont(big);
    QFont mid = font();
    mid.setPointSize(20);
    m_kind->setFont(mid);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    for (QLabel *l : {m_kind, m_time, m_hint}) {
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l);
    }
    layout->addStretch();

    m_timer = stores.watch<TimerProvider>(this, [this] { render(); });
    render();
}

void TemporaryTimerView::render()
{
    m_kind->setText(m_timer->isBreak() ? QStringLiteral("Break") : QStringLiteral("Focus"));
    m_time->setText(m_timer->formattedMinutes() + QLatin1Char(':') + m_timer->formattedSeconds());
}

void TemporaryTimerView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        m_timer->toggleTimer();
        return;
    }
    QWidget::keyPressEvent(event);
}
