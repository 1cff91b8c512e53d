// Ten years of daily history (3,650 entries) in 20 categories: how long the
// statistics sheet takes from the tap until it is painted, and to rebuild
// when a period completes while it is open. Target: under 10 ms.
//   QT_QPA_PLATFORM=offscreen build/bin/bench_stats_sheet [runs]
#include "bench_support.h"
#include "providers/history_provider.h"
#include "support/fake_platform.h"
#include "theme/app_theme.h"
#include "widgets/overlay_host.h"
#include "widgets/stats_sheet.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <cstdio>

namespace {
constexpr int kDays = 3650;
constexpr int kCategories = 20;
constexpr double kTargetMs = 10.0;
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    FakePlatform fake;
    QStringList categories{"Study", "Work", "Exercise", "Reading", "Coding", "Creative"};
    for (int i = int(categories.size()); i < kCategories; ++i)
        categories << QStringLiteral("Project %1").arg(i);
    fake.prefs.setString(QStringLiteral("focusHistory"),
                         Bench::dailyHistory(fake.clock.nowLocal().date(), kDays, categories));
    HistoryProvider history(fake.clock, fake.prefs, fake.http, QUrl());
    history.loadHistory();
    if (history.getCategoryStats().size() != kCategories) {
        std::printf("the history is wrong: %lld categories\n",
                    static_cast<long long>(history.getCategoryStats().size()));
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

    // Fonts and glyph caches warm up once, as they would in a running app.
    StatsSheet::show(*host, history, fake.clock, colors)->close();
    QCoreApplication::processEvents();

    QPointer<OverlayLayer> layer;
    const auto closeIt = [&] {
        layer->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    // Paints what lies under the sheet, the scrim there included, at once.
    const auto paintSheet = [&] { layer->panel()->repaint(); };
    const bool ok = Bench::report("build, show and paint the sheet", Bench::measure(runs, [] {}, [&] {
                                      layer = StatsSheet::show(*host, history, fake.clock, colors);
                                      paintSheet();
                                  }, closeIt), kTargetMs);

    layer = StatsSheet::show(*host, history, fake.clock, colors);
    paintSheet();
    Bench::report("rebuild and paint after a completion", Bench::measure(runs, [] {}, [&] {
                      history.addPomodoro(QStringLiteral("Work"));
                      paintSheet();
                  }), kTargetMs);

    // For comparison: the whole window, with the sheet open and without.
    const auto whole = [&] { surface.repaint(); };
    const Bench::Figures open = Bench::measure(runs, [] {}, whole);
    closeIt();
    const Bench::Figures empty = Bench::measure(runs, [] {}, whole);
    std::printf("whole-window repaint, medians: %.3f ms with the sheet, %.3f ms without\n", open.median,
                empty.median);
    return ok ? 0 : 1;
}
