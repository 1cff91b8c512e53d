// Time and memory of AudioProvider::init with the real built-in sounds.
//   first start:  empty sound folder, every sound is written
//   second start: everything installed, nothing to write (digests only)
// Each start runs in a fresh child process so its memory peak is its own.
//
//   bench_audio_init [runs]

#include "platform/assets.h"
#include "providers/audio_provider.h"
#include "support/fake_audio.h"
#include "support/process_status.h"
#include "support/fake_preference_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {
// One start on the given folder: prints "ms rssGrowthKb peakGrowthKb anonGrowthKb
// count longestBlockMs", the last being the longest the event loop was held
// up at once (init works in several turns). RSS counts the pages of the sound assets the digest reads; they are
// file-backed and shared, so the anonymous (heap) part is shown on its own.
int runOnce(const QString &support, const QString &prefsFile)
{
    QLoggingCategory::setFilterRules(QStringLiteral("borrit.audio.debug=false"));
    QtAssets assets;
    FakeStandardDirectories dirs(support);
    JsonPreferenceStore prefs(prefsFile);
    FakeFilePicker picker;
    FakeAudioPlayerFactory players;
    AudioProvider audio(prefs, dirs, assets, picker, players);
    const long rss0 = processStatusKb("VmRSS:"), hwm0 = processStatusKb("VmHWM:"), anon0 = processStatusKb("RssAnon:");
    QElapsedTimer t, sinceTurn;
    double longest = 0;
    QTimer turns; // runs on every idle turn of the loop; its gaps are the blocks
    QObject::connect(&turns, &QTimer::timeout, [&] {
        longest = std::max(longest, double(sinceTurn.nsecsElapsed()) / 1e6);
        sinceTurn.restart();
    });
    QObject::connect(&audio, &AudioProvider::initFinished, qApp, &QCoreApplication::quit);
    t.start();
    sinceTurn.start();
    turns.start(0);
    audio.init();
    QCoreApplication::exec();
    longest = std::max(longest, double(sinceTurn.nsecsElapsed()) / 1e6);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const long rss1 = processStatusKb("VmRSS:"), hwm1 = processStatusKb("VmHWM:"), anon1 = processStatusKb("RssAnon:");
    std::printf("%.2f %ld %ld %ld %lld %.2f\n", ms, rss1 - rss0, hwm1 - hwm0, anon1 - anon0,
                qlonglong(audio.sounds().size()), longest);
    return audio.sounds().size() >= 6 ? 0 : 1;
}

struct Figures {
    QList<double> ms, rss, peak, anon, block;
};

void report(const char *label, Figures f)
{
    std::sort(f.ms.begin(), f.ms.end());
    std::sort(f.peak.begin(), f.peak.end());
    std::sort(f.rss.begin(), f.rss.end());
    std::sort(f.anon.begin(), f.anon.end());
    std::sort(f.block.begin(), f.block.end());
    const auto median = [](const QList<double> &v) { return v[v.size() / 2]; };
    std::printf("%-13s runs %lld  time median %.1f ms (min %.1f, max %.1f)  longest event-loop block median %.1f ms"
                " (max %.1f)\n              RSS growth median %.0f kB (anonymous %.0f kB)  peak RSS growth median %.0f kB"
                " (max %.0f)\n",
                label, qlonglong(f.ms.size()), median(f.ms), f.ms.first(), f.ms.last(), median(f.block), f.block.last(),
                median(f.rss), median(f.anon), median(f.peak), f.peak.last());
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == QLatin1String("--once"))
        return runOnce(args[2], args[3]);

    const int runs = args.size() > 1 ? std::max(1, args[1].toInt()) : 5;
    Figures first, second;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir tmp;
        const QString support = tmp.path() + QStringLiteral("/support");
        const QString prefs = tmp.path() + QStringLiteral("/preferences.json");
        for (Figures *f : {&first, &second}) {
            QProcess child;
            child.start(app.applicationFilePath(), {QStringLiteral("--once"), support, prefs});
            if (!child.waitForFinished(60000) || child.exitCode() != 0) {
                std::fprintf(stderr, "a start failed: %s\n", child.readAllStandardError().constData());
                return 1;
            }
            const QList<QByteArray> v = child.readAllStandardOutput().trimmed().split(' ');
            f->ms << v[0].toDouble();
            f->rss << v[1].toDouble();
            f->peak << v[2].toDouble();
            f->anon << v[3].toDouble();
            f->block << v[5].toDouble();
        }
    }
    qint64 bytes = 0;
    for (const QFileInfo &file : QDir(QStringLiteral(BORRIT_SOURCE_DIR "/assets/sounds")).entryInfoList(QDir::Files))
        bytes += file.size();
    std::printf("built-in sound assets: %.1f MB\n", double(bytes) / 1e6);
    report("first start", first);
    report("second start", second);
    return 0;
}
