// The timer as the desktop outside the window sees and drives it.

#include "screens/timer_screen.h"

#include "providers/audio_provider.h"
#include "widgets/overlay_host.h"
#include "providers/settings_provider.h"
#include "providers/timer_provider.h"
#include "store_container.h"

TimerSnapshot TimerScreen::snapshot() const
{
    TimerSnapshot s;
    const int remaining = m_timer->remainingSeconds();
    s.state = m_timer->isRunning()                      ? TimerSnapshot::State::Running
              : remaining < m_timer->totalSeconds()     ? TimerSnapshot::State::Paused
                                                        : TimerSnapshot::State::Stopped;
    s.isBreak = m_timer->isBreak();
    s.remainingSeconds = remaining;
    s.totalSeconds = m_timer->totalSeconds();
    s.endTimeMs = m_timer->endWallMillis().value_or(0);
    s.category = m_settings->currentCategory();
    s.todayPomodoros = m_timer->todayPomodoroCount();
    s.dailyGoal = m_settings->dailyGoal();
    return s;
}

void TimerScreen::publishSnapshot()
{
    const TimerSnapshot now = snapshot();
    if (now.sameShape(m_published))
        return;
    m_published = now;
    emit snapshotChanged(now);
}

void TimerScreen::perform(RemoteAction action)
{
    // While the first-launch question is open the keys cannot reach the
    // timer either; only showing the window makes sense then.
    if (m_firstLaunchPicker && action != RemoteAction::Show)
        return;
    switch (action) {
    case RemoteAction::Toggle:
        m_timer->toggleTimer();
        break;
    case RemoteAction::Start:
        if (!m_timer->isRunning())
            m_timer->toggleTimer();
        break;
    case RemoteAction::Pause:
        if (m_timer->isRunning())
            m_timer->toggleTimer();
        break;
    case RemoteAction::Reset:
        // Asked for by name, so unlike the Escape key it also resets a
        // running focus period, as the long hold on the nose does.
        if (!m_timer->isBreak())
            m_stores.read<AudioProvider>()->stopAmbientSound();
        m_timer->resetTimer(m_settings->focusDuration());
        break;
    case RemoteAction::Show:
        m_platform.windowManager->show();
        m_platform.windowManager->focus();
        break;
    }
}
