/*
 * Plays sounds through QMediaPlayer on the back-end's audio thread, while the caller's thread
 * answers at once. MediaAudioPlayer checks arguments, updates its own playing, duration and source
 * state and a command serial, then posts each call to MediaAudioEngine through the back-end's
 * dispatch. The engine builds its player lazily and answers with the failed, started and reported
 * signals over queued connections. A report changes playing only when its serial is the latest one
 * issued, so answers to superseded calls cannot undo newer ones. After release, stop, pause and
 * setVolume throw.
 */
#include "platform/media_audio_player.h"

#include "platform/assets.h"
#include "platform/media_backend.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QThread>
#include <algorithm>
#include <utility>

Q_LOGGING_CATEGORY(lcEffect, "borrit.media.effect")

// Qt's GStreamer player tears its pipeline down in its destructor, where the
// decoder's pads go while the player is half destroyed and their handler
// runs on it (a crash seen in the playback tests). Without a source first, the
// pads go while it is whole.
static void deletePlayer(QMediaPlayer *player)
{
    if (!player)
        return;
    // Disconnecting first keeps the engine's handlers, which read m_player, from running during
    // teardown.
    player->disconnect(); // what the player says on its way out reaches no one
    player->stop();
    player->setSource(QUrl());
    delete player;
}

MediaAudioEngine::~MediaAudioEngine()
{
    deletePlayer(m_player); // before the device it may be reading
    delete m_device;
}

bool MediaAudioEngine::ensurePlayer()
{
    // Checked on every call that needs the player: until the back-end is Ready nothing is created
    // and its last error goes out through failed.
    if (m_backend.state() != MediaBackend::State::Ready) {
        emit failed(m_backend.lastError());
        return false;
    }
    if (m_player)
        return true;
    // Player and output are children of the engine, so they live on its thread; loops and volume
    // set before the player existed are applied here.
    m_player = new QMediaPlayer(this);
    m_output = new QAudioOutput(this);
    m_output->setVolume(float(m_volume));
    m_player->setAudioOutput(m_output);
    m_player->setLoops(m_loops);
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &text) {
        m_starting = false;
        emit failed(text);
    });
    // The player says "playing" as soon as it is asked to; a moving position
    // is the sound really going out.
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 position) {
        // started is emitted once per play, only after the position has moved past zero while the
        // player is Playing.
        if (!m_starting || position <= 0 || m_player->playbackState() != QMediaPlayer::PlayingState)
            return;
        m_starting = false;
        emit started();
    });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
        // Only play updates m_command, so after a later stop or pause on the caller's side these
        // reports carry an older serial and are ignored there.
        emit reported(state == QMediaPlayer::PlayingState, m_player->duration(), m_command);
    });
    connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 duration) {
        emit reported(m_player->playbackState() == QMediaPlayer::PlayingState, duration, m_command);
    });
    return true;
}

void MediaAudioEngine::setSource(const QUrl &url, QIODevice *device)
{
    if (!ensurePlayer()) {
        // The device became the engine's with the call, so it is deleted here when it cannot be
        // used.
        delete device;
        return;
    }
    if (device)
        m_player->setSourceDevice(device, url);
    else
        m_player->setSource(url);
    // The old device is deleted only after the player has switched to the new source.
    delete m_device;
    m_device = device;
}

void MediaAudioEngine::setLoops(int loops)
{
    m_loops = loops;
    if (m_player)
        m_player->setLoops(loops);
}

void MediaAudioEngine::setVolume(double volume)
{
    // Values outside the range are pinned, e.g. 1.5 becomes 1.0 and -0.2 becomes 0.0.
    m_volume = std::clamp(volume, 0.0, 1.0);
    if (m_output)
        m_output->setVolume(float(m_volume));
}

void MediaAudioEngine::play(quint64 command, const QElapsedTimer &requested, bool oneShot)
{
    // Recorded before any early return, so the report for a dropped sound carries this call's
    // serial.
    m_command = command;
    if (!ensurePlayer())
        return;
    if (m_player->source().isEmpty() && !m_player->sourceDevice()) {
        emit failed(QStringLiteral("no source to play"));
        return;
    }
    if (!m_player->isAvailable()) {
        emit failed(QStringLiteral("the media player is not available"));
        return;
    }
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        emit failed(QStringLiteral("no audio output device"));
        return;
    }
    // requested was started on the caller's thread: if the call reaches here 3500 ms later, 3500 >
    // 3000 and the sound is dropped; the report then sets the caller's playing to false because
    // its serial matches. Looping sounds are never dropped.
    if (oneShot && requested.elapsed() > kLateMs) {
        qCDebug(lcEffect) << "A sound asked for" << requested.elapsed() << "ms ago is dropped";
        emit reported(false, m_player->duration(), m_command);
        return;
    }
    // Set just before play so the next moving position emits started.
    m_starting = true;
    m_player->play();
}

void MediaAudioEngine::pause()
{
    if (m_player)
        m_player->pause();
}

void MediaAudioEngine::stop()
{
    if (m_player)
        m_player->stop();
}

void MediaAudioEngine::release()
{
    // With m_player null, pause and stop become no-ops; the output goes after the player, which
    // refers to it.
    deletePlayer(std::exchange(m_player, nullptr));
    delete m_output;
    m_output = nullptr;
    delete m_device;
    m_device = nullptr;
}

MediaAudioPlayer::MediaAudioPlayer(MediaBackend &backend, Assets &assets, QObject *parent)
    : QObject(parent), m_backend(backend), m_assets(assets)
{
    // Made without a parent because moveToThread refuses an object that has one.
    m_engine = new MediaAudioEngine(backend);
    if (QThread *thread = backend.audioThread())
        m_engine->moveToThread(thread);
    // Queued even without a thread of its own: an answer never arrives inside the call that caused it.
    connect(
        m_engine, &MediaAudioEngine::failed, this,
        [this](const QString &error) {
            // A failure clears playing whatever the serial; the handler is not called after
            // release.
            m_playing = false;
            if (m_onError && !m_released)
                m_onError(error);
        },
        Qt::QueuedConnection);
    connect(
        m_engine, &MediaAudioEngine::started, this,
        [this] {
            // A sound stopped or paused before it moved raises no start.
            if (m_playing && m_onStarted)
                m_onStarted();
        },
        Qt::QueuedConnection);
    connect(
        m_engine, &MediaAudioEngine::reported, this,
        [this](bool playing, qint64 durationMs, quint64 command) {
            // A zero or negative length is ignored, and none is kept once the source is gone.
            if (durationMs > 0 && m_hasSource)
                m_durationMs = durationMs;
            if (command == m_command)
                m_playing = playing;
        },
        Qt::QueuedConnection);
}

MediaAudioPlayer::~MediaAudioPlayer()
{
    m_onError = nullptr;
    m_onStarted = nullptr;
    // After the calls already handed over; its output closes on its own thread.
    m_engine->disconnect(this);
    m_engine->deleteLater();
}

void MediaAudioPlayer::post(std::function<void(MediaAudioEngine &)> call)
{
    // Only the engine pointer goes into the closure, so nothing of this object is touched on the
    // audio thread.
    MediaAudioEngine *engine = m_engine;
    m_backend.dispatch(engine, [engine, call = std::move(call)] { call(*engine); });
}

void MediaAudioPlayer::ensureUsable()
{
    ensurePlayable(m_backend, m_released);
}

void MediaAudioPlayer::stop()
{
    if (m_released)
        throw AudioPlayerError(QStringLiteral("the player has been released"));
    m_playing = false;
    // The new serial makes any in-flight report from an earlier play stale, so it cannot set
    // playing back to true.
    nextCommand();
    post([](MediaAudioEngine &e) { e.stop(); });
}

void MediaAudioPlayer::setFilePath(const QString &path)
{
    ensureUsable();
    const QFileInfo file(path);
    // Checked on the caller's thread so a bad path throws at once rather than arriving later
    // through failed.
    if (!file.isFile() || !file.isReadable())
        throw AudioPlayerError(QStringLiteral("cannot read %1").arg(path));
    const QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
    m_playing = false;
    // duration() gives nullopt until the new source reports its length.
    m_durationMs = 0;
    m_hasSource = true;
    nextCommand();
    post([url](MediaAudioEngine &e) { e.setSource(url, nullptr); });
}

void MediaAudioPlayer::setAsset(const QString &assetPath)
{
    ensureUsable();
    m_playing = false;
    nextCommand();
    // The same sound again gets a fresh source too: rewinding a sound that
    // has played out (stop, then play) leaves this back-end silent at times.
    std::unique_ptr<QIODevice> device = m_assets.open(assetPath);
    if (!device)
        throw AudioPlayerError(QStringLiteral("no asset %1").arg(assetPath));
    // The engine owns the device from now on and uses and deletes it on its own thread.
    if (QThread *thread = m_backend.audioThread())
        device->moveToThread(thread);
    // The URL only tells the back-end what kind of data the device holds.
    const QUrl url(QStringLiteral("qrc:/") + assetPath);
    m_durationMs = 0;
    m_hasSource = true;
    post([url, raw = device.release()](MediaAudioEngine &e) { e.setSource(url, raw); });
}

void MediaAudioPlayer::setLoopMode(LoopMode mode)
{
    m_loop = mode;
    // Every mode but All plays once; m_loop also decides in play whether a late start is dropped.
    const int loops = mode == LoopMode::All ? QMediaPlayer::Infinite : 1;
    post([loops](MediaAudioEngine &e) { e.setLoops(loops); });
}

void MediaAudioPlayer::setVolume(double volume)
{
    if (m_released)
        throw AudioPlayerError(QStringLiteral("the player has been released"));
    post([volume](MediaAudioEngine &e) { e.setVolume(volume); });
}

void MediaAudioPlayer::play()
{
    ensureUsable();
    if (!m_hasSource)
        throw AudioPlayerError(QStringLiteral("no source to play"));
    // Claimed at once; the engine's report for this serial, or a failure, corrects it.
    m_playing = true;
    const quint64 command = nextCommand();
    QElapsedTimer requested;
    requested.start();
    const bool oneShot = m_loop == LoopMode::Off;
    post([command, requested, oneShot](MediaAudioEngine &e) { e.play(command, requested, oneShot); });
}

void MediaAudioPlayer::pause()
{
    if (m_released)
        throw AudioPlayerError(QStringLiteral("the player has been released"));
    m_playing = false;
    nextCommand();
    post([](MediaAudioEngine &e) { e.pause(); });
}

std::optional<qint64> MediaAudioPlayer::duration() const
{
    if (m_hasSource && m_durationMs > 0)
        return m_durationMs;
    return std::nullopt;
}

void MediaAudioPlayer::release()
{
    // A second release does nothing.
    if (m_released)
        return;
    m_released = true;
    m_playing = false;
    // With no source, duration() gives nullopt and later reported lengths are not kept.
    m_hasSource = false;
    post([](MediaAudioEngine &e) { e.release(); });
}
