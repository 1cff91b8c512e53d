// The timer's item in the desktop's panel: icon, tooltip, menu and attention.

#include "screens/timer_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"
#include "providers/settings_provider.h"

#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// The icon's ring moves in steps of this share of the period, so that a
// running period redraws it now and then, not every second.
constexpr double kRingSteps = 60.0;

QString clockText(int seconds)
{
    seconds = std::max(seconds, 0);
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    const int h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    return h > 0 ? QStringLiteral("%1:%2:%3").arg(h).arg(two(m), two(s)) : two(m) + u':' + two(s);
}
} // namespace

void TimerScreen::watchPanel()
{
    PanelItem *panel = m_platform.panel;
    if (!panel)
        return;
    m_panelWatched = true;
    m_subscriptions << connect(panel, &PanelItem::activated, this, [this] { perform(RemoteAction::Show); });
    m_subscriptions << connect(panel, &PanelItem::triggered, this, [this](PanelItem::MenuEntry entry) {
        switch (entry) {
        case PanelItem::MenuEntry::Toggle: perform(RemoteAction::Toggle); break;
        case PanelItem::MenuEntry::Reset: perform(RemoteAction::Reset); break;
        case PanelItem::MenuEntry::Show: perform(RemoteAction::Show); break;
        case PanelItem::MenuEntry::Quit: m_platform.windowManager->close(); break;
        }
    });
    // Asking for attention lasts until the user looks at the window again.
    const auto seen = [this] {
        if (std::exchange(m_panelAttention, false))
            renderPanel();
    };
    m_subscriptions << connect(m_platform.windowManager, &WindowManager::focused, this, seen);
    m_subscriptions << connect(qApp, &QGuiApplication::applicationStateChanged, this, [seen](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive)
            seen();
    });
    // A panel that comes to show the item shows the present at once, and
    // from then on the seconds; one that goes leaves the engine asleep.
    m_subscriptions << connect(panel, &PanelItem::shownChanged, this, [this] {
        renderPanel();
        planTicks();
    });
    m_subscriptions << connect(this, &TimerScreen::snapshotChanged, this, [this](const TimerSnapshot &s) {
        // A period started from the panel or a notification was seen to end.
        if (s.state == TimerSnapshot::State::Running)
            m_panelAttention = false;
        renderPanel();
    });
}

void TimerScreen::askPanelAttention()
{
    if (!m_platform.panel)
        return;
    m_panelAttention = true;
    renderPanel();
}

void TimerScreen::renderPanel()
{
    PanelItem *panel = m_platform.panel;
    if (!panel || !m_panelWatched)
        return;
    // Shown once the first frame is up and the stored choice is known, so
    // that start-up does not wait on the panel and a turned-off item never flashes.
    const bool visible = m_firstFrameSeen && m_settings->isLoaded() && m_settings->showInPanel();
    const TimerSnapshot s = snapshot();
    const bool running = s.state == TimerSnapshot::State::Running;
    // The tooltip's countdown moves with the engine's ticks, which come on
    // the seconds: the item needs no timer of its own.
    m_panelShownSeconds = s.remainingSeconds;
    // Ticks follow the item's shownChanged, which this may emit.
    panel->setVisible(visible);
    if (!visible)
        return;

    const S &t = S::of(this);
    PanelIconLook look;
    look.glyph = s.state == TimerSnapshot::State::Stopped ? PanelIconLook::Glyph::Stopped
                 : s.state == TimerSnapshot::State::Paused ? PanelIconLook::Glyph::Paused
                 : s.isBreak                               ? PanelIconLook::Glyph::Break
                                                           : PanelIconLook::Glyph::Focus;
    const double elapsed = s.totalSeconds > 0 ? 1.0 - double(s.remainingSeconds) / s.totalSeconds : 0.0;
    look.progress = std::floor(std::clamp(elapsed, 0.0, 1.0) * kRingSteps) / kRingSteps;
    look.accent = AppTheme::getColors(m_settings->currentTheme()).accent;
    look.attention = m_panelAttention;
    panel->setIcon(look);

    QStringList tip{L10nHelper::categoryName(t, s.category), s.isBreak ? t.panelBreak() : t.panelFocus()};
    if (s.state == TimerSnapshot::State::Paused)
        tip << t.panelPaused();
    const QString time = clockText(s.remainingSeconds);
    tip << (s.state == TimerSnapshot::State::Stopped ? time : t.panelTimeLeft(time));
    panel->setToolTip(tip.join(QStringLiteral(" · ")));

    panel->setMenuTexts(PanelMenuTexts{
        running ? t.panelPause() : s.state == TimerSnapshot::State::Paused ? t.panelResume() : t.panelStart(),
        t.panelReset(), t.panelShowTimer(), t.panelQuit()});
}
