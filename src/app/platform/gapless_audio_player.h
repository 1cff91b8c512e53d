#pragma once

#include "platform/audio_player.h"

#include <QAudio>
#include <QAudioFormat>
#include <QByteArray>
#include <QObject>

class Assets;
class MediaBackend;
class QAudioDecoder;
class QAudioSink;
class QIODevice;

// Loops a sound without a gap: QAudioDecoder decodes it and the player hands
// the samples to a QAudioSink itself, going from the last sample straight to
// the first. A sound that decodes to more than kWholeSoundLimit bytes is
// streamed instead, a few seconds ahead of the output, and its loop restarts
// the decoder (a long file may have a short gap at its seam).
class GaplessAudioPlayer final : public QObject, public AudioPlayer {
    Q_OBJECT
public:
    GaplessAudioPlayer(MediaBackend &backend, Assets &assets, QObject *parent = nullptr);
    ~GaplessAudioPlayer() override;

    void stop() override;
    void setFilePath(const QString &path) override;
    void setAsset(const QString &assetPath) override;
    void setLoopMode(LoopMode mode) override { m_loop = mode; }
    void setVolume(double volume) override;
    void play() override;
    void pause() override;
    bool playing() const override { return m_playing; }
    std::optional<qint64> duration() const override;
    void release() override;
    void setErrorHandler(std::function<void(const QString &)> handler) override { m_onError = std::move(handler); }
    void setStartedHandler(std::function<void()> handler) override { m_onStarted = std::move(handler); }

    // For tests and benchmarks: how the sound is held and what has been read.
    bool isStreaming() const { return m_streaming; }
    qint64 bufferedBytes() const { return m_pcm.size(); }
    QAudioFormat format() const { return m_format; }
    qint64 framesRead() const { return m_framesRead; }
    int loopsCompleted() const { return m_loopsCompleted; }
    bool isDecoding() const { return m_decoder != nullptr; }
    // Decoded sizes above this stream; lowered by tests to stream short files.
    void setWholeSoundLimit(qint64 bytes) { m_wholeSoundLimit = bytes; }

    static constexpr qint64 kWholeSoundLimit = 12 * 1024 * 1024;
    static constexpr qint64 kStreamAheadUs = 4'000'000;
    static constexpr qint64 kStreamStartUs = 500'000;
    static constexpr qint64 kSinkBufferUs = 250'000;

private:
    class Feed;
    enum class Source { None, File, Asset };

    void ensureUsable() const;
    void load(Source kind, const QString &source);
    void startDecoder(bool fixedFormat);
    void dropDecoder();
    void pullBuffers();
    void onDecoderFinished();
    void onDecoderError();
    bool canStart() const;
    QString openSink();
    void startSinkLater();
    void dropSink();
    void rewind();
    qint64 fill(char *out, qint64 max);
    void onSinkStateChanged(QAudio::State state);
    void fail(const QString &error);
    qint64 ahead() const { return m_pcm.size() - m_readPos; }

    MediaBackend &m_backend;
    Assets &m_assets;
    Source m_sourceKind = Source::None;
    QString m_source;

    QAudioDecoder *m_decoder = nullptr;
    bool m_fixedFormat = false; // the decoder converts to a format we chose
    qint64 m_durationMs = 0;
    QAudioFormat m_format;
    // The whole sound, or in streaming mode what is decoded and not yet played.
    QByteArray m_pcm;
    qint64 m_readPos = 0;
    bool m_complete = false; // nothing more will be decoded for this pass
    bool m_streaming = false;
    qint64 m_wholeSoundLimit = kWholeSoundLimit;

    QAudioSink *m_sink = nullptr;
    Feed *m_feed = nullptr;
    LoopMode m_loop = LoopMode::Off;
    double m_volume = 1.0;
    bool m_playing = false;
    bool m_paused = false;
    bool m_ended = false;
    bool m_released = false;
    int m_generation = 0; // bumped by every load, stop and play, so stale timers do nothing
    qint64 m_framesRead = 0;
    int m_loopsCompleted = 0;
    QString m_error;
    std::function<void(const QString &)> m_onError;
    std::function<void()> m_onStarted;
};
