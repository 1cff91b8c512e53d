#pragma once

#include "platform/audio_output.h"

#include <QByteArray>
#include <QTimer>
#include <atomic>
#include <memory>
#include <mutex>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

// A connection of our own to the PulseAudio server, with its own thread
// (libpulse's threaded main loop). Connecting never blocks the caller: it
// settles later, ready or failed; a server that does not answer within
// timeoutMs counts as failed. Lives on the thread that made it.
class PulseConnection final : public QObject {
    Q_OBJECT
public:
    enum class State { Connecting, Ready, Failed, Lost };

    explicit PulseConnection(int timeoutMs);
    ~PulseConnection() override;

    State state() const { return m_state.load(); }
    QString error() const { return m_error; } // why it failed or was lost
    pa_threaded_mainloop *mainloop() const { return m_mainloop; }
    pa_context *context() const { return m_context; }

signals:
    // Connecting is over: ready or failed.
    void settled();

private:
    static void onState(pa_context *context, void *self);
    void noteState(State state, const QString &error);

    pa_threaded_mainloop *m_mainloop = nullptr;
    pa_context *m_context = nullptr;
    std::atomic<State> m_state{State::Connecting};
    QString m_error; // written on this object's thread only
    QTimer m_timeout;
};

// A playback stream of our own on a PulseAudio connection, pushed only. The
// server keeps a long buffer (bufferUs) and asks for more only once
// requestUs of it has played, so its thread wakes a few times a second.
// What the engine writes waits in a hand-over of handOverUs, which the
// connection's thread takes from as the server asks; no lock is held across
// a call to the server. Once some was taken, writable() follows on this
// object's thread.
class PulseOutput final : public AudioOutput {
    Q_OBJECT
public:
    PulseOutput(std::shared_ptr<PulseConnection> connection, const QString &name, qint64 requestUs,
                qint64 handOverUs, QObject *parent);
    ~PulseOutput() override;

    Kind kind() const override { return Kind::OwnStream; }
    QString open(const QAudioFormat &format, qint64 bufferUs, QIODevice *source) override;
    qint64 bytesFree() const override;
    qint64 write(const char *data, qint64 bytes) override;
    qint64 bufferSize() const override { return m_serverBytes + m_capacity; }
    void suspend() override;
    void resume() override;
    void stop() override;

    // The server took the stream: a failure after that is the server's going.
    bool wasReady() const { return m_wasReady.load(); }
    QString error() const { return m_error; }

private:
    static void onWrite(pa_stream *stream, size_t bytes, void *self);
    static void onState(pa_stream *stream, void *self);
    void moveToStream(size_t wanted); // with the main loop locked
    void cork(bool corked);

    std::shared_ptr<PulseConnection> m_connection;
    QString m_name;
    qint64 m_requestUs;
    qint64 m_handOverUs;
    pa_stream *m_stream = nullptr;
    int m_frame = 0;
    qint64 m_serverBytes = 0;
    qint64 m_capacity = 0;
    mutable std::mutex m_lock; // guards m_pending and m_owed
    QByteArray m_pending;
    bool m_owed = false; // the server asked for more than the hand-over held
    std::atomic<bool> m_wasReady{false};
    std::atomic<bool> m_broken{false};
    std::atomic<bool> m_notifying{false};
    bool m_corked = false; // with the main loop locked
    QString m_error;
};
