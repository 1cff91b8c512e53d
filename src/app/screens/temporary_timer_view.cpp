#include "screens/temporary_timer_view.h"

#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"
#include "providers/settings_provider.h"
#include "providers/timer_provider.h"
#include "store_container.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {
void setTextColor(QLabel *label, const QColor &color)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
}
} // namespace

TemporaryTimerView::TemporaryTimerView(StoreContainer &stores, QWidget *parent) : QWidget(parent)
{
    // The frame paints the theme's background behind this view.
    setFocusPolicy(Qt::StrongFocus);

    m_category = new QLabel(this);
    m_kind = new QLabel(this);
    m_time = new QLabel(this);
    m_hint = new QLabel(this);
    const AppThemeData theme = AppTheme::getTheme(AppThemeType::blackWhite);
    QFont big = theme.displayLarge;
    big.setPixelSize(120);
    m_time->setFont(big);
    QFont mid = theme.bodyLarge;
    mid.setPixelSize(24);
    m_kind->setFont(mid);
    m_category->setFont(theme.bodyLarge);
    m_hint->setFont(theme.bodyLarge);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(24, 16, 24, 0);
    top->addWidget(m_category);
    top->addStretch();
    top->addWidget(m_hint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addStretch();
    for (QLabel *l : {m_kind, m_time}) {
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l);
    }
    layout->addStretch();

    m_settings = stores.watch<SettingsProvider>(this, [this] { render(); });
    m_timer = stores.watch<TimerProvider>(this, [this] { render(); });
    render();
}

void TemporaryTimerView::render()
{
    const AppColors &colors = AppTheme::getColors(m_settings->currentTheme());
    setTextColor(m_category, colors.textPrimary);
    setTextColor(m_kind, colors.textPrimary);
    setTextColor(m_time, colors.accent);
    setTextColor(m_hint, colors.textSecondary);
    const S &s = S::of(this);
    m_category->setText(L10nHelper::categoryName(s, m_settings->currentCategory()));
    m_kind->setText(m_timer->isBreak() ? s.breakTime() : s.focusTime());
    m_hint->setText(s.keyboardHints());
    m_time->setText(m_timer->formattedMinutes() + QLatin1Char(':') + m_timer->formattedSeconds());
}

void TemporaryTimerView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        render();
    QWidget::changeEvent(event);
}

void TemporaryTimerView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        m_timer->toggleTimer();
        return;
    }
    QWidget::keyPressEvent(event);
}
