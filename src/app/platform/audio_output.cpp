/*
 * Adapts a QAudioSink to AudioOutput in one of two modes: pulled, where the sink reads from the
 * given source, or pushed, where the engine writes into the sink's own device whenever a timer
 * emits writable(). open() creates the sink, the error forwarding and the refill timer. stop()
 * tears them down and also runs after a failed open and in the destructor. The other methods
 * therefore check for a null sink or push device and answer 0 or do nothing.
 */
#include "platform/audio_output.h"

#include <QAudioSink>
#include <QIODevice>
#include <QTimer>

QtSinkOutput::QtSinkOutput(const QAudioDevice &device, qint64 refillUs, QObject *parent)
    : AudioOutput(parent), m_device(device), m_refillUs(refillUs)
{
}

QtSinkOutput::~QtSinkOutput() { stop(); }

QString QtSinkOutput::open(const QAudioFormat &format, qint64 bufferUs, QIODevice *source)
{
    m_sink = new QAudioSink(m_device, format, this);
    // The buffer is given as a duration and turned into bytes for this format; for example, 16-bit
    // stereo at 48 kHz with 100000 µs gives 19200 bytes.
    m_sink->setBufferSize(format.bytesForDuration(bufferUs));
    connect(m_sink, &QAudioSink::stateChanged, this, [this] {
        // Only errors that end output become failed(); no error and other states such as an
        // underrun are ignored.
        switch (m_sink ? m_sink->error() : QAudio::NoError) {
        case QAudio::OpenError:
        case QAudio::IOError:
        case QAudio::FatalError:
            emit failed();
            break;
        default:
            break;
        }
    });
    if (source)
        m_sink->start(source);
    else
        m_push = m_sink->start();
    // A pushed sink that gave no device cannot be written to, so it counts as not opened; stop()
    // then clears the half-made sink.
    if (m_sink->error() == QAudio::OpenError || m_sink->error() == QAudio::FatalError || (!source && !m_push)) {
        stop();
        return QStringLiteral("the audio output could not be opened");
    }
    if (!source) {
        m_refillTimer = new QTimer(this);
        // The interval is truncated to whole milliseconds; for example, 20500 µs gives 20 ms.
        m_refillTimer->setInterval(int(m_refillUs / 1000));
        connect(m_refillTimer, &QTimer::timeout, this, &AudioOutput::writable);
        m_refillTimer->start();
    }
    return {};
}

// A pulled output reports no room, so the engine never pushes into it.
qint64 QtSinkOutput::bytesFree() const { return m_sink && m_push ? m_sink->bytesFree() : 0; }

qint64 QtSinkOutput::write(const char *data, qint64 bytes)
{
    return m_push ? m_push->write(data, bytes) : 0;
}

qint64 QtSinkOutput::bufferSize() const { return m_sink ? m_sink->bufferSize() : 0; }

// The refill timer stops too, so no writable() is emitted while paused.
void QtSinkOutput::suspend()
{
    if (m_sink)
        m_sink->suspend();
    if (m_refillTimer)
        m_refillTimer->stop();
}

void QtSinkOutput::resume()
{
    if (m_sink)
        m_sink->resume();
    if (m_refillTimer)
        m_refillTimer->start();
}

void QtSinkOutput::stop()
{
    if (m_refillTimer)
        m_refillTimer->stop();
    if (!m_sink)
        return;
    // Disconnecting first keeps the stateChanged handler from emitting failed() while the sink is
    // being stopped.
    m_sink->disconnect(this);
    m_sink->stop();
    // Later: this may run inside one of the sink's own signals.
    m_sink->deleteLater();
    // Clearing both pointers makes later calls no-ops and makes a second stop() return early.
    m_sink = nullptr;
    m_push = nullptr;
}
