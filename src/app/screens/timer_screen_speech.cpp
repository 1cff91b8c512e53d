// What the timer screen tells assistive technology through the face.

#include "screens/timer_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"
#include "providers/settings_provider.h"
#include "widgets/borrit_face.h"

#include <QTimer>

void TimerScreen::speakFace()
{
    const S &s = S::of(this);
    const TimerSnapshot now = snapshot();
    const bool running = now.state == TimerSnapshot::State::Running;
    FaceSpeech speech;
    speech.name = now.isBreak ? s.timerBreakName()
                              : s.timerFocusName(L10nHelper::categoryName(s, m_settings->currentCategory()));
    const QString left = s.timeLeft(now.remainingSeconds / 60, now.remainingSeconds % 60);
    speech.value = running                                       ? left
                   : now.state == TimerSnapshot::State::Paused ? s.timerPausedAt(left)
                                                               : s.timerStoppedAt(left);
    speech.remainingSeconds = now.remainingSeconds;
    speech.totalSeconds = now.totalSeconds;
    speech.tapAction = running ? s.actionPause() : s.actionStart();
    speech.holdAction = now.isBreak ? s.actionSkipBreak() : s.actionReset();

    // A screen reader would read every second out: while running only the
    // minute's turn is announced (on the whole minute, when the eye shows
    // ":00"), besides every start, pause, reset and end of a period. The
    // last turn, to 0:00, is the end of the period, announced as such.
    const int minute = (now.remainingSeconds + 59) / 60;
    const bool first = m_spokenMinute < 0;
    const bool announce = !first && (now.state != m_spokenState || now.isBreak != m_spokenBreak
                                     || (running && minute != m_spokenMinute && minute > 0));
    m_spokenState = now.state;
    m_spokenBreak = now.isBreak;
    m_spokenMinute = minute;
    if (speech != m_face->speech())
        m_face->setSpeech(speech, false);
    // Told once the change has settled: the end of a period passes through
    // more than one state in the same turn of the event loop.
    if (announce && !m_announcePending) {
        m_announcePending = true;
        QTimer::singleShot(0, this, [this] {
            m_announcePending = false;
            m_face->setSpeech(m_face->speech(), true);
        });
    }
}
