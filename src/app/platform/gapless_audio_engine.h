#pragma once

#include "platform/audio_output.h"
#include "platform/audio_player.h"

#include <QAudio>
#include <QAudioFormat>
#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <atomic>
#include <memory>

class Assets;
class MediaBackend;
class PulseConnection;
class QAudioDecoder;
class QIODevice;

// What the engine publishes for its player on the GUI thread to read.
struct GaplessProgress {
    std::atomic<quint64> source{0};   // the load these figures belong to
    std::atomic<qint64> durationMs{0}; // 0 while unknown
    std::atomic<bool> streaming{false};
    std::atomic<bool> decoding{false};
    std::atomic<qint64> bufferedBytes{0};
    std::atomic<qint64> framesRead{0};
    std::atomic<int> loopsCompleted{0};
    std::atomic<qint64> sinkBufferBytes{0}; // what the open output holds at most
    std::atomic<int> handovers{0}; // times samples went to the output since the load
    std::atomic<AudioOutput::Kind> output{AudioOutput::Kind::None}; // what plays it now
    mutable QMutex formatLock;
    QAudioFormat format;
};

// The work of GaplessAudioPlayer, on the audio thread: QAudioDecoder decodes
// the sound and the engine hands the samples to an output itself, going
// from the last sample straight to the first. A loop plays through a
// PulseAudio stream of our own with a long buffer, or through a QAudioSink
// when the sound server does not take one; a one-shot sound through a
// QAudioSink. A sound that decodes to more
// than the whole-sound limit is streamed instead, a few seconds ahead of the
// output, and its loop restarts the decoder (a long file may have a short gap
// at its seam). Every call comes from the player through the back-end's
// dispatch, tagged with the player's serial numbers; answers go back as signals.
class GaplessAudioEngine final : public QObject {
    Q_OBJECT
public:
    enum class Source { None, File, Asset };

    GaplessAudioEngine(MediaBackend &backend, Assets &assets, std::shared_ptr<GaplessProgress> progress);
    ~GaplessAudioEngine() override;

    void load(Source kind, const QString &source, quint64 serial);
    void setLoopMode(AudioPlayer::LoopMode mode) { m_loop = mode; }
    void setVolume(double volume);
    void play(quint64 command);
    void pause(quint64 command);
    void stop(quint64 command);
    void release();
    void setWholeSoundLimit(qint64 bytes) { m_wholeSoundLimit = bytes; }
    void setOwnStream(bool allowed) { m_ownStream = allowed; }

    static constexpr qint64 kWholeSoundLimit = 12 * 1024 * 1024;
    static constexpr qint64 kStreamAheadUs = 4'000'000;
    static constexpr qint64 kStreamStartUs = 500'000;
    // A one-shot sound's output: short, so it starts and stops close to its cue.
    static constexpr qint64 kSinkBufferUs = 250'000;
    // A loop's output: long, topped up in big chunks, so the threads that
    // feed it wake a few times a second instead of every output period. A
    // volume step is heard within the buffer's length.
    static constexpr qint64 kLoopBufferUs = 500'000;
    // Through a QAudioSink: topped up every kLoopRefillUs in one write (Qt's
    // PulseAudio output still reads on a 20 ms timer of its own). PulseAudio
    // keeps a little over half of the buffer queued for the stream (what the
    // sink reports as its buffer size), the rest in the device, so a refill
    // comes well before the queue runs dry.
    static constexpr qint64 kLoopRefillUs = 150'000;
    // Through our own stream: the server holds kLoopBufferUs and asks for
    // more once kStreamRequestUs of it has played; the next chunk waits,
    // rendered, in a hand-over of kStreamHandOverUs. A request stays well
    // under half the buffer: PulseAudio asks its sink for a latency of the
    // buffer less two requests, and at none a stream on its null sink
    // stopped asking after its first second.
    static constexpr qint64 kStreamRequestUs = 200'000;
    static constexpr qint64 kStreamHandOverUs = 250'000;
    // How long the sound server may take to accept our connection before
    // loops go through a QAudioSink instead.
    static constexpr int kConnectTimeoutMs = 1000;
    // The last stretch of a loop stopped once faded to silence.
    static constexpr qint64 kTailUs = 50'000;

signals:
    // The source of that load failed; it stays silent until loaded again.
    void failed(const QString &error, quint64 source);
    // The output runs with the source of that load.
    void started(quint64 source);
    // Playback ended on its own (played out or failed) after that command.
    void stopped(quint64 command);

private:
    class Feed;

    void startDecoder(bool fixedFormat);
    void dropDecoder();
    void pullBuffers();
    void onDecoderFinished();
    void onDecoderError();
    bool canStart() const;
    QString openSink();
    AudioOutput *makeLoopOutput();
    void connectToServer();
    void onServerSettled();
    void turnDownServer(const QString &why);
    void startSinkLater();
    void dropSink();
    void retireSink();
    void refill();
    void writeRamp(double gain, qint64 bytes);
    void applyGain(char *data, qint64 frames);
    void rewind();
    qint64 fill(char *out, qint64 max);
    void onOutputFailed();
    void fail(const QString &error, bool sticky = true);
    void publish();
    std::optional<qint64> duration() const;
    qint64 ahead() const { return m_pcm.size() - m_readPos; }

    MediaBackend &m_backend;
    Assets &m_assets;
    std::shared_ptr<GaplessProgress> m_progress;
    Source m_sourceKind = Source::None;
    QString m_source;
    quint64 m_sourceSerial = 0;
    quint64 m_command = 0;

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

    AudioOutput *m_sink = nullptr;
    Feed *m_feed = nullptr;
    qint64 m_sinkBufferUs = kSinkBufferUs;
    // A loop's output is written to by refill(); a one-shot's reads freely.
    bool m_metered = false;
    QByteArray m_chunk; // what refill() writes
    qint64 m_grant = 0; // the most a loop's fill() may hand over
    // Our own connection to the sound server, for loops; once it failed to
    // connect, loops go through a QAudioSink for this engine's life.
    std::shared_ptr<PulseConnection> m_server;
    bool m_serverRefused = false;
    bool m_ownStream = true;
    int m_handovers = 0;
    // Volume is applied to the samples as they are handed over, as a ramp
    // from the gain of the last sample to the one asked for, across a refill.
    double m_gain = 1.0;
    double m_rampFrom = 1.0;
    double m_rampTo = 1.0;
    qint64 m_rampFrames = 0;
    qint64 m_rampDone = 0;

    AudioPlayer::LoopMode m_loop = AudioPlayer::LoopMode::Off;
    double m_volume = 1.0;
    bool m_playing = false;
    bool m_paused = false;
    bool m_ended = false;
    bool m_released = false;
    int m_generation = 0; // bumped by every load, stop and play, so stale timers do nothing
    qint64 m_framesRead = 0;
    int m_loopsCompleted = 0;
    QString m_error;
};
