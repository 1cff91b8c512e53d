// The engine's hooks and what follows a completed focus period: history,
// achievements, the unlock toast and the rating prompt.
#include "screens/timer_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"
#include "providers/achievements_provider.h"
#include "providers/audio_provider.h"
#include "providers/history_provider.h"
#include "providers/settings_provider.h"
#include "providers/stored_values.h"
#include "providers/timer_provider.h"
#include "screens/rate_dialog.h"
#include "store_container.h"
#include "widgets/overlay_host.h"

#include <QRegularExpression>
#include <QSet>
#include <QTimer>

void TimerScreen::pushDurations()
{
    m_timer->setUserDurations(m_settings->focusDuration(), m_settings->breakDuration(),
                              m_settings->longBreakInterval(), m_settings->longBreakDuration());
}

void TimerScreen::registerTimerCallback()
{
    if (m_callbacksRegistered)
        return;
    m_callbacksRegistered = true;
    pushDurations();
    // The hooks reach into the screen, so they go with it: at exit the screen
    // is destroyed before the engine. Should the engine go first, the
    // connection goes with it.
    connect(this, &QObject::destroyed, m_timer, [timer = m_timer] {
        timer->onStart = nullptr;
        timer->onPause = nullptr;
        timer->onComplete = nullptr;
    });
    AudioProvider *audio = m_stores.read<AudioProvider>();
    m_timer->onComplete = [this, audio] {
        const bool wasBreak = m_timer->isBreak();
        if (!wasBreak)
            audio->stopAmbientSound();
        audio->playFocusCompleteSound(); // the end of a break sounds too
        notifyIfUnseen(wasBreak);
        onTimerComplete(wasBreak);
    };
    m_timer->onStart = [this, audio] {
        // A category or setting changed while stopped governs what follows.
        pushDurations();
        if (!m_timer->isBreak())
            audio->startAmbientSound();
    };
    m_timer->onPause = [this, audio] {
        if (!m_timer->isBreak())
            audio->pauseAmbientSound();
    };
}

void TimerScreen::onTimerComplete(bool wasBreak)
{
    if (wasBreak)
        return;
    // Unlocks can come from the count itself or from the later evaluation;
    // the toast names the first of either, so remember what was unlocked.
    QSet<QString> before;
    for (const Achievement &a : m_achievements->achievements())
        if (a.unlocked)
            before.insert(a.id);
    m_achievements->incrementPomodoros();
    const QString category = m_settings->currentCategory();
    m_history->addPomodoro(category);
    // The length of the period that actually ended: a duration changed while
    // it ran only applies from the next pause.
    m_history->addFocusTime(qint64(m_timer->totalSeconds()) * 1000, category);
    m_achievements->reportProgress(m_history->todayPomodoros(), m_settings->dailyGoal(), m_history->currentStreak());

    // The rest follows once the engine shows the next period.
    QTimer::singleShot(0, this, [this, before] {
        PreferenceStore &prefs = *m_platform.prefs;
        const QString key = QStringLiteral("totalCompletedSessions");
        prefs.setInt(key, saturatingAdd<qint64>(prefs.getInt(key).value_or(0), 1));
        prefs.flush();
        m_achievements->checkAchievements();
        for (const Achievement &a : m_achievements->achievements()) {
            if (a.unlocked && !before.contains(a.id)) {
                showAchievementToast(a);
                break;
            }
        }
        checkRatePrompt();
    });
}

void TimerScreen::showAchievementToast(const Achievement &achievement)
{
    const AppColors c = AppTheme::getColors(m_settings->currentTheme());
    const S &s = S::of(this);
    ToastOptions options;
    options.backgroundColor = c.accent;
    options.textColor = c.eyeTextColor(); // readable on bright accents too
    m_overlays->showToast(achievement.emoji, s.achievementUnlocked(), L10nHelper::achievementName(s, achievement.id),
                          options);
}

void TimerScreen::showPreferenceNotice(const PreferenceNotice &notice)
{
    // Under the first-launch question's dark scrim a toast would go unseen.
    if (m_firstLaunchPicker) {
        connect(
            m_firstLaunchPicker.data(), &QObject::destroyed, this,
            [this, notice] { QTimer::singleShot(0, this, [this, notice] { showPreferenceNotice(notice); }); },
            Qt::SingleShotConnection);
        return;
    }
    const S &s = S::of(this);
    ToastOptions options;
    switch (notice.kind) {
    case PreferenceNotice::Kind::NotOpened:
        options.durationMs = 6000; // a sentence to read, about the whole run
        m_overlays->showToast(QStringLiteral("⚠️"), {}, s.settingsNotOpened(), options);
        break;
    case PreferenceNotice::Kind::SaveFailing: {
        // The reason is the system's text, often in another script: on a line
        // of its own it is not broken up inside a right-to-left sentence. The
        // space before it would end the line above, where Qt shifts a
        // right-to-left line by it.
        QString text = s.cannotSaveProgress(QStringLiteral("\x01"));
        static const QRegularExpression beforeReason(QStringLiteral("\\s*\x01"));
        text.replace(beforeReason, QString(QChar(QChar::LineSeparator)) + notice.reason);
        options.durationMs = 6000;
        m_overlays->showToast(QStringLiteral("⚠️"), {}, text, options);
        break;
    }
    case PreferenceNotice::Kind::SaveWorks:
        m_overlays->showToast(QStringLiteral("✅"), {}, s.savingWorksAgain(), options);
        break;
    }
}

void TimerScreen::checkRatePrompt()
{
    // A build that names no store page has nowhere to send a rating: asking
    // for one would only interrupt the timer with a dead button.
    if (!m_platform.review->canTakeRating())
        return;
    const PreferenceStore &prefs = *m_platform.prefs;
    if (prefs.getBool(QStringLiteral("hasRated")).value_or(false))
        return;
    if (prefs.getInt(QStringLiteral("totalCompletedSessions")).value_or(0) >= 5)
        showRateDialog();
}

void TimerScreen::showRateDialog()
{
    const AppColors c = AppTheme::getColors(m_settings->currentTheme());
    auto *dialog = new RateDialog(c);
    DialogOptions options;
    options.backgroundColor = c.surface;
    options.cornerRadius = 24;
    options.width = RateDialog::kDialogWidth;
    OverlayLayer *layer = m_overlays->showDialog(dialog, options, [this](const OverlayResult &result) {
        // Closing without an answer writes nothing: the prompt returns next time.
        if (result.dismissed() || !result.value.isValid())
            return;
        PreferenceStore &prefs = *m_platform.prefs;
        switch (result.value.value<RateDialog::Answer>()) {
        case RateDialog::Answer::RateNow:
            prefs.setBool(QStringLiteral("hasRated"), true);
            prefs.flush();
            if (m_platform.review->isAvailable())
                m_platform.review->requestReview();
            else
                m_platform.review->openStoreListing();
            break;
        case RateDialog::Answer::Later:
            prefs.setInt(QStringLiteral("totalCompletedSessions"), 0);
            prefs.flush();
            break;
        case RateDialog::Answer::Never:
            prefs.setBool(QStringLiteral("hasRated"), true);
            prefs.flush();
            break;
        }
    });
    connect(dialog, &RateDialog::answered, layer,
            [layer](RateDialog::Answer answer) { layer->close(QVariant::fromValue(answer)); });
}
