#pragma once

#include "platform/audio_player.h"

#include <QObject>

class Assets;
class MediaBackend;
class QAudioOutput;
class QIODevice;
class QMediaPlayer;

// QMediaPlayer with its own QAudioOutput: right for one-shot sounds, whose
// start-up gap does not matter. Made on first use, after the back-end is chosen.
class MediaAudioPlayer final : public QObject, public AudioPlayer {
    Q_OBJECT
public:
    MediaAudioPlayer(MediaBackend &backend, Assets &assets, QObject *parent = nullptr);
    ~MediaAudioPlayer() override;

    void stop() override;
    void setFilePath(const QString &path) override;
    void setAsset(const QString &assetPath) override;
    void setLoopMode(LoopMode mode) override;
    void setVolume(double volume) override;
    void play() override;
    void pause() override;
    bool playing() const override;
    std::optional<qint64> duration() const override;
    void release() override;
    void setErrorHandler(std::function<void(const QString &)> handler) override { m_onError = std::move(handler); }
    void setStartedHandler(std::function<void()> handler) override { m_onStarted = std::move(handler); }

private:
    void ensurePlayer();

    MediaBackend &m_backend;
    Assets &m_assets;
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
    QIODevice *m_device = nullptr; // the asset being played, if any
    QString m_asset;
    LoopMode m_loop = LoopMode::Off;
    double m_volume = 1.0;
    bool m_released = false;
    std::function<void(const QString &)> m_onError;
    std::function<void()> m_onStarted;
    bool m_starting = false; // a play() whose sound has not moved yet
};
