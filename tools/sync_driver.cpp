// Drives one BorritTimer profile through the sync folder without a window:
// the program's own stores, sync folder service and statistics sheet, with
// focus periods completed the way the timer screen completes them. Used by
// tools/sync_pair.sh, which runs two of these against two copies of a
// folder that Syncthing keeps in step.
//
//   sync_driver [--folder DIR] [--complete N --category ID --minutes M]
//               [--expect-total T] [--timeout S] [--stats]
//
// The profile is the one the program uses for $HOME. --folder turns sync on;
// --expect-total waits until the shared total reaches T; --stats prints what
// the statistics and achievements sheets show, one figure a line.
#include "l10n/app_localizations.h"
#include "platform/clock.h"
#include "platform/http_client.h"
#include "platform/preference_store.h"
#include "platform/sync_folder.h"
#include "providers/achievements_provider.h"
#include "providers/history_provider.h"
#include "providers/settings_provider.h"
#include "providers/sync_provider.h"
#include "store_container.h"
#include "sync_link.h"
#include "theme/app_theme.h"
#include "widgets/achievements_sheet.h"
#include "widgets/stats_sheet.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QFile>
#include <QTextStream>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {
// Polls done until it returns true, or returns false once the deadline has expired. done is tested
// before the deadline, so a condition already met still counts after expiry. Each call is handed
// the same deadline from main, so all waits together share one --timeout budget.
bool waitFor(const std::function<bool()> &done, QDeadlineTimer deadline)
{
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // No event loop runs in this program, so queued events reach their receivers only through
        // this call, for up to 50 ms per round, followed by a 20 ms sleep.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("BorritTimer"));
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("folder"), QStringLiteral("Sync through this folder."), QStringLiteral("dir")},
        {QStringLiteral("complete"), QStringLiteral("Focus periods to complete."), QStringLiteral("n"), QStringLiteral("0")},
        {QStringLiteral("category"), QStringLiteral("Their category."), QStringLiteral("id"), QStringLiteral("Work")},
        {QStringLiteral("minutes"), QStringLiteral("Their length."), QStringLiteral("m"), QStringLiteral("25")},
        {QStringLiteral("expect-total"), QStringLiteral("Wait for this shared total."), QStringLiteral("t")},
        {QStringLiteral("timeout"), QStringLiteral("Seconds to wait at most."), QStringLiteral("s"), QStringLiteral("60")},
        {QStringLiteral("stats"), QStringLiteral("Print what the sheets show.")},
    });
    parser.process(app);
    QTextStream err(stderr);
    // The deadline starts here, before the stores exist, and covers the whole run. With the
    // default of 60 seconds it is 60000 ms. A value that is not a number gives toInt() 0, so every
    // wait after the first check fails at once.
    const QDeadlineTimer deadline(parser.value(QStringLiteral("timeout")).toInt() * 1000);

    SystemClock clock;
    JsonPreferenceStore prefs(JsonPreferenceStore::defaultFilePath());
    QtHttpClient http;
    QtSyncFolder folder;
    {
        StoreContainer stores;
        // Each factory captures clock, prefs, http or folder by reference. These are declared
        // outside this scope and so outlive the container.
        stores.declare<SettingsProvider>([&] { return new SettingsProvider(prefs); });
        stores.declare<HistoryProvider>([&] { return new HistoryProvider(clock, prefs, http, QUrl()); });
        stores.declare<AchievementsProvider>([&] { return new AchievementsProvider(clock, prefs); });
        stores.declare<SyncProvider>([&] { return new SyncProvider(folder, clock); });
        QObject context;
        linkSync(stores, &context);
        auto *settings = stores.read<SettingsProvider>();
        auto *history = stores.read<HistoryProvider>();
        auto *achievements = stores.read<AchievementsProvider>();
        auto *sync = stores.read<SyncProvider>();
        // The result is not checked. If the settings do not load before the deadline, the run goes
        // on and the sync folder is still set.
        waitFor([&] { return settings->isLoaded(); }, deadline);
        if (parser.isSet(QStringLiteral("folder")))
            settings->setSyncFolder(parser.value(QStringLiteral("folder")));

        const QString category = parser.value(QStringLiteral("category"));
        // The bound is parsed again on each pass. --complete 3 runs the body three times, and a
        // non-numeric value runs it zero times.
        for (int i = 0; i < parser.value(QStringLiteral("complete")).toInt(); ++i) {
            achievements->incrementPomodoros();
            history->addPomodoro(category);
            // The product is computed in 64 bits. The default of 25 minutes gives 1,500,000 ms.
            history->addFocusTime(parser.value(QStringLiteral("minutes")).toLongLong() * 60000, category);
            // This is called after addPomodoro, so the reported today count already includes this
            // period.
            achievements->reportProgress(history->todayPomodoros(), settings->dailyGoal(), history->currentStreak());
            achievements->checkAchievements();
        }
        // This waits until the device's record on disk parses and its history serialises to the
        // same JSON as the in-memory own history. Only then do the completions above count as
        // written to the folder.
        if (sync->isOn()) {
            // This machine's file, as the other machines will read it.
            const QString own = SyncFolder::subfolder(sync->folder()) + u'/' + DeviceRecord::fileName(sync->deviceId());
            const bool written = waitFor([&] {
                QFile f(own);
                // A file that is missing, unreadable or not yet parsable counts as not written,
                // and the poll tries again.
                if (!f.open(QIODevice::ReadOnly))
                    return false;
                const std::optional<DeviceRecord> r = DeviceRecord::fromJson(f.readAll());
                return r && r->history.toJson() == history->ownHistory().toJson();
            }, deadline);
            if (!written) {
                err << "sync_driver: " << own << " was not written\n";
                return 1;
            }
        }
        if (parser.isSet(QStringLiteral("expect-total"))) {
            const qint64 expected = parser.value(QStringLiteral("expect-total")).toLongLong();
            // The match must be exact. A total that overshoots the expected value also fails once
            // the deadline passes, and the message shows the last total seen.
            if (!waitFor([&] { return history->totalPomodoros() == expected; }, deadline)) {
                err << "sync_driver: the shared total is " << history->totalPomodoros() << ", not " << expected << '\n';
                return 1;
            }
        }
        // Output is line-oriented: one "section title: value unit" line per card, a single "week:"
        // line of day-bar counts, one line per category row, then the achievements count text.
        if (parser.isSet(QStringLiteral("stats"))) {
            const AppColors colors = AppTheme::getColors(settings->currentTheme());
            StatsSheet stats(*history, clock, colors);
            AchievementsSheet sheet(*achievements, colors);
            QTextStream out(stdout);
            const auto cards = [&](const QString &section, const QList<StatCard *> &list) {
                for (const StatCard *c : list)
                    out << section << ' ' << c->title() << ": " << c->value() << ' ' << c->unit() << '\n';
            };
            cards(QStringLiteral("today"), stats.todayCards());
            out << "week:";
            for (const DayBar *bar : stats.dayBars())
                out << ' ' << bar->count();
            out << '\n';
            cards(QStringLiteral("all time"), stats.allTimeCards());
            for (const CategoryBreakdown::Row &row : stats.breakdown()->rows())
                out << "category " << row.id << ": " << row.count << '\n';
            out << "achievements: " << sheet.countText() << '\n';
        }
        // The early returns above leave without this call and without the prefs.sync() below.
        stores.disposeAll();
    }
    // This runs only after every provider has been disposed and the container destroyed.
    prefs.sync();
    return 0;
}
