// What saving costs the GUI thread with ten years of history (3,650 days) in
// the real preference file: the longest single event of a completed focus
// period and of a 50-step volume drag, and how many times the file is
// replaced per completion. Target: the longest event without painting under
// 1 ms of the GUI thread's time, one write per completion.
//   build/bin/bench_storage [completions]
//
// The real root and timer screen run on fake facilities except the
// preference store, which is the real one on a file in a temporary folder.
// Every event the application dispatches is timed, by the wall clock (waits
// for the disk included) and by the thread's own clock (a busy machine's
// preemption left out); painting the window is reported apart, since it is
// not storage's. File replacements are counted with inotify (every save
// renames a finished temporary file over preferences.json). Built on older
// code too, the same source gives the figures before a change.
#include "borrit_timer_app.h"
#include "providers/timer_provider.h"
#include "support/fake_platform.h"
#include "bench_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <ctime>
#include <sys/inotify.h>
#include <unistd.h>

namespace {
constexpr int kDays = 3650;
constexpr int kDragSteps = 50;
constexpr double kTargetMs = 1.0;

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Times every event the GUI thread dispatches from its loop (nested sends
// count toward the event that made them).
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;
    double longestMs = 0;
    double longestLogicMs = 0;    // painting the window left out
    double longestLogicCpuMs = 0; // the same on the thread's own clock: no time preempted
    QString longestWhat; // the event behind longestLogicCpuMs
    void restart()
    {
        longestMs = longestLogicMs = longestLogicCpuMs = 0;
        longestWhat.clear();
    }
    bool notify(QObject *receiver, QEvent *event) override
    {
        if (m_depth++ > 0) {
            const bool r = QApplication::notify(receiver, event);
            --m_depth;
            return r;
        }
        const char *receiverClass = receiver->metaObject()->className();
        QElapsedTimer t;
        t.start();
        const double cpuStart = threadCpuMs();
        const bool r = QApplication::notify(receiver, event);
        const double ms = t.nsecsElapsed() / 1e6;
        longestMs = std::max(longestMs, ms);
        if (event->type() != QEvent::UpdateRequest) {
            longestLogicMs = std::max(longestLogicMs, ms);
            const double cpu = threadCpuMs() - cpuStart;
            if (cpu > longestLogicCpuMs) {
                longestLogicCpuMs = cpu;
                // the receiver may be gone by now: name it before
                longestWhat = QStringLiteral("event %1 to %2").arg(int(event->type())).arg(QString::fromLatin1(receiverClass));
            }
        }
        --m_depth;
        return r;
    }

private:
    int m_depth = 0;
};

// Counts files renamed onto preferences.json in one folder.
class ReplaceCounter {
public:
    explicit ReplaceCounter(const QString &folder)
        : m_fd(inotify_init1(IN_NONBLOCK)),
          m_watch(inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_MOVED_TO | IN_CLOSE_WRITE))
    {
    }
    ~ReplaceCounter() { close(m_fd); }
    bool ok() const { return m_fd >= 0 && m_watch >= 0; }
    // Replacements since the last call.
    int take()
    {
        int n = 0;
        alignas(inotify_event) char buffer[16384];
        ssize_t len;
        while ((len = read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char *p = buffer; p < buffer + len;) {
                const auto *e = reinterpret_cast<const inotify_event *>(p);
                const bool named = e->len > 0 && qstrcmp(e->name, "preferences.json") == 0;
                // A rename onto the name, or a direct write of the file itself.
                if (named && (e->mask & (IN_MOVED_TO | IN_CLOSE_WRITE)))
                    ++n;
                p += sizeof(inotify_event) + e->len;
            }
        }
        return n;
    }

private:
    int m_fd;
    int m_watch;
};

void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

struct Figures {
    QList<double> stalls;
    QList<double> logicStalls;
    QList<double> logicCpu;
    QList<int> writes;
    QString worstWhat;
    void add(const TimedApplication &app, int written)
    {
        if (logicCpu.isEmpty() || app.longestLogicCpuMs > *std::max_element(logicCpu.begin(), logicCpu.end()))
            worstWhat = app.longestWhat;
        stalls.append(app.longestMs);
        logicStalls.append(app.longestLogicMs);
        logicCpu.append(app.longestLogicCpuMs);
        writes.append(written);
    }
};
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(QStringLiteral("borrit.*.debug=false"));
    TimedApplication app(argc, argv);
    const int completions = argc > 1 ? std::max(1, atoi(argv[1])) : 20;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.json"));
    FakePlatform fake;
    {
        JsonPreferenceStore seed(path);
        // up to yesterday: the bench records today
        seed.setString(QStringLiteral("focusHistory"), Bench::dailyHistory(fake.clock.nowLocal().date().addDays(-1), kDays, {"Study", "Work", "Exercise", "Reading", "Coding", "Creative"}));
        seed.setBool(QStringLiteral("hasRated"), true); // no rating dialog in the way
        seed.setBool(QStringLiteral("isFirstLaunch"), false);
    } // written when the store goes away
    std::printf("preference file with %d days of history: %lld bytes\n", kDays,
                static_cast<long long>(QFileInfo(path).size()));

    auto prefs = std::make_unique<JsonPreferenceStore>(path);
    Platform platform = fake.platform();
    platform.prefs = prefs.get();
    QWidget frame;
    frame.resize(1200, 800);
    auto root = std::make_unique<BorritTimerApp>(platform, &frame);
    frame.show();
    if (!QTest::qWaitForWindowExposed(&frame)) {
        std::printf("the window was never shown\n");
        return 2;
    }
    settle(300); // the after-first-frame steps and the start-up saves
    ReplaceCounter counter(dir.path());
    if (!counter.ok()) {
        std::printf("inotify is not available\n");
        return 2;
    }
    auto *timer = root->stores().read<TimerProvider>();

    Figures completion;
    for (int i = 0; i < completions; ++i) {
        timer->toggleTimer(); // start a focus period
        settle(100);
        counter.take();
        app.restart();
        fake.clock.advanceSeconds(timer->totalSeconds());
        // the engine's own 16 ms tick completes the period
        QElapsedTimer wait;
        wait.start();
        while (!timer->isBreak() && wait.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        settle(150); // the completion's later steps and its writes
        completion.add(app, counter.take());
        timer->skipSession(25, 5); // back to focus
        settle(50);
    }

    // The volume control: a QSlider in older builds, the sound button's
    // panel later. Named, not included, so that one source builds on both;
    // each step delivers a new value as a mouse move of a drag does.
    QWidget *volume = nullptr;
    for (QWidget *w : frame.findChildren<QWidget *>())
        if (w->inherits("QSlider") || w->inherits("VolumePanel"))
            volume = w;
    const auto dragTo = [volume](double v) {
        if (volume->inherits("QSlider"))
            QMetaObject::invokeMethod(volume, "setValue", Q_ARG(int, int(v * volume->property("maximum").toInt())));
        else
            QMetaObject::invokeMethod(volume, "valueChanged", Q_ARG(double, v));
    };
    Figures drag;
    if (volume) {
        for (int run = 0; run < 10; ++run) {
            settle(100);
            counter.take();
            app.restart();
            for (int step = 1; step <= kDragSteps; ++step) {
                QTimer::singleShot(0, volume, [dragTo, step, run] {
                    dragTo(double(run % 2 ? kDragSteps - step : step) / kDragSteps);
                });
                settle(8);
            }
            settle(150);
            drag.add(app, counter.take());
        }
    }

    std::printf("longest GUI-thread event of a run in ms, median (worst) of the runs; file writes per run\n"
                "  wall: elapsed time, disk waits included; cpu: the thread's own work, preemption left out\n");
    const auto worst = [](const QList<double> &v) { return *std::max_element(v.begin(), v.end()); };
    const auto line = [&](const char *what, const Figures &f) {
        const int least = *std::min_element(f.writes.begin(), f.writes.end());
        const int most = *std::max_element(f.writes.begin(), f.writes.end());
        std::printf("%-24s without painting: wall %7.3f (%7.3f) cpu %6.3f (%6.3f)   with painting: wall %7.3f (%7.3f)"
                    "   writes %d..%d   %s\n",
                    what, median(f.logicStalls), worst(f.logicStalls), median(f.logicCpu), worst(f.logicCpu),
                    median(f.stalls), worst(f.stalls), least, most, median(f.logicCpu) < kTargetMs ? "ok" : "over 1 ms");
        std::printf("  worst cpu: %s; writes per run:", qPrintable(f.worstWhat));
        for (int n : f.writes)
            std::printf(" %d", n);
        std::printf("\n");
    };
    line("completed focus period", completion);
    if (volume)
        line("50-step volume drag", drag);
    else
        std::printf("no volume control found\n");
    root.reset();
    return 0;
}
