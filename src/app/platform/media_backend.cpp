#include "platform/media_backend.h"

#include "platform/audio_player.h"

#include <QDeadlineTimer>
#include <QList>
#include <QLoggingCategory>
#include <QMediaFormat>
#include <QThread>

Q_LOGGING_CATEGORY(lcMedia, "borrit.media")

namespace {
// Counts a job as over when its functor goes, run or dropped with its target.
class JobTicket {
public:
    explicit JobTicket(std::shared_ptr<std::atomic<quint64>> finished) : m_finished(std::move(finished)) {}
    ~JobTicket() { m_finished->fetch_add(1); }
    JobTicket(const JobTicket &) = delete;
    JobTicket &operator=(const JobTicket &) = delete;

private:
    std::shared_ptr<std::atomic<quint64>> m_finished;
};

// A thread still waiting on the sound server at exit cannot be joined; it is
// kept here, reachable, with what it may still touch.
struct Parked {
    QThread *thread;
    QObject *worker;
};
std::vector<Parked> *g_parked = nullptr;
} // namespace

QtMediaBackend::QtMediaBackend()
{
    m_shared->gui = &m_gui;
    m_shared->owner = this;
    m_stallCheck.setSingleShot(true);
    m_stallCheck.setInterval(kStallReportMs);
    QObject::connect(&m_stallCheck, &QTimer::timeout, &m_gui, [this] { checkStall(); });
}

QtMediaBackend::~QtMediaBackend()
{
    m_stallCheck.stop();
    {
        QMutexLocker locked(&m_shared->lock);
        m_shared->gui = nullptr;
    }
    if (!m_thread)
        return;
    // After every job already handed over, and the deletions they caused.
    QThread *thread = m_thread.get();
    QMetaObject::invokeMethod(m_worker, [thread] { thread->quit(); }, Qt::QueuedConnection);
    if (m_thread->wait(QDeadlineTimer(1000))) {
        delete m_worker;
        return;
    }
    qCWarning(lcMedia).noquote() << "The audio thread still waits on the sound server; leaving it behind";
    if (!g_parked)
        g_parked = new std::vector<Parked>;
    g_parked->push_back({m_thread.release(), m_worker});
    m_worker = nullptr;
}

QThread *QtMediaBackend::audioThread()
{
    if (!m_thread) {
        m_thread = std::make_unique<QThread>();
        m_thread->setObjectName(QStringLiteral("audio"));
        m_worker = new QObject;
        m_worker->moveToThread(m_thread.get());
        m_thread->start();
    }
    return m_thread.get();
}

void QtMediaBackend::initialize()
{
    if (m_shared->state.load() != State::Unloaded)
        return;
    m_shared->state = State::Loading;
    // GStreamer is the back-end this app is built and tested against; set here,
    // before any other thread can read the environment.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    audioThread();
    dispatch(m_worker, [shared = m_shared] { load(shared); });
}

// On the audio thread: the first use of Qt Multimedia loads its back-end,
// whose device monitor connects to the sound server and waits for an answer.
void QtMediaBackend::load(const std::shared_ptr<Shared> &shared)
{
    const bool ok = !QMediaFormat().supportedFileFormats(QMediaFormat::Decode).isEmpty();
    if (!ok)
        shared->error = QStringLiteral("no Qt Multimedia back-end could be loaded (QT_MEDIA_BACKEND=%1)")
                            .arg(QString::fromLocal8Bit(qgetenv("QT_MEDIA_BACKEND")));
    shared->state = ok ? State::Ready : State::Failed;
    QMutexLocker locked(&shared->lock);
    // Delivered only while gui, and so its owner, lives.
    if (QObject *gui = shared->gui)
        QMetaObject::invokeMethod(gui, [owner = shared->owner] { owner->loaded(); }, Qt::QueuedConnection);
}

void QtMediaBackend::loaded()
{
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (auto &[context, done] : waiting)
        if (context)
            done();
}

QString QtMediaBackend::lastError() const
{
    return m_shared->state.load() == State::Failed ? m_shared->error : QString();
}

void QtMediaBackend::whenLoaded(QObject *context, std::function<void()> done)
{
    const State now = m_shared->state.load();
    if (now == State::Ready || now == State::Failed) {
        done();
        return;
    }
    m_waiting.emplace_back(context, std::move(done));
}

void QtMediaBackend::dispatch(QObject *target, std::function<void()> job)
{
    auto ticket = std::make_shared<JobTicket>(m_finished);
    ++m_dispatched;
    QMetaObject::invokeMethod(
        target, [job = std::move(job), ticket] { job(); }, Qt::QueuedConnection);
    if (!m_stallCheck.isActive()) {
        m_stallMark = m_dispatched;
        m_stallCheck.start();
    }
}

// Runs only while jobs are pending, so an idle program has no wake-up here.
void QtMediaBackend::checkStall()
{
    const quint64 finished = m_finished->load();
    if (finished >= m_dispatched) {
        m_stallReported = false;
        return;
    }
    if (finished < m_stallMark && !m_stallReported) {
        m_stallReported = true;
        qCWarning(lcMedia).noquote() << "The sound server does not answer; sound stays off until it does";
    }
    m_stallMark = m_dispatched;
    m_stallCheck.start();
}

void ensurePlayable(MediaBackend &backend, bool released)
{
    if (released)
        throw AudioPlayerError(QStringLiteral("the player has been released"));
    backend.initialize();
    if (backend.state() == MediaBackend::State::Failed)
        throw AudioPlayerError(backend.lastError());
}
