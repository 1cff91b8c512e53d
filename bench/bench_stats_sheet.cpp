// Ten years of daily history (3,650 entries) in 20 categories: how long the
// statistics sheet takes from the tap to its first complete paint, and to
// rebuild when a period completes while it is open. Target: under 10 ms.
//   QT_QPA_PLATFORM=offscreen build/bin/bench_stats_sheet [runs]
#include "providers/history_provider.h"
#include "support/fake_platform.h"
#include "theme/app_theme.h"
#include "widgets/overlay_host.h"
#include "widgets/stats_sheet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
constexpr int kDays = 3650;
constexpr int kCategories = 20;
constexpr double kTargetMs = 10.0;

struct Figures {
    double best;
    double median;
    double worst; // on a shared machine mostly a preempted run
};

Figures measure(int runs, const std::function<void()> &work, const std::function<void()> &after)
{
    QList<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        ms.append(t.nsecsElapsed() / 1e6);
        after();
    }
    std::sort(ms.begin(), ms.end());
    return {ms.first(), ms.at(ms.size() / 2), ms.last()};
}

bool report(const char *what, const Figures &f)
{
    const bool ok = f.median < kTargetMs;
    std::printf("%-40s best %7.3f   median %7.3f   worst %7.3f ms   %s\n", what, f.best, f.median, f.worst,
                ok ? "ok" : "median over 10 ms");
    return ok;
}

// Every day active, one to three of twenty categories, as the app stores them.
QString tenYears(const QDate &lastDay)
{
    QStringList categories{"Study", "Work", "Exercise", "Reading", "Coding", "Creative"};
    for (int i = int(categories.size()); i < kCategories; ++i)
        categories << QStringLiteral("Project %1").arg(i);
    QString text = QStringLiteral("{");
    for (int back = kDays - 1; back >= 0; --back) {
        QStringList used;
        for (int c = 0; c <= back % 3; ++c)
            used.append(categories.at((back * 7 + c * 3) % kCategories));
        const HistoryEntry e{Clock::dateKey(lastDay.addDays(-back)), qint64(1 + back % 8) * 1500000, 1 + back % 8,
                             used};
        if (text.size() > 1)
            text += QLatin1Char(',');
        text += QLatin1Char('"') + e.date + QStringLiteral("\":") + e.toJson();
    }
    return text + QLatin1Char('}');
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    FakePlatform fake;
    fake.prefs.setString(QStringLiteral("focusHistory"), tenYears(fake.clock.nowLocal().date()));
    HistoryProvider history(fake.clock, fake.prefs, fake.http, QUrl());
    history.loadHistory();
    if (history.getCategoryStats().size() != kCategories) {
        std::printf("the history is wrong: %lld categories\n", static_cast<long long>(history.getCategoryStats().size()));
        return 2;
    }
    std::printf("history of %d days in %d categories, %d runs each\n", kDays, kCategories, runs);

    QWidget surface;
    surface.resize(1440, 900);
    auto *host = new OverlayHost(&surface);
    host->setTimings(OverlayTimings{0, 0, 0, 0, 0, 0, 0});
    surface.show();
    if (!QTest::qWaitForWindowExposed(&surface))
        return 2;
    const AppColors &colors = AppTheme::getColors(AppThemeType::ocean);

    // Fonts, glyph caches and styles warm up once, as they would in a running app.
    StatsSheet::show(*host, history, fake.clock, colors)->close();
    QCoreApplication::processEvents();

    QPointer<OverlayLayer> layer;
    const auto closeIt = [&] {
        layer->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    bool ok = report("build and show, first paint", measure(runs, [&] {
                         layer = StatsSheet::show(*host, history, fake.clock, colors);
                         surface.repaint(); // layout and paint of the whole window, now
                     }, closeIt));

    layer = StatsSheet::show(*host, history, fake.clock, colors);
    surface.repaint();
    report("rebuild after a completion while open", measure(runs, [&] {
               history.addPomodoro(QStringLiteral("Work"));
               surface.repaint();
           }, [] {}));
    closeIt();
    return ok ? 0 : 1;
}
