// Ten years of daily history (3,650 entries): how long the load, the save,
// the streak and the statistics take. Target: each under 5 ms.
//   build/bin/bench_history [runs]
#include "providers/history_provider.h"
#include "support/fake_http_client.h"
#include "support/fake_platform.h"
#include "support/long_history.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {
// The load check below expects a current streak of exactly 366 from a history of this many days.
constexpr int kDays = 3650;
constexpr double kTargetMs = 5.0;

struct Figures {
    double best;
    double median;
    // The best and median describe typical cost, and the target is judged on the median only.
    double worst; // on a shared machine mostly a preempted run
};

// The prepare step runs before each timer starts, so setup is never counted; only the work step is
// timed. After sorting, the median is the element at index size/2, for example index 25 of 50
// runs. This needs runs of at least 1, which main guarantees.
Figures measure(int runs, const std::function<void()> &prepare, const std::function<void()> &work)
{
    QList<double> ms;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer t;
        t.start();
        work();
        ms.append(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms.first(), ms.at(ms.size() / 2), ms.last()};
}

// Returns whether the median beat the target, so main can fold each result into its exit code.
bool report(const char *what, const Figures &f)
{
    const bool ok = f.median < kTargetMs;
    std::printf("%-38s best %7.3f   median %7.3f   worst %7.3f ms   %s\n", what, f.best, f.median, f.worst,
                ok ? "ok" : "median over 5 ms");
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A missing argument gives 50 runs; a non-numeric one becomes 0 through atoi and is raised to
    // 1.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    // A fixed clock keeps today's date, and with it the streak, the same on every run.
    FakeClock clock(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
    FakeHttpClient http;
    FakePreferenceStore prefs;
    const QString stored = storedHistoryOfDays(clock.nowLocal().date(), kDays);
    prefs.setString(QStringLiteral("focusHistory"), stored);
    std::printf("history of %d days, stored form %lld characters, %d runs each\n", kDays,
                static_cast<long long>(stored.size()), runs);

    std::unique_ptr<HistoryProvider> h;
    // Each load run gets a newly built provider, so it never times a reload over data already
    // loaded.
    auto fresh = [&] { h = std::make_unique<HistoryProvider>(clock, prefs, http, QUrl()); };
    bool ok = report("load", measure(runs, fresh, [&] { h->loadHistory(); }));
    // This checks the last loaded provider. Exit code 2 marks wrong data, as distinct from 1 for a
    // missed target.
    if (h->currentStreak() != 366 || h->totalPomodoros() == 0) {
        std::printf("the loaded history is wrong: streak %d\n", h->currentStreak());
        return 2;
    }

    // Each save must really store: the preference store skips a write of an equal value.
    auto stale = [](PreferenceStore &p) { return [&p] { p.setString(QStringLiteral("focusHistory"), QString()); }; };
    ok &= report("save (in-memory preferences)", measure(runs, stale(prefs), [&] { h->saveHistory(); }));
    // Streak and statistics need no preparation and rerun on the provider from the last load.
    ok &= report("streak", measure(runs, [] {}, [&] { h->calculateStreak(); }));
    // Summed from every statistics result and printed at the end, so those results are used.
    qint64 sink = 0;
    ok &= report("statistics (totals, week, categories)", measure(runs, [] {}, [&] {
                     sink += h->totalPomodoros() + h->totalFocusTime();
                     sink += h->getWeekHistory().size();
                     sink += h->getCategoryStats().size();
                 }));

    // The same save into the real preference file, written atomically.
    QTemporaryDir dir;
    JsonPreferenceStore filePrefs(dir.filePath(QStringLiteral("preferences.json")));
    filePrefs.setString(QStringLiteral("focusHistory"), stored);
    HistoryProvider onDisk(clock, filePrefs, http, QUrl());
    onDisk.loadHistory();
    filePrefs.flush();
    // Reported only: its result is not added to ok, so the disk save never changes the exit code.
    report("save (preference file on disk)", measure(runs, stale(filePrefs), [&] { onDisk.saveHistory(); }));

    std::printf("(checksum %lld)\n", static_cast<long long>(sink));
    return ok ? 0 : 1;
}
