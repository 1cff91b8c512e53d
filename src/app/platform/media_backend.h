#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QThread;

// The native media libraries behind the audio players. Anything that may wait
// on the sound server (loading the back-end, opening and closing outputs) runs
// on the audio thread, so a sound server that accepts and never answers
// leaves the GUI thread free.
class MediaBackend {
public:
    enum class State { Unloaded, Loading, Ready, Failed };

    MediaBackend() = default;
    virtual ~MediaBackend() = default;
    MediaBackend(const MediaBackend &) = delete;
    MediaBackend &operator=(const MediaBackend &) = delete;

    // Starts loading the back-end and returns at once; only the first call does work.
    virtual void initialize() = 0;
    // How far loading has come; Failed has its reason in lastError().
    virtual State state() const = 0;
    virtual QString lastError() const = 0;
    // Calls done on the GUI thread once loading has ended (now, if it has),
    // unless context is gone by then.
    virtual void whenLoaded(QObject *context, std::function<void()> done) = 0;
    // Where audio objects live; null when they stay on the caller's thread.
    virtual QThread *audioThread() = 0;
    // Runs job on target's thread after everything dispatched before it,
    // loading first. Returns at once.
    virtual void dispatch(QObject *target, std::function<void()> job) = 0;
};

// Before a player's operation: starts loading the back-end and throws
// AudioPlayerError when the player is released or the back-end has failed.
void ensurePlayable(MediaBackend &backend, bool released);

// Qt Multimedia on an audio thread of its own: the back-end counts as present
// when Qt finds a media plug-in to decode with. A dispatched job that waits
// longer than kStallReportMs is logged once ("borrit.media"), until the
// thread catches up again.
class QtMediaBackend final : public MediaBackend {
public:
    QtMediaBackend();
    ~QtMediaBackend() override;

    void initialize() override;
    State state() const override { return m_shared->state.load(); }
    QString lastError() const override;
    void whenLoaded(QObject *context, std::function<void()> done) override;
    QThread *audioThread() override;
    void dispatch(QObject *target, std::function<void()> job) override;

    static constexpr int kStallReportMs = 2000;

private:
    // What the loading job touches: it may outlive this object on a thread left behind.
    struct Shared {
        std::atomic<State> state{State::Unloaded};
        QString error; // written before state turns Failed, read after
        QMutex lock;   // guards gui and owner
        QObject *gui = nullptr;
        QtMediaBackend *owner = nullptr;
    };
    static void load(const std::shared_ptr<Shared> &shared);
    void loaded();
    void checkStall();

    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
    std::unique_ptr<QThread> m_thread;
    QObject *m_worker = nullptr; // lives on the audio thread
    QObject m_gui;               // receives the audio thread's answers
    QTimer m_stallCheck;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_waiting;
    // Jobs handed over and jobs over (run or dropped); see dispatch().
    quint64 m_dispatched = 0;
    std::shared_ptr<std::atomic<quint64>> m_finished = std::make_shared<std::atomic<quint64>>(0);
    quint64 m_stallMark = 0;
    bool m_stallReported = false;
};
