// Drawing only what someone can see, and waking only for what changes.

#include "screens/timer_screen.h"

#include "platform/panel_item.h"
#include "providers/timer_provider.h"
#include "widgets/reduced_motion.h"

#include <cmath>

void TimerScreen::watchVisibility()
{
    // The engine outlives the screen: the plan that reads the screen goes
    // with it (and goes unasked should the engine go first).
    connect(this, &QObject::destroyed, m_timer, [timer = m_timer] {
        timer->setChangesBetweenSeconds({});
        timer->setSecondsUnseen(false);
    });
    m_subscriptions << connect(&ReducedMotion::instance(), &ReducedMotion::changed, this, &TimerScreen::planTicks);
    if (Visibility *visibility = m_platform.visibility) {
        m_subscriptions << connect(visibility, &Visibility::seenChanged, this, &TimerScreen::followVisibility);
        if (!visibility->isSeen())
            followVisibility(false);
    }
    planTicks();
}

void TimerScreen::followVisibility(bool seen)
{
    if (seen == m_seen)
        return;
    m_seen = seen;
    if (!seen) {
        // Blinks and swings stop where they are; nothing more is drawn.
        ReducedMotion::setUnseen(true);
        planTicks();
        return;
    }
    // The first frame back shows the present at once, eyes open on the
    // current numbers and the ring in place: drawn while motion is still
    // held back, so no blink is owed for what changed meanwhile.
    renderCountdown();
    ReducedMotion::setUnseen(false);
    planTicks();
}

double TimerScreen::ringSteps() const
{
    // The outline is about 3.2 × the dial long; its coloured part moves a
    // pixel at a time. The tip creeps a pixel or two a second in a focus
    // period: finer steps of its antialiased edge are not seen at that pace,
    // and each costs a wake-up and a frame.
    return 3.2 * dialSide(height());
}

void TimerScreen::planTicks()
{
    // The countdown changes on the seconds; the engine always wakes for
    // those and for the end. The ring's tip creeps in between only with
    // motion, and only where it is seen: then the engine also wakes as the
    // tip reaches its next step, and blinks draw on the eyes' own frames.
    m_timer->setWholeSecondTicks(true);
    // Unseen, only a panel item shows the seconds, where a panel shows the
    // item (only a visible one is shown); without one the engine sleeps until the end.
    m_timer->setSecondsUnseen(!m_seen && !(m_platform.panel && m_platform.panel->isShown()));
    if (ReducedMotion::isOn()) {
        m_timer->setChangesBetweenSeconds({});
        return;
    }
    m_timer->setChangesBetweenSeconds([this](qint64 leftMicros) -> qint64 {
        const int total = m_timer->totalSeconds();
        if (total < 1)
            return -1;
        // The shown step is the nearest to the progress, which counts whole
        // milliseconds; it changes as the time left falls below the middle
        // between this step and the next.
        const double microsPerStep = total * 1e6 / ringSteps();
        const double shown = std::round(double(leftMicros / 1000 * 1000) / microsPerStep);
        return qint64(std::floor((shown - 0.5) * microsPerStep));
    });
}
