// Sleep and the locked screen: what they do to a running period, as the
// user chose, and holding sleep back until the period is on the disk.
#include "screens/timer_screen.h"

#include "l10n/app_localizations.h"
#include "providers/settings_provider.h"
#include "providers/timer_provider.h"
#include "widgets/overlay_host.h"

#include <QPointer>
#include <utility>

void TimerScreen::watchSession()
{
    SessionWatcher *session = m_platform.session;
    if (!session)
        return;
    m_subscriptions << connect(session, &SessionWatcher::aboutToSleep, this, [this, session] {
        m_asleep = true;
        goneAway();
        // Sleep waits for the delay: it is let go once the state written
        // at the start or the pause is on the disk.
        QPointer<SessionWatcher> watcher(session);
        m_platform.prefs->flush();
        m_platform.prefs->whenWritten([watcher] {
            if (watcher)
                watcher->setSleepDelay(false);
        });
    });
    m_subscriptions << connect(session, &SessionWatcher::resumed, this, [this] {
        comeBack([this] { m_asleep = false; });
        holdSleepWhileRunning();
    });
    m_subscriptions << connect(session, &SessionWatcher::locked, this, [this] {
        m_locked = true;
        goneAway();
    });
    m_subscriptions << connect(session, &SessionWatcher::unlocked, this, [this] {
        comeBack([this] { m_locked = false; });
    });
}

void TimerScreen::holdSleepWhileRunning()
{
    // Going to sleep, the delay is let go only once the state is written
    // (see aboutToSleep), however the timer changes meanwhile.
    if (m_platform.session && !m_asleep)
        m_platform.session->setSleepDelay(m_timer->isRunning());
}

void TimerScreen::goneAway()
{
    // Time away is rest: a break goes on counting either way.
    if (m_settings->awayPolicy() != AwayPolicy::PauseFocus || !m_timer->isRunning() || m_timer->isBreak())
        return;
    m_timer->toggleTimer();
    m_pausedWhileAway = true;
}

void TimerScreen::comeBack(const std::function<void()> &clear)
{
    // A period whose end passed while away ends now, before the absence is
    // over, so that it counts as unseen; the tick does it only once.
    m_timer->tick();
    clear();
    if (isAway())
        return; // woke to a locked screen: the user is not back yet
    // Periods never start by themselves: the paused one waits for Space.
    if (std::exchange(m_pausedWhileAway, false) && !m_timer->isRunning() && !m_timer->isBreak())
        showPausedWhileAwayToast();
}

void TimerScreen::showPausedWhileAwayToast()
{
    const S &s = S::of(this);
    ToastOptions options;
    options.durationMs = 6000; // shown as the user comes back: time to read it
    m_overlays->showToast(QStringLiteral("⏸️"), s.pausedWhileAway(), s.pressSpaceToResume(), options);
}
