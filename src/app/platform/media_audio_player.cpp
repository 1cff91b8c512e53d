#include "platform/media_audio_player.h"

#include "platform/assets.h"
#include "platform/media_backend.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <algorithm>

MediaAudioPlayer::MediaAudioPlayer(MediaBackend &backend, Assets &assets, QObject *parent)
    : QObject(parent), m_backend(backend), m_assets(assets)
{
}

MediaAudioPlayer::~MediaAudioPlayer()
{
    m_onError = nullptr;
    m_onStarted = nullptr;
    delete m_player; // before the device it may be reading
    delete m_device;
}

void MediaAudioPlayer::ensurePlayer()
{
    if (m_released)
        throw AudioPlayerError(QStringLiteral("the player has been released"));
    if (!m_backend.initialize())
        throw AudioPlayerError(m_backend.lastError());
    if (m_player)
        return;
    m_player = new QMediaPlayer(this);
    m_output = new QAudioOutput(this);
    m_output->setVolume(float(m_volume));
    m_player->setAudioOutput(m_output);
    m_player->setLoops(m_loop == LoopMode::All ? QMediaPlayer::Infinite : 1);
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &text) {
        m_starting = false;
        if (m_onError)
            m_onError(text);
    });
    // The player says "playing" as soon as it is asked to; a moving position
    // is the sound really going out.
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 position) {
        if (!m_starting || position <= 0 || m_player->playbackState() != QMediaPlayer::PlayingState)
            return;
        m_starting = false;
        if (m_onStarted)
            m_onStarted();
    });
}

void MediaAudioPlayer::stop()
{
    if (m_released)
        throw AudioPlayerError(QStringLiteral("the player has been released"));
    if (m_player)
        m_player->stop();
}

void MediaAudioPlayer::setFilePath(const QString &path)
{
    ensurePlayer();
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        throw AudioPlayerError(QStringLiteral("cannot read %1").arg(path));
    m_player->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    delete m_device;
    m_device = nullptr;
    m_asset.clear();
}

void MediaAudioPlayer::setAsset(const QString &assetPath)
{
    ensurePlayer();
    if (assetPath == m_asset && m_device) {
        m_player->stop(); // the same sound again: from its start
        return;
    }
    std::unique_ptr<QIODevice> device = m_assets.open(assetPath);
    if (!device)
        throw AudioPlayerError(QStringLiteral("no asset %1").arg(assetPath));
    // The URL only tells the back-end what kind of data the device holds.
    m_player->setSourceDevice(device.get(), QUrl(QStringLiteral("qrc:/") + assetPath));
    delete m_device;
    m_device = device.release();
    m_asset = assetPath;
}

void MediaAudioPlayer::setLoopMode(LoopMode mode)
{
    m_loop = mode;
    if (m_player)
        m_player->setLoops(mode == LoopMode::All ? QMediaPlayer::Infinite : 1);
}

void MediaAudioPlayer::setVolume(double volume)
{
    if (m_released)
        throw AudioPlayerError(QStringLiteral("the player has been released"));
    m_volume = std::clamp(volume, 0.0, 1.0);
    if (m_output)
        m_output->setVolume(float(m_volume));
}

void MediaAudioPlayer::play()
{
    ensurePlayer();
    if (m_player->source().isEmpty() && !m_player->sourceDevice())
        throw AudioPlayerError(QStringLiteral("no source to play"));
    if (!m_player->isAvailable())
        throw AudioPlayerError(QStringLiteral("the media player is not available"));
    if (QMediaDevices::defaultAudioOutput().isNull())
        throw AudioPlayerError(QStringLiteral("no audio output device"));
    m_starting = true;
    m_player->play();
}

void MediaAudioPlayer::pause()
{
    if (m_released)
        throw AudioPlayerError(QStringLiteral("the player has been released"));
    if (m_player)
        m_player->pause();
}

bool MediaAudioPlayer::playing() const
{
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

std::optional<qint64> MediaAudioPlayer::duration() const
{
    if (m_player && m_player->duration() > 0)
        return m_player->duration();
    return std::nullopt;
}

void MediaAudioPlayer::release()
{
    m_released = true;
    delete m_player;
    m_player = nullptr;
    delete m_output;
    m_output = nullptr;
    delete m_device;
    m_device = nullptr;
}
