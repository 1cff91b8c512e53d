#pragma once

#include "platform/audio_player.h"
#include "platform/gapless_audio_engine.h"

#include <QAudioFormat>
#include <QObject>
#include <memory>

class Assets;
class MediaBackend;

// Loops a sound without a gap (see GaplessAudioEngine, which does the work on
// the back-end's audio thread). This side answers at once: it hands each
// call over and keeps what the app asks about (playing, duration) from the
// calls made and the engine's answers, so a sound server that does not answer
// never holds up the caller.
class GaplessAudioPlayer final : public QObject, public AudioPlayer {
    Q_OBJECT
public:
    GaplessAudioPlayer(MediaBackend &backend, Assets &assets, QObject *parent = nullptr);
    ~GaplessAudioPlayer() override;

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

    // For tests and benchmarks: how the sound is held and what has been read,
    // as last published by the engine.
    bool isStreaming() const { return m_progress->streaming; }
    qint64 bufferedBytes() const { return m_progress->bufferedBytes; }
    QAudioFormat format() const;
    qint64 framesRead() const { return m_progress->framesRead; }
    int loopsCompleted() const { return m_progress->loopsCompleted; }
    bool isDecoding() const { return m_progress->decoding; }
    // The open output's buffer in bytes (0 without one), and how many times
    // samples went to it since the load.
    qint64 sinkBufferBytes() const { return m_progress->sinkBufferBytes; }
    int handovers() const { return m_progress->handovers; }
    // Decoded sizes above this stream; lowered by tests to stream short files.
    void setWholeSoundLimit(qint64 bytes);
    // What plays the sound now (None without an output).
    AudioOutput::Kind output() const { return m_progress->output; }
    // Off: loops go through Qt's audio output, as when the sound server
    // refuses a stream of ours; for tests and benchmarks.
    void setOwnStream(bool allowed);

    static constexpr qint64 kWholeSoundLimit = GaplessAudioEngine::kWholeSoundLimit;
    static constexpr qint64 kStreamAheadUs = GaplessAudioEngine::kStreamAheadUs;

private:
    void ensureUsable();
    void post(std::function<void(GaplessAudioEngine &)> call);
    void load(GaplessAudioEngine::Source kind, const QString &source);
    void onFailed(const QString &error, quint64 source);
    void onStarted(quint64 source);
    void onStopped(quint64 command);

    MediaBackend &m_backend;
    Assets &m_assets;
    std::shared_ptr<GaplessProgress> m_progress = std::make_shared<GaplessProgress>();
    GaplessAudioEngine *m_engine = nullptr; // on the audio thread; deleted there
    quint64 m_source = 0;  // serial of the last load
    quint64 m_command = 0; // serial of the last call that starts or ends playback
    bool m_hasSource = false;
    bool m_playing = false;
    bool m_released = false;
    std::function<void(const QString &)> m_onError;
    std::function<void()> m_onStarted;
};
