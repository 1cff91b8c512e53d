// Cost of drawing the ring and the face, and how often each part repaints.
//
// 1. Paint cost per frame on the software rasteriser (QPainter on a QImage):
//    the ring with a new progress every frame plus both eyes, the nose and the
//    mouth, at the dial sizes 220 and 450.
// 2. Repaints per second of each part in the real view, driven by the engine
//    on the system clock: while a focus period runs and while it is stopped.
//
//   build/bin/bench_face_ring [seconds per phase, default 5]

#include "platform/clock.h"
#include "providers/timer_provider.h"
#include "borrit_timer_app.h"
#include "providers/timer_provider.h"
#include "screens/timer_screen.h"
#include "support/fake_platform.h"
#include "store_container.h"
#include "support/fake_platform.h"
#include "widgets/borrit_face.h"
#include "widgets/borrit_face_eye.h"
#include "widgets/borrit_face_mouth.h"
#include "widgets/borrit_face_nose.h"
#include "widgets/borrit_ring.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QVariantAnimation>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {
const QColor kAccent = QColor::fromRgba(0xFF6366F1);

// One full frame: everything the dial shows, drawn from scratch.
void paintFrame(QPainter &p, double size, double progress, double openness)
{
    BorritRingPainter(progress, kAccent, size).paint(&p, QSizeF(size, size));
    p.save();
    p.translate(0, 0.05 * size);
    paintBorritFace(&p, {QStringLiteral("24"), QStringLiteral("37"), size, kAccent, Qt::white,
                         QColor::fromRgba(BorritNose::kRunningRed), true, openness});
    p.restore();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// CPU time of this thread in microseconds: steadier than the wall clock on a
// machine shared with builds.
double cpuMicros()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e6 + ts.tv_nsec / 1e3;
}

template <typename F> double medianMicros(int frames, F frame)
{
    std::vector<double> times;
    times.reserve(size_t(frames));
    for (int i = 0; i < frames; ++i) {
        const double start = cpuMicros();
        frame(i);
        times.push_back(cpuMicros() - start);
    }
    return median(times);
}

void benchPaint(double size)
{
    constexpr int kFrames = 2000;
    const int side = int(size);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    auto progressAt = [](int i) { return 0.999 - 0.998 * i / kFrames; }; // open pieces, shrinking

    // Everything drawn from scratch, as a first frame or a theme change does.
    const double scratch = medianMicros(kFrames, [&](int i) {
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        paintFrame(p, size, progressAt(i), 0.5 + 0.5 * (i % 2));
    });
    const double ringScratch = medianMicros(kFrames, [&](int i) {
        image.fill(Qt::transparent);
        QPainter p(&image);
        BorritRingPainter(progressAt(i), kAccent, size).paint(&p, QSizeF(size, size));
    });

    // A frame of a running period as the widgets draw it: the ring with new
    // progress over its cached faint outline, the seconds eye mid-blink, the
    // other parts composited from their layers.
    QWidget host;
    host.resize(side, side);
    auto *ring = new BorritRing(&host);
    ring->setSize(size);
    ring->setColor(kAccent);
    auto *face = new BorritFace(&host);
    face->setSize(size);
    face->setColor(kAccent);
    face->setIsRunning(true);
    face->setMinutesText(QStringLiteral("24"));
    face->setSecondsText(QStringLiteral("37"));
    face->move(0, int(0.05 * size));
    face->setSecondsText(QStringLiteral("36"));
    QVariantAnimation *blink = face->rightEye()->blinkController();
    blink->pause();
    host.render(&image); // fills the caches
    const double widgetFrame = medianMicros(kFrames, [&](int i) {
        ring->setProgress(progressAt(i));
        blink->setCurrentTime(i % 300);
        image.fill(Qt::transparent);
        host.render(&image);
    });
    std::printf("size %3.0f: from scratch: ring + face %6.1f us, ring alone %6.1f us; "
                "running frame through the widgets: %6.1f us (CPU, median of %d)\n",
                size, scratch, ringScratch, widgetFrame, kFrames);
}

struct PartCount {
    const char *name;
    PaintedLayer *part;
};

void report(const char *phase, const QList<PartCount> &parts, double seconds)
{
    std::printf("%s, over %.1f s:\n", phase, seconds);
    for (const PartCount &p : parts)
        std::printf("  %-10s %6.1f layer draws/s  %6.1f paint events/s\n", p.name, p.part->layerRenders() / seconds,
                    p.part->paintEvents() / seconds);
}

void benchRepaints(int seconds)
{
    // The real screen in the real root, on a real clock.
    FakePlatform fake;
    // Not a first start: the language dialog would lie over the dial.
    fake.prefs.setBool(QStringLiteral("isFirstLaunch"), false);
    SystemClock clock;
    Platform platform = fake.platform();
    platform.clock = &clock;
    QWidget view;
    BorritTimerApp app(platform, &view);
    view.resize(1125, 1000); // a 400 px dial
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) {
        std::printf("the view was not shown\n");
        return;
    }
    QTest::qWait(500);
    TimerScreen *screen = view.findChild<TimerScreen *>();
    BorritFace *face = screen->face();
    const QList<PartCount> parts{{"ring", screen->ring()},
                                 {"left eye", face->leftEye()},
                                 {"right eye", face->rightEye()},
                                 {"nose", face->nose()},
                                 {"mouth", face->mouth()}};
    auto measure = [&](const char *phase) {
        QTest::qWait(400); // let the start or pause animations end
        for (const PartCount &p : parts)
            p.part->startPaintStats();
        QElapsedTimer t;
        t.start();
        QTest::qWait(seconds * 1000);
        report(phase, parts, t.elapsed() / 1000.0);
    };

    TimerProvider *timer = app.stores().read<TimerProvider>();
    timer->toggleTimer();
    measure("running (focus)");
    timer->toggleTimer();
    measure("stopped");
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    benchPaint(220);
    benchPaint(450);
    benchRepaints(seconds);
    return 0;
}
