#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QObject>
#include <QString>

class QAudioSink;
class QIODevice;
class QTimer;

// Where the gapless engine's samples go, on the audio thread. Pushed: the
// engine writes whenever the output says it has room. Pulled: the output
// reads from a source itself, as it needs samples.
class AudioOutput : public QObject {
    Q_OBJECT
public:
    enum class Kind { None, QtSink, OwnStream };
    Q_ENUM(Kind)

    using QObject::QObject;
    ~AudioOutput() override = default;
    AudioOutput(const AudioOutput &) = delete;
    AudioOutput &operator=(const AudioOutput &) = delete;

    virtual Kind kind() const = 0;
    // Starts playing format, pulled from source or pushed when source is null;
    // an error text when it does not run.
    virtual QString open(const QAudioFormat &format, qint64 bufferUs, QIODevice *source) = 0;
    // What a push may write now, in bytes.
    virtual qint64 bytesFree() const = 0;
    // Takes as much of data as fits; returns what it took.
    virtual qint64 write(const char *data, qint64 bytes) = 0;
    // The most it holds that is not played yet, in bytes.
    virtual qint64 bufferSize() const = 0;
    virtual void suspend() = 0;
    virtual void resume() = 0;
    // Ends at once, dropping what it holds.
    virtual void stop() = 0;

signals:
    // A pushed output has room for more.
    void writable();
    // It broke while open (the sound server went away, the device failed).
    void failed();
};

// Qt's own audio output: a QAudioSink. Pushed, it asks for more every
// refillUs.
class QtSinkOutput final : public AudioOutput {
    Q_OBJECT
public:
    QtSinkOutput(const QAudioDevice &device, qint64 refillUs, QObject *parent);
    ~QtSinkOutput() override;

    Kind kind() const override { return Kind::QtSink; }
    QString open(const QAudioFormat &format, qint64 bufferUs, QIODevice *source) override;
    qint64 bytesFree() const override;
    qint64 write(const char *data, qint64 bytes) override;
    qint64 bufferSize() const override;
    void suspend() override;
    void resume() override;
    void stop() override;

private:
    QAudioDevice m_device;
    qint64 m_refillUs;
    QAudioSink *m_sink = nullptr;
    QIODevice *m_push = nullptr; // the sink's own
    QTimer *m_refillTimer = nullptr;
};
