/*
 * The caller's side of a gapless sound: it checks what it can know at once, throws
 * AudioPlayerError on misuse, keeps its own playing flag and serial numbers, and posts the rest to
 * a GaplessAudioEngine through the back-end's dispatch. Each load takes a new source serial, and
 * each load, play, pause and stop a new command number. The engine's queued answers carry these
 * numbers, so answers about an earlier source or command are dropped. Duration and format are read
 * from the progress block the engine writes.
 */
#include "platform/gapless_audio_player.h"

#include "platform/assets.h"
#include "platform/media_backend.h"

#include <QFileInfo>
#include <QThread>

GaplessAudioPlayer::GaplessAudioPlayer(MediaBackend &backend, Assets &assets, QObject *parent)
    : QObject(parent), m_backend(backend), m_assets(assets)
{
    // The engine writes the same progress block this player reads; it moves to the back-end's
    // audio thread when there is one and otherwise stays on this object's thread.
    m_engine = new GaplessAudioEngine(backend, assets, m_progress);
    if (QThread *thread = backend.audioThread())
        m_engine->moveToThread(thread);
    // Queued even without a thread of its own: an answer never arrives inside the call that caused it.
    connect(m_engine, &GaplessAudioEngine::failed, this, &GaplessAudioPlayer::onFailed, Qt::QueuedConnection);
    connect(m_engine, &GaplessAudioEngine::started, this, &GaplessAudioPlayer::onStarted, Qt::QueuedConnection);
    connect(m_engine, &GaplessAudioEngine::stopped, this, &GaplessAudioPlayer::onStopped, Qt::QueuedConnection);
}

GaplessAudioPlayer::~GaplessAudioPlayer()
{
    m_onError = nullptr;
    m_onStarted = nullptr;
    // After the calls already handed over; its output closes on its own thread.
    m_engine->disconnect(this);
    m_engine->deleteLater();
}

void GaplessAudioPlayer::post(std::function<void(GaplessAudioEngine &)> call)
{
    // The lambda captures the engine pointer and not this, so a queued call never touches the
    // player, which may already be destroyed when it runs.
    GaplessAudioEngine *engine = m_engine;
    m_backend.dispatch(engine, [engine, call = std::move(call)] { call(*engine); });
}

void GaplessAudioPlayer::ensureUsable()
{
    ensurePlayable(m_backend, m_released);
}

void GaplessAudioPlayer::setFilePath(const QString &path)
{
    ensureUsable();
    const QFileInfo file(path);
    // Checked here so a bad path throws at once rather than failing later on the engine's side.
    if (!file.isFile() || !file.isReadable())
        throw AudioPlayerError(QStringLiteral("cannot read %1").arg(path));
    load(GaplessAudioEngine::Source::File, file.absoluteFilePath());
}

void GaplessAudioPlayer::setAsset(const QString &assetPath)
{
    ensureUsable();
    // Only a check that the asset opens: the device it returns is dropped here, and the engine
    // opens its own.
    if (!m_assets.open(assetPath))
        throw AudioPlayerError(QStringLiteral("no asset %1").arg(assetPath));
    load(GaplessAudioEngine::Source::Asset, assetPath);
}

void GaplessAudioPlayer::load(GaplessAudioEngine::Source kind, const QString &source)
{
    // For example, after two loads m_source is 2, so a failed(…, 1) still queued from the first
    // load is ignored in onFailed; m_command moves too, so a stopped() for an earlier command no
    // longer clears m_playing.
    const quint64 serial = ++m_source;
    ++m_command;
    m_hasSource = true;
    m_playing = false;
    post([kind, source, serial](GaplessAudioEngine &e) { e.load(kind, source, serial); });
}

void GaplessAudioPlayer::setLoopMode(LoopMode mode)
{
    if (m_released)
        return;
    post([mode](GaplessAudioEngine &e) { e.setLoopMode(mode); });
}

void GaplessAudioPlayer::setVolume(double volume)
{
    if (m_released)
        throw AudioPlayerError(QStringLiteral("the player has been released"));
    post([volume](GaplessAudioEngine &e) { e.setVolume(volume); });
}

void GaplessAudioPlayer::setWholeSoundLimit(qint64 bytes)
{
    post([bytes](GaplessAudioEngine &e) { e.setWholeSoundLimit(bytes); });
}

void GaplessAudioPlayer::setOwnStream(bool allowed)
{
    post([allowed](GaplessAudioEngine &e) { e.setOwnStream(allowed); });
}

void GaplessAudioPlayer::play()
{
    ensureUsable();
    if (!m_hasSource)
        throw AudioPlayerError(QStringLiteral("no source to play"));
    // m_playing is set at once, so a second play before the engine answers posts nothing.
    if (m_playing)
        return;
    m_playing = true;
    const quint64 command = ++m_command;
    post([command](GaplessAudioEngine &e) { e.play(command); });
}

void GaplessAudioPlayer::pause()
{
    if (m_released)
        throw AudioPlayerError(QStringLiteral("the player has been released"));
    if (!m_playing)
        return;
    m_playing = false;
    const quint64 command = ++m_command;
    post([command](GaplessAudioEngine &e) { e.pause(command); });
}

void GaplessAudioPlayer::stop()
{
    if (m_released)
        throw AudioPlayerError(QStringLiteral("the player has been released"));
    // Unlike pause, a stop is posted even when not playing, so the engine still drops its output
    // and rewinds.
    m_playing = false;
    const quint64 command = ++m_command;
    post([command](GaplessAudioEngine &e) { e.stop(command); });
}

std::optional<qint64> GaplessAudioPlayer::duration() const
{
    // Figures of an earlier source do not count for this one.
    if (!m_hasSource || m_progress->source.load() != m_source)
        return std::nullopt;
    // A duration of 0 in the progress block means it is not known yet.
    const qint64 ms = m_progress->durationMs;
    return ms > 0 ? std::optional<qint64>(ms) : std::nullopt;
}

QAudioFormat GaplessAudioPlayer::format() const
{
    QMutexLocker locked(&m_progress->formatLock);
    return m_progress->format;
}

void GaplessAudioPlayer::release()
{
    if (m_released)
        return;
    m_released = true;
    m_playing = false;
    m_hasSource = false;
    post([](GaplessAudioEngine &e) { e.release(); });
}

void GaplessAudioPlayer::onFailed(const QString &error, quint64 source)
{
    if (source != m_source || m_released)
        return; // about a sound replaced since
    m_playing = false;
    if (m_onError)
        m_onError(error);
}

void GaplessAudioPlayer::onStarted(quint64 source)
{
    // A pause or stop posted since the play left m_playing false, so a late start is not reported.
    if (source == m_source && m_playing && m_onStarted)
        m_onStarted();
}

void GaplessAudioPlayer::onStopped(quint64 command)
{
    // For example, after play (3), pause (4) and play (5), a late stopped(3) is ignored and the
    // player stays playing.
    if (command == m_command)
        m_playing = false;
}
