/*
 * Plays decoded audio through a PulseAudio server. PulseConnection runs a context on a threaded
 * main loop, never starting a server itself, and gives up after a timeout. Its state reports come
 * from the loop's thread and are queued to the object's thread, where noteState() settles the
 * state once. PulseOutput opens a playback stream on a Ready connection. write() appends whole
 * frames to a hand-over buffer guarded by m_lock, and the server's write callback drains that
 * buffer into the stream. When the buffer runs dry, m_owed tells the next write() to push its data
 * directly.
 */
#include "platform/pulse_output.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <pulse/pulseaudio.h>

namespace {
// Without a context there is no errno to read, so the text for PA_ERR_UNKNOWN is used.
QString pulseError(pa_context *context)
{
    return QString::fromUtf8(pa_strerror(context ? pa_context_errno(context) : PA_ERR_UNKNOWN));
}
} // namespace

PulseConnection::PulseConnection(int timeoutMs)
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(timeoutMs);
    // Acts only while still Connecting. The state callback is cleared before disconnecting so that
    // the disconnect's own FAILED or TERMINATED does not queue a second report.
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        if (m_state.load() != State::Connecting)
            return;
        // Nothing more is wanted from a server this slow.
        pa_threaded_mainloop_lock(m_mainloop);
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_threaded_mainloop_unlock(m_mainloop);
        noteState(State::Failed, QStringLiteral("no answer within %1 ms").arg(m_timeout.interval()));
    });
    m_mainloop = pa_threaded_mainloop_new();
    if (m_mainloop) {
        pa_proplist *props = pa_proplist_new();
        pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "BorritTimer");
        pa_proplist_sets(props, PA_PROP_APPLICATION_ID, BORRIT_APP_ID);
        pa_proplist_sets(props, PA_PROP_APPLICATION_ICON_NAME, BORRIT_APP_ID);
        m_context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_mainloop), "BorritTimer", props);
        pa_proplist_free(props);
    }
    // Reached when either the main loop or the context could not be made. The failure is queued
    // rather than reported now, so settled() arrives after the constructor returns, when a caller
    // has had the chance to connect to it.
    if (!m_context) {
        QMetaObject::invokeMethod(
            this, [this] { noteState(State::Failed, QStringLiteral("no PulseAudio client")); }, Qt::QueuedConnection);
        return;
    }
    pa_context_set_state_callback(m_context, &PulseConnection::onState, this);
    // Never a server started on demand: that would be waited for.
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0
        || pa_threaded_mainloop_start(m_mainloop) < 0) {
        // Read after a failed connect or start. In both cases the context exists, so this is the
        // context's own errno.
        const QString error = pulseError(m_context);
        QMetaObject::invokeMethod(this, [this, error] { noteState(State::Failed, error); }, Qt::QueuedConnection);
        return;
    }
    // Started only once the loop runs, so the timeout measures the server's answer and not the
    // setup.
    m_timeout.start();
}

PulseConnection::~PulseConnection()
{
    // Without a main loop nothing was started and there is nothing to release.
    if (!m_mainloop)
        return;
    // Under the lock no callback runs, and none comes after.
    pa_threaded_mainloop_lock(m_mainloop);
    if (m_context) {
        pa_context_set_state_callback(m_context, nullptr, nullptr);
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
    pa_threaded_mainloop_unlock(m_mainloop);
    // The loop is stopped only after it is unlocked; stopping it while holding the lock would wait
    // on a thread that cannot proceed.
    pa_threaded_mainloop_stop(m_mainloop);
    pa_threaded_mainloop_free(m_mainloop);
}

// On the connection's thread (or within pa_context_connect): handed over to
// this object's thread, where the state is kept.
void PulseConnection::onState(pa_context *context, void *self)
{
    // The intermediate states (connecting, authorizing, setting the name) reach the default branch
    // and are ignored. Only READY, FAILED and TERMINATED are handed on.
    auto *connection = static_cast<PulseConnection *>(self);
    State state = State::Ready;
    QString error;
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        state = State::Failed;
        error = pulseError(context);
        break;
    default:
        return;
    }
    QMetaObject::invokeMethod(
        connection, [connection, state, error] { connection->noteState(state, error); }, Qt::QueuedConnection);
}

void PulseConnection::noteState(State state, const QString &error)
{
    // The first report while Connecting settles the state, stops the timer and emits settled()
    // exactly once. Later, a failure after Ready becomes Lost, with no signal. Anything else is
    // dropped: if the timeout set Failed, a READY that was already queued arrives to a state that
    // is no longer Connecting.
    const State now = m_state.load();
    if (now == State::Connecting) {
        m_timeout.stop();
        m_state = state;
        m_error = error;
        emit settled();
    } else if (now == State::Ready && state == State::Failed) {
        m_state = State::Lost;
        m_error = error;
    }
}

PulseOutput::PulseOutput(std::shared_ptr<PulseConnection> connection, const QString &name, qint64 requestUs,
                         qint64 handOverUs, QObject *parent)
    : AudioOutput(parent), m_connection(std::move(connection)), m_name(name), m_requestUs(requestUs),
      m_handOverUs(handOverUs)
{
}

PulseOutput::~PulseOutput() { stop(); }

QString PulseOutput::open(const QAudioFormat &format, qint64 bufferUs, QIODevice *source)
{
    // Returns an empty string on success and the reason otherwise. A source device is refused
    // because this output is only pushed to.
    if (source)
        return QStringLiteral("the sound server's stream is only written to");
    if (m_connection->state() != PulseConnection::State::Ready)
        return QStringLiteral("not connected to the sound server");
    // The samples go as they are decoded: nothing is converted on our side.
    pa_sample_spec samples{};
    switch (format.sampleFormat()) {
    case QAudioFormat::UInt8:
        samples.format = PA_SAMPLE_U8;
        break;
    case QAudioFormat::Int16:
        samples.format = PA_SAMPLE_S16NE;
        break;
    case QAudioFormat::Int32:
        samples.format = PA_SAMPLE_S32NE;
        break;
    case QAudioFormat::Float:
        samples.format = PA_SAMPLE_FLOAT32NE;
        break;
    default:
        return QStringLiteral("no sound server format for these samples");
    }
    samples.rate = uint32_t(format.sampleRate());
    samples.channels = uint8_t(format.channelCount());
    pa_channel_map map;
    if (!pa_sample_spec_valid(&samples) || format.channelCount() > int(PA_CHANNELS_MAX)
        || !pa_channel_map_init_extend(&map, samples.channels, PA_CHANNEL_MAP_WAVEEX))
        return QStringLiteral("the sound server cannot play %1 Hz, %2 channels")
            .arg(format.sampleRate())
            .arg(format.channelCount());
    // For example, 48000 Hz stereo Int16 gives a frame of 4 bytes, and a bufferUs of 2000000 gives
    // 384000 bytes as the server's target length.
    m_frame = format.bytesPerFrame();
    m_serverBytes = format.bytesForDuration(bufferUs);
    // The hand-over holds at most m_capacity bytes; bytesFree() and write() are both bounded by
    // it.
    m_capacity = format.bytesForDuration(m_handOverUs);
    const auto request = uint32_t(format.bytesForDuration(m_requestUs));
    // A long queue on the server's side, asked to be topped up in big steps;
    // it plays as soon as the first step is in.
    pa_buffer_attr attr;
    // The value -1 lets the server choose maxlength; fragsize matters only for recording.
    attr.maxlength = uint32_t(-1);
    attr.tlength = uint32_t(m_serverBytes);
    attr.prebuf = request;
    attr.minreq = request;
    attr.fragsize = uint32_t(-1);

    pa_proplist *props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "music");
    pa_proplist_sets(props, PA_PROP_MEDIA_NAME, m_name.toUtf8().constData());
    pa_threaded_mainloop *mainloop = m_connection->mainloop();
    pa_context *context = m_connection->context();
    QString error;
    // Created and connected under the loop lock, because the stream's callbacks may run on the
    // loop thread as soon as it connects.
    pa_threaded_mainloop_lock(mainloop);
    m_stream = pa_stream_new_with_proplist(context, m_name.toUtf8().constData(), &samples, &map, props);
    if (m_stream) {
        pa_stream_set_state_callback(m_stream, &PulseOutput::onState, this);
        pa_stream_set_write_callback(m_stream, &PulseOutput::onWrite, this);
        // No ADJUST_LATENCY: the server keeps the whole queue asked for.
        if (pa_stream_connect_playback(m_stream, nullptr, &attr, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0)
            error = pulseError(context);
    } else {
        error = pulseError(context);
    }
    pa_threaded_mainloop_unlock(mainloop);
    pa_proplist_free(props);
    if (!error.isEmpty()) {
        // stop() releases a half-made stream. It takes the loop lock itself, which is why it is
        // called only after the unlock.
        stop();
        return QStringLiteral("the sound server refused the stream: %1").arg(error);
    }
    return {};
}

qint64 PulseOutput::bytesFree() const
{
    // Gives 0 while no stream is open or after it broke, so callers hand in nothing.
    if (!m_stream || m_broken)
        return 0;
    std::lock_guard locked(m_lock);
    return m_capacity - m_pending.size();
}

qint64 PulseOutput::write(const char *data, qint64 bytes)
{
    if (!m_stream || m_broken || m_frame <= 0)
        return 0;
    bool owed = false;
    {
        std::lock_guard locked(m_lock);
        // Only what fits and only whole frames are taken. For example, with capacity 4096, 4000
        // pending and a frame of 4, a write of 100 bytes keeps min(100, 96) = 96 bytes, already a
        // whole number of frames.
        bytes = std::min(bytes, m_capacity - m_pending.size());
        bytes -= bytes % m_frame;
        if (bytes > 0)
            m_pending.append(data, bytes);
        owed = m_owed;
    }
    // Only when the server asked for more than the hand-over held (at the
    // start, or after a late refill): the rest goes now, from this thread.
    if (owed) {
        pa_threaded_mainloop *mainloop = m_connection->mainloop();
        pa_threaded_mainloop_lock(mainloop);
        if (m_stream && pa_stream_get_state(m_stream) == PA_STREAM_READY) {
            // The value size_t(-1) signals an error. In that case, or when nothing is writable,
            // m_owed is cleared because the server will ask again through its write callback.
            const size_t wanted = pa_stream_writable_size(m_stream);
            if (wanted != size_t(-1) && wanted > 0) {
                moveToStream(wanted);
            } else {
                std::lock_guard locked(m_lock);
                m_owed = false;
            }
        }
        pa_threaded_mainloop_unlock(mainloop);
    }
    return std::max<qint64>(bytes, 0);
}

// What the server asks for, from the hand-over, in as few writes as its
// buffers allow. Whether the hand-over ran dry is decided under the same lock
// as a write to it, so a write just then is either taken or pushed by write().
void PulseOutput::moveToStream(size_t wanted)
{
    bool moved = false;
    while (wanted > 0 && m_stream) {
        {
            std::lock_guard locked(m_lock);
            if (m_pending.isEmpty()) {
                m_owed = true;
                break;
            }
        }
        void *buffer = nullptr;
        // pa_stream_begin_write may lower n to what its buffer can hold.
        size_t n = wanted;
        if (pa_stream_begin_write(m_stream, &buffer, &n) < 0 || !buffer)
            break;
        {
            std::lock_guard locked(m_lock);
            // Trimmed to whole frames that are actually pending, so a frame is never split across
            // writes.
            n = std::min(n, size_t(m_pending.size()));
            n -= n % size_t(m_frame);
            if (n > 0) {
                std::memcpy(buffer, m_pending.constData(), n);
                m_pending.remove(0, qsizetype(n));
            }
            m_owed = false;
        }
        // Nothing to give after trimming, so the buffer reserved from the server is handed back.
        if (n == 0) {
            pa_stream_cancel_write(m_stream);
            break;
        }
        if (pa_stream_write(m_stream, buffer, n, nullptr, 0, PA_SEEK_RELATIVE) < 0)
            break;
        // The min keeps wanted from wrapping below zero if the server granted more than was asked.
        wanted -= std::min(wanted, n);
        moved = true;
    }
    // m_notifying lets at most one queued writable() be outstanding. It is reset before the emit,
    // so data freed by writes made during the emit can queue another.
    if (moved && !m_notifying.exchange(true))
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_notifying = false;
                emit writable();
            },
            Qt::QueuedConnection);
}

void PulseOutput::onWrite(pa_stream *, size_t bytes, void *self)
{
    // Runs on the loop thread with the loop lock held, the same lock write() takes before calling
    // moveToStream().
    static_cast<PulseOutput *>(self)->moveToStream(bytes);
}

void PulseOutput::onState(pa_stream *stream, void *self)
{
    auto *output = static_cast<PulseOutput *>(self);
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        output->m_wasReady = true;
        // Applies a pause asked for before the stream became ready; cork() could not send it then.
        if (output->m_corked) // paused before the server took it
            if (pa_operation *op = pa_stream_cork(stream, 1, nullptr, nullptr))
                pa_operation_unref(op);
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        // The exchange makes a failure reported once. m_error is set on the object's thread, where
        // failed() is emitted.
        if (!output->m_broken.exchange(true)) {
            const QString error = pulseError(pa_stream_get_context(stream));
            QMetaObject::invokeMethod(
                output,
                [output, error] {
                    output->m_error = error;
                    emit output->failed();
                },
                Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
}

void PulseOutput::cork(bool corked)
{
    if (!m_stream)
        return;
    pa_threaded_mainloop *mainloop = m_connection->mainloop();
    pa_threaded_mainloop_lock(mainloop);
    // Set under the loop lock so that onState() reads it consistently. If the stream is not yet
    // READY, onState() sends the cork when it becomes ready.
    m_corked = corked;
    if (pa_stream_get_state(m_stream) == PA_STREAM_READY)
        if (pa_operation *op = pa_stream_cork(m_stream, corked ? 1 : 0, nullptr, nullptr))
            pa_operation_unref(op);
    pa_threaded_mainloop_unlock(mainloop);
}

void PulseOutput::suspend() { cork(true); }

void PulseOutput::resume() { cork(false); }

void PulseOutput::stop()
{
    if (!m_stream)
        return;
    pa_threaded_mainloop *mainloop = m_connection->mainloop();
    pa_threaded_mainloop_lock(mainloop);
    // Callbacks are detached under the lock before the stream is released, so no callback can
    // reach this object afterwards.
    pa_stream_set_state_callback(m_stream, nullptr, nullptr);
    pa_stream_set_write_callback(m_stream, nullptr, nullptr);
    pa_stream_disconnect(m_stream);
    pa_stream_unref(m_stream);
    m_stream = nullptr;
    pa_threaded_mainloop_unlock(mainloop);
    std::lock_guard locked(m_lock);
    // Clearing the hand-over and m_owed lets a later open() start without stale samples or a
    // pending direct push.
    m_pending.clear();
    m_owed = false;
}
