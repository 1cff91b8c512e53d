// Full screen, displays, keyboard focus after window events, and the desktop
// notification of a period that ended unseen.
#include "screens/timer_screen.h"

#include "l10n/app_localizations.h"
#include "providers/settings_provider.h"
#include "providers/timer_provider.h"
#include "screens/display_picker.h"
#include "widgets/overlay_host.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

void TimerScreen::focusAfterNextFrame()
{
    QTimer::singleShot(0, this, [this] { setFocus(); });
}

void TimerScreen::watchDisplaysAndNotifications()
{
    // A display plugged in or out shows or hides the display button at once,
    // counted once the system has settled its list of screens.
    const auto recount = [this] { QTimer::singleShot(0, this, &TimerScreen::checkDisplayCount); };
    m_subscriptions << connect(qApp, &QGuiApplication::screenAdded, this, recount);
    m_subscriptions << connect(qApp, &QGuiApplication::screenRemoved, this, recount);
    // A click on the notification brings the window back to the front.
    if (m_platform.notifier) {
        m_subscriptions << connect(m_platform.notifier, &DesktopNotifier::activated, this,
                                   [this] { m_platform.windowManager->show(); });
        m_subscriptions << connect(m_platform.notifier, &DesktopNotifier::buttonInvoked, this,
                                   &TimerScreen::onNotificationButton);
    }
}

bool TimerScreen::event(QEvent *event)
{
    // Moving to another display can change the pixel density without a resize.
    if (event->type() == QEvent::ScreenChangeInternal)
        checkDisplayCount();
    return QWidget::event(event);
}

namespace {
const QString kStartBreak = QStringLiteral("start-break");
const QString kStartFocus = QStringLiteral("start-focus");
} // namespace

void TimerScreen::notifyIfUnseen(bool wasBreak)
{
    // Whoever looks at the window sees the period end; anyone else is told.
    // A window that stayed active through sleep or behind the lock screen
    // was not looked at.
    if (m_platform.windowManager->isActive() && !isAway())
        return;
    askPanelAttention();
    if (!m_platform.notifier || !m_settings->desktopNotifications())
        return;
    const S &s = S::of(this);
    // The button starts what comes next, as Space would.
    if (wasBreak)
        m_platform.notifier->notify(s.notifyBreakOver(), s.notifyBreakOverBody(),
                                    NotificationButton{kStartFocus, s.notifyStartFocus()});
    else
        m_platform.notifier->notify(s.notifyFocusComplete(), s.notifyFocusCompleteBody(),
                                    NotificationButton{kStartBreak, s.notifyStartBreak()});
}

void TimerScreen::onNotificationButton(const QString &key)
{
    // A notification left on screen may name a period already running or
    // passed; it starts nothing else. The window stays where it is.
    if (m_timer->isRunning() || (key != kStartBreak && key != kStartFocus) || m_timer->isBreak() != (key == kStartBreak))
        return;
    perform(RemoteAction::Start);
}

void TimerScreen::toggleFullscreen()
{
    m_isFullscreen = !m_isFullscreen;
    render();
    m_platform.windowManager->setFullScreen(m_isFullscreen);
}

void TimerScreen::checkDisplayCount()
{
    const int count = int(m_platform.displays->displays().size());
    if (count != m_displayCount) {
        m_displayCount = count;
        render();
    }
}

void TimerScreen::showMonitorPicker()
{
    const QList<DisplayInfo> displays = m_platform.displays->displays();
    const AppColors c = AppTheme::getColors(m_settings->currentTheme());
    auto *picker = new DisplayPicker(displays, c, this);
    SheetOptions options;
    options.backgroundColor = c.surface;
    options.topCornerRadius = 20;
    OverlayLayer *layer = m_overlays->showSheet(picker, options, [this, displays](const OverlayResult &result) {
        if (result.dismissed() || !result.value.isValid())
            return;
        const DisplayInfo &d = displays.at(result.value.toInt());
        // Move onto the display first, then full screen there.
        const QPointF origin = d.visiblePosition.value_or(QPointF(0, 0));
        m_platform.windowManager->setBounds(QRect(origin.toPoint(), d.size.toSize()));
        m_isFullscreen = true;
        render();
        m_platform.windowManager->setFullScreen(true);
    });
    connect(picker, &DisplayPicker::chosen, layer, [layer](int index) {
        if (!layer->isClosing())
            layer->close(index);
    });
    // The keys reach the displays at once: arrows move, Return chooses.
    if (!picker->rows().isEmpty())
        picker->rows().constFirst()->setFocus(Qt::PopupFocusReason);
}
