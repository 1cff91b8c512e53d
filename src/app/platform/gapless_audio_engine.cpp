#include "platform/gapless_audio_engine.h"

#include "platform/assets.h"
#include "platform/media_backend.h"
#include "platform/pulse_output.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioDevice>
#include <QFileInfo>
#include <QIODevice>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstring>

// What the sink reads from: the engine's samples, wrapped at the loop seam. The
// sink pulls on the thread that owns it, the audio thread, so nothing is locked.
class GaplessAudioEngine::Feed final : public QIODevice {
public:
    explicit Feed(GaplessAudioEngine *player) : QIODevice(player), m_player(player) {}
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 max) override
    {
        // An output that pulled from a thread of its own would race the GUI
        // thread over the samples: it gets silence, never a torn buffer.
        Q_ASSERT_X(QThread::currentThread() == thread(), "GaplessAudioEngine",
                   "the audio output pulls on a thread other than the engine's");
        if (QThread::currentThread() != thread()) {
            std::memset(data, 0, size_t(max));
            return max;
        }
        return m_player->fill(data, max);
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    GaplessAudioEngine *m_player;
};

Q_LOGGING_CATEGORY(lcLoop, "borrit.media.loop")

namespace {
QAudioDevice outputDevice() { return QMediaDevices::defaultAudioOutput(); }
} // namespace

GaplessAudioEngine::GaplessAudioEngine(MediaBackend &backend, Assets &assets, std::shared_ptr<GaplessProgress> progress)
    : m_backend(backend), m_assets(assets), m_progress(std::move(progress))
{
}

GaplessAudioEngine::~GaplessAudioEngine()
{
    dropSink();
    dropDecoder();
}

void GaplessAudioEngine::load(Source kind, const QString &source, quint64 serial)
{
    ++m_generation;
    dropSink();
    dropDecoder();
    m_sourceSerial = serial;
    m_sourceKind = kind;
    m_source = source;
    m_playing = m_paused = m_ended = false;
    m_durationMs = 0;
    m_format = QAudioFormat();
    m_pcm.clear();
    m_pcm.squeeze();
    m_readPos = 0;
    m_complete = m_streaming = false;
    m_framesRead = 0;
    m_loopsCompleted = 0;
    m_handovers = 0;
    m_error.clear();
    m_progress->durationMs = 0;
    m_progress->source = serial;
    if (m_backend.state() != MediaBackend::State::Ready)
        fail(m_backend.lastError());
    else
        startDecoder(false);
    publish();
}

// First in the file's own format, so a loop is never resampled at its seam. A
// decoder that hands out planar samples cannot run that way on this back-end;
// it is restarted with a fixed interleaved format.
void GaplessAudioEngine::startDecoder(bool fixedFormat)
{
    dropDecoder();
    m_fixedFormat = fixedFormat;
    m_decoder = new QAudioDecoder(this);
    if (fixedFormat) {
        QAudioFormat format;
        format.setSampleFormat(QAudioFormat::Int16);
        format.setChannelCount(2);
        const int rate = outputDevice().isNull() ? 0 : outputDevice().preferredFormat().sampleRate();
        format.setSampleRate(rate > 0 ? rate : 44100);
        m_decoder->setAudioFormat(format);
    }
    if (m_sourceKind == Source::File) {
        m_decoder->setSource(QUrl::fromLocalFile(m_source));
    } else {
        std::unique_ptr<QIODevice> device = m_assets.open(m_source);
        if (!device) {
            fail(QStringLiteral("no asset %1").arg(m_source));
            return;
        }
        // Owned by the decoder, so it lives exactly as long as the decoder reads it.
        QIODevice *raw = device.release();
        raw->setParent(m_decoder);
        m_decoder->setSourceDevice(raw);
    }
    connect(m_decoder, &QAudioDecoder::bufferReady, this, &GaplessAudioEngine::pullBuffers);
    connect(m_decoder, &QAudioDecoder::finished, this, &GaplessAudioEngine::onDecoderFinished);
    connect(m_decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this,
            &GaplessAudioEngine::onDecoderError);
    m_decoder->start();
}

void GaplessAudioEngine::dropDecoder()
{
    if (!m_decoder)
        return;
    m_decoder->disconnect(this);
    m_decoder->stop();
    // Later: this may run inside one of the decoder's own signals.
    m_decoder->deleteLater();
    m_decoder = nullptr;
}

void GaplessAudioEngine::pullBuffers()
{
    while (m_decoder && m_decoder->bufferAvailable()) {
        // Streaming keeps only a few seconds ahead; the decoder waits until they play.
        if (m_streaming && m_format.isValid() && ahead() >= m_format.bytesForDuration(kStreamAheadUs))
            break;
        const QAudioBuffer buffer = m_decoder->read();
        if (!buffer.isValid())
            break;
        if (!m_format.isValid())
            m_format = buffer.format();
        if (buffer.format() != m_format) {
            fail(QStringLiteral("the audio format changes within %1").arg(m_source));
            return;
        }
        m_pcm.append(buffer.constData<char>(), buffer.byteCount());
        if (m_decoder->duration() > 0)
            m_durationMs = m_decoder->duration();
        // Known early from the duration, at the latest when the limit is passed.
        const qint64 expected = qint64(m_format.bytesPerFrame()) * m_format.sampleRate() * m_durationMs / 1000;
        if (!m_streaming && (m_pcm.size() > m_wholeSoundLimit || expected > m_wholeSoundLimit))
            m_streaming = true;
    }
    if (m_playing && !m_sink && canStart())
        startSinkLater();
    publish();
}

void GaplessAudioEngine::onDecoderFinished()
{
    if (m_streaming && m_loop == AudioPlayer::LoopMode::All) {
        // The next pass decodes while the end of this one still plays.
        startDecoder(m_fixedFormat);
        ++m_loopsCompleted;
        return;
    }
    dropDecoder();
    m_complete = true;
    if (m_pcm.isEmpty()) {
        fail(QStringLiteral("no audio in %1").arg(m_source));
        return;
    }
    if (m_playing && !m_sink)
        startSinkLater();
    publish();
}

void GaplessAudioEngine::onDecoderError()
{
    const QString error = m_decoder ? m_decoder->errorString() : QString();
    if (!m_fixedFormat && !m_format.isValid()) {
        startDecoder(true);
        return;
    }
    fail(QStringLiteral("cannot decode %1: %2").arg(m_source, error));
}

bool GaplessAudioEngine::canStart() const
{
    if (!m_format.isValid() || m_pcm.isEmpty())
        return false;
    // A whole sound starts once it is complete, so the seam is known before it is reached.
    return m_streaming ? (m_complete || ahead() >= m_format.bytesForDuration(kStreamStartUs)) : m_complete;
}

void GaplessAudioEngine::startSinkLater()
{
    const int generation = m_generation;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation != m_generation || !m_playing || m_sink)
            return;
        const QString error = openSink();
        if (!error.isEmpty())
            fail(error, false);
        else if (m_sink)
            emit started(m_sourceSerial);
    });
}

QString GaplessAudioEngine::openSink()
{
    const QAudioDevice device = outputDevice();
    if (device.isNull())
        return QStringLiteral("no audio output device");
    if (!device.isFormatSupported(m_format))
        return QStringLiteral("the audio output cannot play %1 Hz, %2 channels")
            .arg(m_format.sampleRate())
            .arg(m_format.channelCount());
    // A loop needs no low latency: it is written into a long buffer in big
    // chunks (Qt's PulseAudio output, left to pull, reads and writes 20 ms at
    // a time, each write waking the sound server's client thread). A one-shot
    // sound is pulled, through a short buffer.
    m_metered = m_loop == AudioPlayer::LoopMode::All;
    m_sinkBufferUs = m_metered ? kLoopBufferUs : kSinkBufferUs;
    if (m_metered) {
        m_sink = makeLoopOutput();
        if (!m_sink)
            return {}; // opened once the sound server has answered
    } else {
        m_sink = new QtSinkOutput(device, kLoopRefillUs, this);
    }
    // The gain is the engine's own, applied to the samples (the sink does the
    // same in software); a new output starts at the volume asked for.
    m_gain = m_rampFrom = m_rampTo = m_volume;
    m_rampFrames = m_rampDone = 0;
    if (!m_metered) {
        m_feed = new Feed(this);
        m_feed->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    const QString error = m_sink->open(m_format, m_sinkBufferUs, m_feed);
    if (!error.isEmpty()) {
        dropSink();
        return error;
    }
    connect(m_sink, &AudioOutput::failed, this, &GaplessAudioEngine::onOutputFailed);
    m_progress->sinkBufferBytes = m_sink->bufferSize();
    m_progress->output = m_sink->kind();
    if (m_metered) {
        connect(m_sink, &AudioOutput::writable, this, &GaplessAudioEngine::refill);
        refill();
    }
    return {};
}

// Our own stream once the server has taken our connection; a QAudioSink when
// it would not; null while it has not answered yet.
AudioOutput *GaplessAudioEngine::makeLoopOutput()
{
    if (m_server && m_server->state() == PulseConnection::State::Lost)
        m_server.reset(); // the server went away since: a new one may be there
    if (!m_server && !m_serverRefused && m_ownStream)
        connectToServer();
    if (m_ownStream && m_server && m_server->state() == PulseConnection::State::Connecting)
        return nullptr;
    if (m_ownStream && m_server && m_server->state() == PulseConnection::State::Ready)
        return new PulseOutput(m_server, QFileInfo(m_source).completeBaseName(), kStreamRequestUs,
                               kStreamHandOverUs, this);
    return new QtSinkOutput(outputDevice(), kLoopRefillUs, this);
}

void GaplessAudioEngine::connectToServer()
{
    m_server = std::make_shared<PulseConnection>(kConnectTimeoutMs);
    connect(m_server.get(), &PulseConnection::settled, this, &GaplessAudioEngine::onServerSettled);
}

void GaplessAudioEngine::onServerSettled()
{
    if (m_server && m_server->state() == PulseConnection::State::Failed)
        turnDownServer(m_server->error()); // kept, not dropped: this runs in its signal
    if (m_playing && !m_sink && canStart())
        startSinkLater();
}

void GaplessAudioEngine::turnDownServer(const QString &why)
{
    if (m_serverRefused)
        return;
    m_serverRefused = true;
    qCWarning(lcLoop).noquote() << "Loops play through Qt's audio output: the sound server did not take a stream of ours ("
                                       + why + ")";
}

// Writes what the output has played since the last refill, with a ramp to
// the volume asked for across it.
void GaplessAudioEngine::refill()
{
    const int frame = m_format.bytesPerFrame();
    if (!m_sink || !m_metered || m_paused || frame <= 0)
        return;
    qint64 bytes = m_sink->bytesFree();
    bytes -= bytes % frame;
    if (bytes <= 0) {
        m_grant = 0;
        return;
    }
    writeRamp(m_volume, bytes);
}

// Hands the next `bytes` of the sound to the output, ramped from the gain of
// the last sample handed over to `gain`.
void GaplessAudioEngine::writeRamp(double gain, qint64 bytes)
{
    m_rampFrom = m_gain;
    m_rampTo = gain;
    m_grant = bytes;
    m_rampFrames = bytes / m_format.bytesPerFrame();
    m_rampDone = 0;
    m_chunk.resize(bytes);
    const qint64 n = fill(m_chunk.data(), bytes);
    if (n > 0)
        m_sink->write(m_chunk.constData(), n);
}

// A loop stopped once faded to silence: what its output holds is the end of
// the fade, so it plays out, followed by a short ramp from the last gain to
// silence, instead of being cut off part way down.
void GaplessAudioEngine::retireSink()
{
    writeRamp(0, m_format.bytesForDuration(kTailUs));
    AudioOutput *sink = m_sink;
    m_sink = nullptr;
    sink->disconnect(this);
    const qint64 heldUs = std::max(m_sinkBufferUs, m_format.durationForBytes(qint32(sink->bufferSize())));
    QTimer::singleShot(int((heldUs + kTailUs) / 1000) + 200, sink, [sink] {
        sink->stop();
        sink->deleteLater();
    });
}

void GaplessAudioEngine::dropSink()
{
    m_grant = 0;
    m_progress->sinkBufferBytes = 0;
    m_progress->output = AudioOutput::Kind::None;
    if (m_sink) {
        m_sink->disconnect(this);
        m_sink->stop();
        // Later: this may run inside one of its own signals.
        m_sink->deleteLater();
        m_sink = nullptr;
    }
    if (m_feed) {
        m_feed->close();
        m_feed->deleteLater();
        m_feed = nullptr;
    }
    m_paused = false;
}

void GaplessAudioEngine::onOutputFailed()
{
    auto *own = qobject_cast<PulseOutput *>(m_sink);
    if (own && !own->wasReady()) {
        // Refused by the server before it played: the loop goes on through Qt's output.
        turnDownServer(own->error());
        const bool playing = m_playing;
        dropSink();
        if (playing)
            startSinkLater();
        return;
    }
    fail(QStringLiteral("the audio output failed"));
}

qint64 GaplessAudioEngine::fill(char *out, qint64 max)
{
    const int frame = m_format.bytesPerFrame();
    if (frame <= 0 || m_ended)
        return 0;
    if (m_metered)
        max = std::min(max, m_grant);
    max -= max % frame;
    if (max <= 0)
        return 0;
    ++m_handovers;
    if (!m_metered) { // a one-shot follows the volume from one read to the next
        m_rampFrom = m_gain;
        m_rampTo = m_volume;
        m_rampFrames = max / frame;
        m_rampDone = 0;
    }
    qint64 done = 0;
    while (done < max) {
        const qint64 n = std::min(ahead(), max - done);
        if (n > 0) {
            std::memcpy(out + done, m_pcm.constData() + m_readPos, size_t(n));
            m_readPos += n;
            done += n;
            continue;
        }
        if (!m_streaming && m_complete && m_loop == AudioPlayer::LoopMode::All) {
            m_readPos = 0; // the seam: the next sample is the first one
            ++m_loopsCompleted;
            continue;
        }
        if (m_complete) {
            // Played to the end: let the output drain what it holds, then stop.
            m_ended = true;
            const int generation = m_generation;
            QTimer::singleShot(int(m_sinkBufferUs / 1000) + 100, this, [this, generation] {
                if (generation != m_generation)
                    return;
                dropSink();
                m_playing = false;
                emit stopped(m_command);
            });
            break;
        }
        // A stream whose decoder fell behind: silence keeps the output running.
        std::memset(out + done, 0, size_t(max - done));
        done = max;
    }
    applyGain(out, done / frame);
    if (m_metered)
        m_grant -= done;
    m_framesRead += done / frame;
    m_progress->framesRead = m_framesRead;
    m_progress->loopsCompleted = m_loopsCompleted;
    m_progress->handovers = m_handovers;
    if (m_streaming) {
        if (m_readPos >= 256 * 1024) { // played samples go, a little at a time
            m_pcm.remove(0, m_readPos);
            m_readPos = 0;
        }
        if (m_decoder && ahead() < m_format.bytesForDuration(kStreamAheadUs / 2))
            QTimer::singleShot(0, this, &GaplessAudioEngine::pullBuffers);
    }
    return done;
}

namespace {
template <typename Sample, typename Next, typename Scale>
void scaleFrames(char *data, qint64 frames, int channels, Next nextGain, Scale scale)
{
    auto *sample = reinterpret_cast<Sample *>(data);
    for (qint64 i = 0; i < frames; ++i) {
        const double gain = nextGain();
        for (int c = 0; c < channels; ++c, ++sample)
            *sample = scale(*sample, gain);
    }
}
} // namespace

// At full volume the samples pass untouched, so a loop's seam stays exact.
void GaplessAudioEngine::applyGain(char *data, qint64 frames)
{
    if (m_rampDone >= m_rampFrames && m_rampTo == 1.0) {
        m_gain = 1.0;
        return;
    }
    const auto nextGain = [this] {
        if (m_rampDone >= m_rampFrames)
            return m_gain = m_rampTo;
        m_gain = m_rampFrom + (m_rampTo - m_rampFrom) * double(++m_rampDone) / double(m_rampFrames);
        return m_gain;
    };
    const int channels = m_format.channelCount();
    switch (m_format.sampleFormat()) {
    case QAudioFormat::Int16:
        scaleFrames<qint16>(data, frames, channels, nextGain,
                            [](qint16 v, double g) { return qint16(std::lround(v * g)); });
        break;
    case QAudioFormat::Int32:
        scaleFrames<qint32>(data, frames, channels, nextGain,
                            [](qint32 v, double g) { return qint32(std::llround(v * g)); });
        break;
    case QAudioFormat::Float:
        scaleFrames<float>(data, frames, channels, nextGain, [](float v, double g) { return float(v * g); });
        break;
    case QAudioFormat::UInt8:
        scaleFrames<quint8>(data, frames, channels, nextGain,
                            [](quint8 v, double g) { return quint8(std::lround(128 + (v - 128) * g)); });
        break;
    default:
        break;
    }
}

void GaplessAudioEngine::rewind()
{
    m_ended = false;
    if (!m_streaming) {
        m_readPos = 0;
        return;
    }
    // A stream decodes again from its start, but only once it is played:
    // a stop is often followed by another source.
    dropDecoder();
    m_pcm.clear();
    m_readPos = 0;
    m_complete = false;
}

void GaplessAudioEngine::stop(quint64 command)
{
    m_command = command;
    if (m_released)
        return;
    ++m_generation;
    m_playing = false;
    if (m_sink && m_metered && !m_paused && m_volume <= 0.0)
        retireSink();
    dropSink();
    if (m_error.isEmpty())
        rewind();
    publish();
}

// The player has checked what it can know at once; what needs the back-end
// or the output is checked here and answered through failed().
void GaplessAudioEngine::play(quint64 command)
{
    m_command = command;
    if (m_released || m_sourceKind == Source::None)
        return;
    if (!m_error.isEmpty()) {
        emit failed(m_error, m_sourceSerial);
        return;
    }
    if (outputDevice().isNull()) {
        fail(QStringLiteral("no audio output device"), false);
        return;
    }
    if (m_playing)
        return;
    ++m_generation;
    m_playing = true;
    if (m_sink && m_paused) {
        m_paused = false;
        m_sink->resume();
        refill(); // what was asked for while paused waits no longer
        emit started(m_sourceSerial);
        return;
    }
    if (m_ended) {
        dropSink();
        rewind();
    }
    if (m_streaming && !m_decoder && !m_complete && m_pcm.isEmpty())
        startDecoder(m_fixedFormat);
    // A loop's own stream is connected for while the sound decodes.
    if (m_loop == AudioPlayer::LoopMode::All && !m_server && !m_serverRefused && m_ownStream)
        connectToServer();
    if (!m_sink && canStart()) {
        const QString error = openSink();
        if (!error.isEmpty()) {
            fail(error, false);
            return;
        }
        if (m_sink)
            emit started(m_sourceSerial);
    }
    publish();
}

void GaplessAudioEngine::pause(quint64 command)
{
    m_command = command;
    if (m_released || !m_playing)
        return;
    m_playing = false;
    if (m_sink) {
        m_sink->suspend();
        m_paused = true;
    }
}

void GaplessAudioEngine::setVolume(double volume)
{
    m_volume = std::clamp(volume, 0.0, 1.0);
    // At once what the output has played since the last refill, at the new
    // gain: a fade's steps come out as a ramp, as soon as the buffer allows.
    refill();
}

std::optional<qint64> GaplessAudioEngine::duration() const
{
    if (!m_streaming && m_complete && m_format.isValid())
        return m_format.durationForBytes(qint32(std::min<qint64>(m_pcm.size(), INT32_MAX))) / 1000;
    if (m_durationMs > 0)
        return m_durationMs;
    return std::nullopt;
}

void GaplessAudioEngine::publish()
{
    m_progress->durationMs = duration().value_or(0);
    m_progress->streaming = m_streaming;
    m_progress->decoding = m_decoder != nullptr;
    m_progress->bufferedBytes = m_pcm.size();
    m_progress->framesRead = m_framesRead;
    m_progress->loopsCompleted = m_loopsCompleted;
    m_progress->handovers = m_handovers;
    QMutexLocker locked(&m_progress->formatLock);
    m_progress->format = m_format;
}

// A sticky failure is the source's own (it does not decode); the others (no
// output device, an output that would not open) may pass with the next play.
void GaplessAudioEngine::fail(const QString &error, bool sticky)
{
    if (sticky)
        m_error = error;
    m_playing = false;
    ++m_generation;
    dropSink();
    if (sticky)
        dropDecoder();
    publish();
    emit failed(error, m_sourceSerial);
}

void GaplessAudioEngine::release()
{
    m_released = true;
    m_playing = false;
    ++m_generation;
    dropSink();
    dropDecoder();
    m_server.reset();
    m_pcm = QByteArray();
    m_sourceKind = Source::None;
    publish();
}
