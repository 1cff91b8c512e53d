// The playback half of AudioProvider: the ambient sound that loops during
// focus, its pause and its fade-out, selection and volume, and the
// end-of-period sound on its own player.
#include "platform/audio_player.h"
#include "providers/audio_provider.h"
#include "providers/audio_provider_log.h"

#include <QTimer>
#include <cmath>

namespace {
const QString kNotificationAsset = QStringLiteral("assets/sounds/notification.m4a");

QString describe(const std::exception &e) { return QString::fromStdString(e.what()); }
} // namespace

// A start with no sound selected still sets m_ambientActive, so a selectSound later in the same
// period begins playback. The player resumes in place only when it already holds the selected
// sound, is not playing and reports a positive duration. In every other case, including a duration
// check that throws, the sound is loaded again from its beginning.
void AudioProvider::startAmbientSound()
{
    // A start during a fade-out wins: the fade completes now, so its stop can
    // never silence or forget the sound this start begins.
    if (m_fadeTimer)
        finishFade();
    m_ambientActive = true;
    if (!m_selectedSoundId)
        return;
    bool resume = false;
    if (m_currentSoundId == m_selectedSoundId) {
        try {
            const std::optional<qint64> length = m_ambientPlayer->duration();
            resume = !m_ambientPlayer->playing() && length && *length > 0;
        } catch (const std::exception &e) {
            qCWarning(lcAudio).noquote() << "Error playing audio: " + describe(e);
        }
    }
    if (resume) {
        try {
            m_ambientPlayer->play();
            m_isPlaying = true;
        } catch (const std::exception &e) {
            qCWarning(lcAudio).noquote() << "Error playing audio: " + describe(e);
            m_isPlaying = false;
        }
    } else {
        // Set before loading, so currentSoundId names the sound even when loadAndPlay fails and
        // m_isPlaying ends up false.
        m_currentSoundId = m_selectedSoundId;
        loadAndPlay(*m_selectedSoundId);
    }
    notify();
}

// An id not in the list falls back to the first sound. With an empty list the player is left as it
// is and no notification is sent.
void AudioProvider::loadAndPlay(const QString &id)
{
    if (m_sounds.isEmpty())
        return;
    const SoundItem *item = &m_sounds.first();
    for (const SoundItem &sound : m_sounds)
        if (sound.id == id) {
            item = &sound;
            break;
        }
    try {
        qCDebug(lcAudio).noquote() << "Loading audio: " + item->filePath;
        m_ambientPlayer->stop();
        m_startingSound = item->name; // logged by the player's start, which may come later
        m_ambientPlayer->setFilePath(item->filePath);
        m_ambientPlayer->setLoopMode(AudioPlayer::LoopMode::All);
        m_ambientPlayer->setVolume(m_volume);
        m_ambientPlayer->play();
        m_isPlaying = true;
    } catch (const std::exception &e) {
        // Cleared because this sound never started, so its success line must not be logged later.
        m_startingSound.reset();
        qCWarning(lcAudio).noquote() << "Error playing audio: " + describe(e);
        m_isPlaying = false;
    }
    notify();
}

// Playback counts as stopped, but m_currentSoundId is kept. The next startAmbientSound for the
// same id therefore goes through the resume check before it would reload.
void AudioProvider::onAmbientError(const QString &error)
{
    m_startingSound.reset();
    qCWarning(lcAudio).noquote() << "Error playing audio: " + error;
    m_isPlaying = false;
    notify();
}

// m_currentSoundId is kept, so a following startAmbientSound can resume the same sound where it
// paused.
void AudioProvider::pauseAmbientSound()
{
    m_ambientActive = false;
    pause();
    notify();
}

void AudioProvider::pause()
{
    try {
        m_ambientPlayer->pause();
    } catch (const std::exception &e) {
        qCWarning(lcAudio).noquote() << "Error pausing player: " + describe(e);
    }
    // Cleared even when the player throws, so the control never shows a sound as playing after a
    // pause request.
    m_isPlaying = false;
    notify();
}

void AudioProvider::stop()
{
    try {
        m_ambientPlayer->stop();
    } catch (const std::exception &e) {
        qCWarning(lcAudio).noquote() << "Error stopping player: " + describe(e);
    }
    m_isPlaying = false;
    notify();
}

// Fades out when either m_isPlaying or the player itself reports playing. The current sound is
// forgotten at once only when both say silent.
void AudioProvider::stopAmbientSound()
{
    bool playerPlaying = false;
    try {
        playerPlaying = m_ambientPlayer->playing();
    } catch (const std::exception &e) {
        qCWarning(lcAudio).noquote() << "Error during fade out: " + describe(e);
    }
    const auto text = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    qCDebug(lcAudio).noquote() << "stopAmbientSound called - _isPlaying: " + text(m_isPlaying)
                                      + ", _ambientPlayer.playing: " + text(playerPlaying);
    m_ambientActive = false;
    if (m_fadeTimer)
        return; // the fade already running ends it
    if (!m_isPlaying && !playerPlaying) {
        m_isPlaying = false;
        m_currentSoundId.reset();
        notify();
        return;
    }
    qCDebug(lcAudio).noquote() << "Starting fade out...";
    // The fade scales the volume it started from. m_volume itself is left unchanged, so finishFade
    // can put it back.
    m_fadeFrom = m_volume;
    m_fadeStep = kFadeSteps;
    // Single-shot and restarted by each step, so two steps never overlap. Parenting to this ties
    // the timer's lifetime to the provider.
    m_fadeTimer = new QTimer(this);
    m_fadeTimer->setSingleShot(true);
    m_fadeTimer->setTimerType(Qt::PreciseTimer);
    connect(m_fadeTimer, &QTimer::timeout, this, &AudioProvider::fadeStep);
    // The first step runs at once at the full starting volume. There are 21 gain settings (step 20
    // down to 0) with 20 waits of 50 ms, about 1 s in all. For example, starting from 0.5, step 10
    // sets 0.25.
    fadeStep();
}

// One step of the fade: gain n/20 of the starting volume, then 50 ms until the
// next; after the step at 0, or as soon as the player stops on its own, the end.
void AudioProvider::fadeStep()
{
    try {
        if (m_fadeStep >= 0 && m_ambientPlayer->playing()) {
            m_ambientPlayer->setVolume(m_fadeStep * m_fadeFrom / kFadeSteps);
            --m_fadeStep;
            m_fadeTimer->start(kFadeStepMs);
            return;
        }
    } catch (const std::exception &e) {
        qCWarning(lcAudio).noquote() << "Error during fade out: " + describe(e);
    }
    finishFade();
}

void AudioProvider::finishFade()
{
    // Deleted later: this may run inside the timer's own timeout.
    m_fadeTimer->stop();
    m_fadeTimer->deleteLater();
    m_fadeTimer = nullptr;
    try {
        m_ambientPlayer->stop();
        // The remembered volume goes back onto the stopped player, so the next play is not left at
        // the faded gain.
        m_ambientPlayer->setVolume(m_volume);
    } catch (const std::exception &e) {
        qCWarning(lcAudio).noquote() << "Error during fade out: " + describe(e);
        try {
            m_ambientPlayer->stop();
        } catch (const std::exception &) {
            // a second failure changes nothing: the state below still holds
        }
    }
    m_isPlaying = false;
    m_currentSoundId.reset();
    notify();
}

void AudioProvider::selectSound(const std::optional<QString> &id)
{
    // Choosing the sound already selected saves nothing and notifies no one. While ambient
    // playback is inactive, a new choice is only remembered.
    if (id == m_selectedSoundId)
        return;
    m_selectedSoundId = id;
    savePreferences();
    if (m_ambientActive) {
        if (!id) {
            stop();
            m_currentSoundId.reset();
        } else {
            m_currentSoundId = id;
            loadAndPlay(*id);
        }
    }
    notify();
}

void AudioProvider::setVolume(double value)
{
    // NaN is ignored entirely. Other values are clamped, e.g. 1.4 becomes 1.0 and -0.2 becomes
    // 0.0. The value is saved even when the player throws.
    if (std::isnan(value))
        return;
    m_volume = std::clamp(value, 0.0, 1.0);
    try {
        m_ambientPlayer->setVolume(m_volume);
    } catch (const std::exception &e) {
        qCWarning(lcAudio).noquote() << "Error setting volume: " + describe(e);
    }
    savePreferences();
    notify();
}

void AudioProvider::playFocusCompleteSound()
{
    playNotificationSound();
}

void AudioProvider::playNotificationSound()
{
    // Uses the second player at a fixed volume, so the end-of-period sound leaves the ambient loop
    // and its volume untouched.
    try {
        m_notificationPlayer->setAsset(kNotificationAsset);
        m_notificationPlayer->setVolume(kNotificationVolume);
        m_notificationPlayer->play();
    } catch (const std::exception &e) {
        qCWarning(lcAudio).noquote() << "Error playing notification sound: " + describe(e);
    }
}

// Only the first call acts. The pending fade is dropped without finishFade, so the ambient player
// is not stopped or restored first. Each player is given an empty error handler before release,
// and a failure on one does not keep the other from being released.
void AudioProvider::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    if (m_fadeTimer) {
        m_fadeTimer->stop();
        m_fadeTimer->deleteLater();
        m_fadeTimer = nullptr;
    }
    for (AudioPlayer *player : {m_ambientPlayer.get(), m_notificationPlayer.get()}) {
        try {
            player->setErrorHandler({});
            player->release();
        } catch (const std::exception &e) {
            qCWarning(lcAudio).noquote() << "Error releasing player: " + describe(e);
        }
    }
}
