#pragma once

#include "platform/audio_player.h"

#include <QElapsedTimer>
#include <QObject>
#include <QUrl>
#include <atomic>
#include <memory>

class Assets;
class MediaBackend;
class QAudioOutput;
class QIODevice;
class QMediaPlayer;

// The work of MediaAudioPlayer, on the back-end's audio thread, where the
// player's output may wait on the sound server. Made on first use, after the
// back-end is chosen.
class MediaAudioEngine final : public QObject {
    Q_OBJECT
public:
    explicit MediaAudioEngine(MediaBackend &backend) : m_backend(backend) {}
    ~MediaAudioEngine() override;

    // device (may be null: a file URL) is the engine's from now on.
    void setSource(const QUrl &url, QIODevice *device);
    void setLoops(int loops);
    void setVolume(double volume);
    // A one-shot sound that could not start within kLateMs of its request
    // (the sound server did not answer) stays silent: it belongs to a moment
    // that has passed.
    void play(quint64 command, const QElapsedTimer &requested, bool oneShot);
    void pause();
    void stop();
    void release();

    static constexpr qint64 kLateMs = 3000;

signals:
    void failed(const QString &error);
    void started();
    // The player's state after that command: playing or not, and the length once known.
    void reported(bool playing, qint64 durationMs, quint64 command);

private:
    bool ensurePlayer();

    MediaBackend &m_backend;
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
    QIODevice *m_device = nullptr; // the asset being played, if any
    int m_loops = 1;
    double m_volume = 1.0;
    quint64 m_command = 0;
    bool m_starting = false; // a play() whose sound has not moved yet
};

// QMediaPlayer with its own QAudioOutput: right for one-shot sounds, whose
// start-up gap does not matter. It runs in MediaAudioEngine on the audio
// thread; this side answers at once from the calls made and the engine's
// answers.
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
    bool playing() const override { return m_playing; }
    std::optional<qint64> duration() const override;
    void release() override;
    void setErrorHandler(std::function<void(const QString &)> handler) override { m_onError = std::move(handler); }
    void setStartedHandler(std::function<void()> handler) override { m_onStarted = std::move(handler); }

private:
    void ensureUsable();
    void post(std::function<void(MediaAudioEngine &)> call);
    quint64 nextCommand() { return ++m_command; }

    MediaBackend &m_backend;
    Assets &m_assets;
    MediaAudioEngine *m_engine = nullptr; // on the audio thread; deleted there
    bool m_hasSource = false;
    LoopMode m_loop = LoopMode::Off;
    bool m_playing = false;
    qint64 m_durationMs = 0;
    quint64 m_command = 0;
    bool m_released = false;
    std::function<void(const QString &)> m_onError;
    std::function<void()> m_onStarted;
};
