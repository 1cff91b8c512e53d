#include "platform/gapless_audio_player.h"

#include "platform/assets.h"
#include "platform/media_backend.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioDevice>
#include <QAudioSink>
#include <QFileInfo>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstring>

// What the sink reads from: the player's samples, wrapped at the loop seam. The
// sink pulls on the thread that owns it, the GUI thread, so nothing is locked.
class GaplessAudioPlayer::Feed final : public QIODevice {
public:
    explicit Feed(GaplessAudioPlayer *player) : QIODevice(player), m_player(player) {}
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 max) override
    {
        // An output that pulled from a thread of its own would race the GUI
        // thread over the samples: it gets silence, never a torn buffer.
        Q_ASSERT_X(QThread::currentThread() == thread(), "GaplessAudioPlayer",
                   "the audio output pulls on a thread other than the player's");
        if (QThread::currentThread() != thread()) {
            std::memset(data, 0, size_t(max));
            return max;
        }
        return m_player->fill(data, max);
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    GaplessAudioPlayer *m_player;
};

namespace {
QAudioDevice outputDevice() { return QMediaDevices::defaultAudioOutput(); }
} // namespace

GaplessAudioPlayer::GaplessAudioPlayer(MediaBackend &backend, Assets &assets, QObject *parent)
    : QObject(parent), m_backend(backend), m_assets(assets)
{
}

GaplessAudioPlayer::~GaplessAudioPlayer()
{
    m_onError = nullptr;
    m_onStarted = nullptr;
    dropSink();
    dropDecoder();
}

void GaplessAudioPlayer::ensureUsable() const
{
    if (m_released)
        throw AudioPlayerError(QStringLiteral("the player has been released"));
    if (!m_backend.initialize())
        throw AudioPlayerError(m_backend.lastError());
}

void GaplessAudioPlayer::setFilePath(const QString &path)
{
    ensureUsable();
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        throw AudioPlayerError(QStringLiteral("cannot read %1").arg(path));
    load(Source::File, file.absoluteFilePath());
}

void GaplessAudioPlayer::setAsset(const QString &assetPath)
{
    ensureUsable();
    if (!m_assets.open(assetPath))
        throw AudioPlayerError(QStringLiteral("no asset %1").arg(assetPath));
    load(Source::Asset, assetPath);
}

void GaplessAudioPlayer::load(Source kind, const QString &source)
{
    ++m_generation;
    dropSink();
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
    m_error.clear();
    startDecoder(false);
}

// First in the file's own format, so a loop is never resampled at its seam. A
// decoder that hands out planar samples cannot run that way on this back-end;
// it is restarted with a fixed interleaved format.
void GaplessAudioPlayer::startDecoder(bool fixedFormat)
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
    connect(m_decoder, &QAudioDecoder::bufferReady, this, &GaplessAudioPlayer::pullBuffers);
    connect(m_decoder, &QAudioDecoder::finished, this, &GaplessAudioPlayer::onDecoderFinished);
    connect(m_decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), this,
            &GaplessAudioPlayer::onDecoderError);
    m_decoder->start();
}

void GaplessAudioPlayer::dropDecoder()
{
    if (!m_decoder)
        return;
    m_decoder->disconnect(this);
    m_decoder->stop();
    // Later: this may run inside one of the decoder's own signals.
    m_decoder->deleteLater();
    m_decoder = nullptr;
}

void GaplessAudioPlayer::pullBuffers()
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
}

void GaplessAudioPlayer::onDecoderFinished()
{
    if (m_streaming && m_loop == LoopMode::All) {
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
}

void GaplessAudioPlayer::onDecoderError()
{
    const QString error = m_decoder ? m_decoder->errorString() : QString();
    if (!m_fixedFormat && !m_format.isValid()) {
        startDecoder(true);
        return;
    }
    fail(QStringLiteral("cannot decode %1: %2").arg(m_source, error));
}

bool GaplessAudioPlayer::canStart() const
{
    if (!m_format.isValid() || m_pcm.isEmpty())
        return false;
    // A whole sound starts once it is complete, so the seam is known before it is reached.
    return m_streaming ? (m_complete || ahead() >= m_format.bytesForDuration(kStreamStartUs)) : m_complete;
}

void GaplessAudioPlayer::startSinkLater()
{
    const int generation = m_generation;
    QTimer::singleShot(0, this, [this, generation] {
        if (generation != m_generation || !m_playing || m_sink)
            return;
        const QString error = openSink();
        if (!error.isEmpty())
            fail(error);
        else if (m_onStarted)
            m_onStarted();
    });
}

QString GaplessAudioPlayer::openSink()
{
    const QAudioDevice device = outputDevice();
    if (device.isNull())
        return QStringLiteral("no audio output device");
    if (!device.isFormatSupported(m_format))
        return QStringLiteral("the audio output cannot play %1 Hz, %2 channels")
            .arg(m_format.sampleRate())
            .arg(m_format.channelCount());
    m_sink = new QAudioSink(device, m_format, this);
    // A short buffer keeps volume steps and pauses close to what is heard.
    m_sink->setBufferSize(m_format.bytesForDuration(kSinkBufferUs));
    m_sink->setVolume(m_volume);
    connect(m_sink, &QAudioSink::stateChanged, this, &GaplessAudioPlayer::onSinkStateChanged);
    m_feed = new Feed(this);
    m_feed->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    m_sink->start(m_feed);
    if (m_sink->error() == QAudio::OpenError || m_sink->error() == QAudio::FatalError) {
        dropSink();
        return QStringLiteral("the audio output could not be opened");
    }
    return {};
}

void GaplessAudioPlayer::dropSink()
{
    if (m_sink) {
        m_sink->disconnect(this);
        m_sink->stop();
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

void GaplessAudioPlayer::onSinkStateChanged(QAudio::State)
{
    if (!m_sink)
        return;
    switch (m_sink->error()) {
    case QAudio::OpenError:
    case QAudio::IOError:
    case QAudio::FatalError:
        fail(QStringLiteral("the audio output failed"));
        break;
    default:
        break;
    }
}

qint64 GaplessAudioPlayer::fill(char *out, qint64 max)
{
    const int frame = m_format.bytesPerFrame();
    if (frame <= 0 || m_ended)
        return 0;
    max -= max % frame;
    qint64 done = 0;
    while (done < max) {
        const qint64 n = std::min(ahead(), max - done);
        if (n > 0) {
            std::memcpy(out + done, m_pcm.constData() + m_readPos, size_t(n));
            m_readPos += n;
            done += n;
            continue;
        }
        if (!m_streaming && m_complete && m_loop == LoopMode::All) {
            m_readPos = 0; // the seam: the next sample is the first one
            ++m_loopsCompleted;
            continue;
        }
        if (m_complete) {
            // Played to the end: let the output drain what it holds, then stop.
            m_ended = true;
            const int generation = m_generation;
            QTimer::singleShot(int(kSinkBufferUs / 1000) + 100, this, [this, generation] {
                if (generation != m_generation)
                    return;
                dropSink();
                m_playing = false;
            });
            break;
        }
        // A stream whose decoder fell behind: silence keeps the output running.
        std::memset(out + done, 0, size_t(max - done));
        done = max;
    }
    m_framesRead += done / frame;
    if (m_streaming) {
        if (m_readPos >= 256 * 1024) { // played samples go, a little at a time
            m_pcm.remove(0, m_readPos);
            m_readPos = 0;
        }
        if (m_decoder && ahead() < m_format.bytesForDuration(kStreamAheadUs / 2))
            QTimer::singleShot(0, this, &GaplessAudioPlayer::pullBuffers);
    }
    return done;
}

void GaplessAudioPlayer::rewind()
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

void GaplessAudioPlayer::stop()
{
    if (m_released)
        throw AudioPlayerError(QStringLiteral("the player has been released"));
    ++m_generation;
    m_playing = false;
    dropSink();
    if (m_error.isEmpty())
        rewind();
}

void GaplessAudioPlayer::play()
{
    ensureUsable();
    if (m_sourceKind == Source::None)
        throw AudioPlayerError(QStringLiteral("no source to play"));
    if (!m_error.isEmpty())
        throw AudioPlayerError(m_error);
    if (outputDevice().isNull())
        throw AudioPlayerError(QStringLiteral("no audio output device"));
    if (m_playing)
        return;
    ++m_generation;
    m_playing = true;
    if (m_sink && m_paused) {
        m_paused = false;
        m_sink->resume();
        if (m_onStarted)
            m_onStarted();
        return;
    }
    if (m_ended) {
        dropSink();
        rewind();
    }
    if (m_streaming && !m_decoder && !m_complete && m_pcm.isEmpty())
        startDecoder(m_fixedFormat);
    if (!m_sink && canStart()) {
        const QString error = openSink();
        if (!error.isEmpty()) {
            m_playing = false;
            throw AudioPlayerError(error);
        }
        if (m_onStarted)
            m_onStarted();
    }
}

void GaplessAudioPlayer::pause()
{
    if (m_released)
        throw AudioPlayerError(QStringLiteral("the player has been released"));
    if (!m_playing)
        return;
    m_playing = false;
    if (m_sink) {
        m_sink->suspend();
        m_paused = true;
    }
}

void GaplessAudioPlayer::setVolume(double volume)
{
    if (m_released)
        throw AudioPlayerError(QStringLiteral("the player has been released"));
    m_volume = std::clamp(volume, 0.0, 1.0);
    if (m_sink)
        m_sink->setVolume(m_volume);
}

std::optional<qint64> GaplessAudioPlayer::duration() const
{
    if (!m_streaming && m_complete && m_format.isValid())
        return m_format.durationForBytes(qint32(std::min<qint64>(m_pcm.size(), INT32_MAX))) / 1000;
    if (m_durationMs > 0)
        return m_durationMs;
    return std::nullopt;
}

void GaplessAudioPlayer::fail(const QString &error)
{
    m_error = error;
    m_playing = false;
    ++m_generation;
    dropSink();
    dropDecoder();
    if (m_onError)
        m_onError(error);
}

void GaplessAudioPlayer::release()
{
    m_released = true;
    m_playing = false;
    ++m_generation;
    dropSink();
    dropDecoder();
    m_pcm = QByteArray();
    m_sourceKind = Source::None;
}
