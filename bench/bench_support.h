#pragma once
// Timing and data the benchmarks share.

#include "platform/clock.h"
#include "providers/history_entry.h"

#include <QDate>
#include <QElapsedTimer>
#include <QList>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <time.h>

namespace Bench {

struct Figures {
    double best;
    double median;
    double worst; // on a shared machine mostly a preempted run
    double cpuMedian; // CPU time of this thread: what a busy machine does not inflate
};

inline double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Times work over runs; prepare and after run around each, untimed.
inline Figures measure(int runs, const std::function<void()> &prepare, const std::function<void()> &work,
                       const std::function<void()> &after = {})
{
    QList<double> ms, cpu;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer t;
        const double cpuStart = threadCpuMs();
        t.start();
        work();
        ms.append(t.nsecsElapsed() / 1e6);
        cpu.append(threadCpuMs() - cpuStart);
        if (after)
            after();
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    return {ms.first(), ms.at(ms.size() / 2), ms.last(), cpu.at(cpu.size() / 2)};
}

// One line of figures; true when the median is under the target.
inline bool report(const char *what, const Figures &f, double targetMs)
{
    const bool ok = f.median < targetMs;
    std::printf("%-40s best %7.3f   median %7.3f   worst %7.3f   cpu median %7.3f ms   %s%g ms\n", what, f.best,
                f.median, f.worst, f.cpuMedian, ok ? "ok, under " : "median over ", targetMs);
    return ok;
}

// The stored "focusHistory" of `days` days up to lastDay, every day active,
// one to three of the categories a day, as the app stores it.
inline QString dailyHistory(const QDate &lastDay, int days, const QStringList &categories)
{
    QString text = QStringLiteral("{");
    for (int back = days - 1; back >= 0; --back) {
        const QDate day = lastDay.addDays(-back);
        QStringList used;
        for (int c = 0; c <= back % 3; ++c)
            used.append(categories.at((back + c * 2) % categories.size()));
        const HistoryEntry e{Clock::dateKey(day), qint64(1 + back % 8) * 1500000, 1 + back % 8, used};
        if (text.size() > 1)
            text += QLatin1Char(',');
        text += QLatin1Char('"') + e.date + QStringLiteral("\":") + e.toJson();
    }
    return text + QLatin1Char('}');
}

} // namespace Bench
