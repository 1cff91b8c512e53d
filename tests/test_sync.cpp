/*
 * Tests the syncing of focus history and achievements through one device file per machine in a
 * shared folder. The first table test feeds hand-built record bytes straight into readOtherDevices
 * and sharedHistory, and needs no folder. The later tests build whole Profiles on a real temporary
 * folder, complete periods on them, and then wait with QTRY because other machines' files arrive
 * through a file watch and a reader thread. The last test starts the whole program through
 * AppHarness on fakes, with a preset folder and device id.
 */
#include "platform/preference_store.h"
#include "platform/sync_folder.h"
#include "providers/achievements_provider.h"
#include "providers/device_record.h"
#include "providers/history_provider.h"
#include "providers/settings_provider.h"
#include "providers/sync_provider.h"
#include "store_container.h"
#include "sync_link.h"
#include "support/app_harness.h"
#include "support/fake_clock.h"
#include "support/fake_http_client.h"
#include "support/log_capture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>
#include <sys/mount.h>
#include <unistd.h>

namespace {
// The device id that the table rows and the harness test treat as this machine's own; rows whose
// file names or record ids match it check how the own file is handled.
const QString kOwnId = QStringLiteral("aaaa");

// Returns the serialized DeviceRecord for one device. The history argument must parse, because
// fromJson's result is dereferenced unchecked. The version defaults to the current format, and the
// "newer format" row passes a higher one.
QByteArray record(const QString &id, const QString &history, const QStringList &unlocked = {}, qint64 total = 0,
                  int version = DeviceRecord::kFormatVersion)
{
    DeviceRecord r;
    r.formatVersion = version;
    r.deviceId = id;
    r.deviceName = QStringLiteral("host-") + id;
    // A fixed write time keeps every record's bytes the same from run to run.
    r.writtenAt = QStringLiteral("2026-03-10T09:00:00Z");
    r.history = *OrderedHistory::fromJson(history);
    r.unlockedAchievements = unlocked;
    r.totalPomodoros = total;
    return r.toJson();
}

// One HistoryEntry as JSON, with the minutes turned into milliseconds: 50 minutes gives 3000000.
QString day(const QString &date, qint64 pomodoros, qint64 minutes, const QStringList &categories)
{
    return HistoryEntry{date, minutes * 60000, pomodoros, categories}.toJson();
}

// {"<date>":<entry>,...}
QString history(const QStringList &days)
{
    // Each key is read back from the entry's own JSON, so a key always matches its entry's date.
    // Members keep the order they were given, an empty list gives "{}", and two days with one date
    // would give a duplicate key.
    QStringList members;
    for (const QString &d : days)
        members << QStringLiteral("\"%1\":%2").arg(HistoryEntry::fromJson(d)->date, d);
    return u'{' + members.join(u',') + u'}';
}

// One profile of the program: its own preference file, its own sync folder
// service (reader and writer), its stores, joined as the app joins them.
struct Profile {
    // The factories capture this and use prefs, clock, http and folder. Those members are declared
    // before stores, so they are built before stores and destroyed after it; reordering the
    // members would break that.
    explicit Profile(const QString &prefsPath)
        : prefs(std::make_unique<JsonPreferenceStore>(prefsPath))
    {
        stores.declare<SettingsProvider>([this] { return new SettingsProvider(*prefs); });
        stores.declare<HistoryProvider>([this] { return new HistoryProvider(clock, *prefs, http, QUrl()); });
        stores.declare<AchievementsProvider>([this] { return new AchievementsProvider(clock, *prefs); });
        stores.declare<SyncProvider>([this] { return new SyncProvider(folder, clock); });
        // The reads come only after all four declares, so each store's factory is already known
        // when the stores are first asked for.
        settings = stores.read<SettingsProvider>();
        history = stores.read<HistoryProvider>();
        achievements = stores.read<AchievementsProvider>();
        sync = stores.read<SyncProvider>();
        // Joins the stores to one another as the running app does, with context passed in
        // alongside them.
        linkSync(stores, &context);
    }

    // What the timer screen does when a focus period ends.
    void completePeriod(const QString &category, int minutes = 25)
    {
        // The counter and history are updated before reportProgress, so the reported today count
        // and streak already include this period.
        achievements->incrementPomodoros();
        history->addPomodoro(category);
        history->addFocusTime(qint64(minutes) * 60000, category);
        achievements->reportProgress(history->todayPomodoros(), 0, history->currentStreak());
        achievements->checkAchievements();
    }
    // Empty when no history has been stored under "focusHistory" yet.
    QString storedHistory() const { return prefs->getString(QStringLiteral("focusHistory")).value_or(QString()); }
    // The path is only meaningful after a sync folder is set, because the device id is made at
    // that point.
    QString file() const { return SyncFolder::subfolder(settings->syncFolder()) + u'/' + DeviceRecord::fileName(settings->syncDeviceId()); }

    // The fake clock starts on the day the tests treat as today, at the same hour as the records'
    // write time.
    FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
    std::unique_ptr<JsonPreferenceStore> prefs;
    FakeHttpClient http;
    QtSyncFolder folder;
    StoreContainer stores;
    QObject context;
    SettingsProvider *settings;
    HistoryProvider *history;
    AchievementsProvider *achievements;
    SyncProvider *sync;
};

// Gives nullopt both when the file cannot be opened and when its bytes do not parse. Callers use
// value_or inside QTRY, so a file that is not there yet fails the compare and is retried, without
// a crash.
std::optional<DeviceRecord> readRecord(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return DeviceRecord::fromJson(f.readAll());
}

// Parent folders are made first, so a test can place a file in a sync subfolder that does not
// exist yet. A failed QVERIFY here only leaves this helper, and the calling test goes on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

// AppHarness is needed only by the last test, which starts the whole program.
class SyncTest : public QObject, public AppHarness {
    Q_OBJECT

private slots:
    // The other machines' files as this machine reads them, and the shared
    // history they make with its own.
    void mergesDeviceFiles_data()
    {
        QTest::addColumn<QString>("own");            // this machine's history
        QTest::addColumn<QStringList>("names");      // the folder's files...
        QTest::addColumn<QByteArrayList>("contents"); // ...and what they hold
        // The expected shared history as JSON, days in date order.
        QTest::addColumn<QString>("merged");
        // The expected sums over the readable other files; own, skipped and temporary files add
        // nothing.
        QTest::addColumn<qint64>("othersTotal");
        // The expected union of the others' unlocks, in order of first appearance.
        QTest::addColumn<QStringList>("othersUnlocked");
        // The expected names of refused files, in the order readOtherDevices reports them.
        QTest::addColumn<QStringList>("skipped");
        QTest::addColumn<QString>("reason"); // a part of the first skip's reason

        // d10 is the fake clock's today and d09 the day before.
        const QString d10 = QStringLiteral("2026-03-10"), d09 = QStringLiteral("2026-03-09");
        const QString work = QStringLiteral("Work"), study = QStringLiteral("Study"), reading = QStringLiteral("Reading");
        // This machine has 2 Work periods of 50 minutes on d10. The other device, bbbb, has 3
        // periods of 75 minutes over Study and Work on d10, with first_focus unlocked and a total
        // of 3.
        const QString own = history({day(d10, 2, 50, {work})});
        const QByteArray other = record(QStringLiteral("bbbb"), history({day(d10, 3, 75, {study, work})}),
                                        {QStringLiteral("first_focus")}, 3);

        // Only this machine's own file is present. Its contents of 9 Reading periods are ignored,
        // it is not reported as skipped, and the merged history is the own history unchanged.
        QTest::newRow("one device") << own << QStringList{DeviceRecord::fileName(kOwnId)}
                                    << QByteArrayList{record(kOwnId, history({day(d10, 9, 9, {reading})}))} << own
                                    << qint64(0) << QStringList() << QStringList() << QString();
        // Same-day entries add up: 2+3 gives 5 periods and 50+75 gives 125 minutes. The categories
        // come out Work then Study, because this machine's id "aaaa" sorts before "bbbb".
        QTest::newRow("two devices, same day")
            << own << QStringList{QStringLiteral("device-bbbb.json")} << QByteArrayList{other}
            << history({day(d10, 5, 125, {work, study})}) << qint64(3) << QStringList{QStringLiteral("first_focus")}
            << QStringList() << QString();
        // Days that do not overlap stay separate, and d09 comes out before d10 although only the
        // own history has d10.
        QTest::newRow("two devices, different days")
            << own << QStringList{QStringLiteral("device-bbbb.json")}
            << QByteArrayList{record(QStringLiteral("bbbb"), history({day(d09, 4, 100, {study})}))}
            << history({day(d09, 4, 100, {study}), day(d10, 2, 50, {work})}) << qint64(0) << QStringList()
            << QStringList() << QString();
        // Device "0000" comes before this one ("aaaa"), "cccc" after: every
        // machine unites the categories in the same order.
        QTest::newRow("category order")
            << history({day(d10, 1, 25, {work, study})})
            << QStringList{QStringLiteral("device-cccc.json"), QStringLiteral("device-0000.json")}
            << QByteArrayList{record(QStringLiteral("cccc"), history({day(d10, 1, 25, {QStringLiteral("Coding"), work})})),
                              record(QStringLiteral("0000"), history({day(d10, 1, 25, {reading, study})}))}
            << history({day(d10, 3, 75, {reading, study, work, QStringLiteral("Coding")})}) << qint64(0) << QStringList()
            << QStringList() << QString();
        // Empty histories leave the merged history as the own one. Totals add, 12+4 gives 16, and
        // the unlocks unite without the repeated first_focus: first_focus and pomo_10 from bbbb,
        // then streak_3 from cccc.
        QTest::newRow("achievements united")
            << own << QStringList{QStringLiteral("device-bbbb.json"), QStringLiteral("device-cccc.json")}
            << QByteArrayList{record(QStringLiteral("bbbb"), QStringLiteral("{}"),
                                     {QStringLiteral("first_focus"), QStringLiteral("pomo_10")}, 12),
                              record(QStringLiteral("cccc"), QStringLiteral("{}"),
                                     {QStringLiteral("streak_3"), QStringLiteral("first_focus")}, 4)}
            << own << qint64(16)
            << QStringList{QStringLiteral("first_focus"), QStringLiteral("pomo_10"), QStringLiteral("streak_3")}
            << QStringList() << QString();
        // The last argument to record raises the format version. The file is refused with a reason
        // containing "newer", and its 3 periods are not counted.
        QTest::newRow("a newer format version")
            << own << QStringList{QStringLiteral("device-bbbb.json")}
            << QByteArrayList{record(QStringLiteral("bbbb"), history({day(d10, 3, 75, {study})}), {}, 3, 2)} << own
            << qint64(0) << QStringList() << QStringList{QStringLiteral("device-bbbb.json")} << QStringLiteral("newer");
        // Four files are refused: a truncated record, text that is not JSON, an empty file, and a
        // record whose pomodoros count has become a string. Only the first reason is checked, the
        // one for the truncated file.
        QTest::newRow("corrupt, truncated and empty files")
            << own
            << QStringList{QStringLiteral("device-bbbb.json"), QStringLiteral("device-cccc.json"),
                           QStringLiteral("device-dddd.json"), QStringLiteral("device-eeee.json")}
            << QByteArrayList{other.left(other.size() / 2), QByteArray("not json at all"), QByteArray(),
                              record(QStringLiteral("eeee"), history({day(d10, 1, 1, {})})).replace("\"pomodoros\":1", "\"pomodoros\":\"1\"")}
            << own << qint64(0) << QStringList()
            << QStringList{QStringLiteral("device-bbbb.json"), QStringLiteral("device-cccc.json"),
                           QStringLiteral("device-dddd.json"), QStringLiteral("device-eeee.json")}
            << QStringLiteral("not complete JSON");
        // The plain file counts once, with the same sums as "two devices, same day", and both
        // conflict copies are skipped. The skipped names are expected in byte order, so the name
        // with a space comes before the one with ".sync-conflict", which is not the input order.
        QTest::newRow("conflict copies of another machine's file")
            << own
            << QStringList{QStringLiteral("device-bbbb.json"),
                           QStringLiteral("device-bbbb.sync-conflict-20260310-101500-ABCDEFG.json"),
                           QStringLiteral("device-bbbb (Ana's conflicted copy 2026-03-10).json")}
            << QByteArrayList{other, other, other} << history({day(d10, 5, 125, {work, study})}) << qint64(3)
            << QStringList{QStringLiteral("first_focus")}
            << QStringList{QStringLiteral("device-bbbb (Ana's conflicted copy 2026-03-10).json"),
                           QStringLiteral("device-bbbb.sync-conflict-20260310-101500-ABCDEFG.json")}
            << QStringLiteral("conflict copy made by the sync engine");
        // Our own file's conflict copy holds this machine's periods, which
        // must not count twice, as another machine's would.
        QTest::newRow("conflict copy of our own file")
            << own
            << QStringList{QStringLiteral("device-aaaa.sync-conflict-20260310-101500-ABCDEFG.json"),
                           QStringLiteral("device-aaaa.json")}
            << QByteArrayList{record(kOwnId, own, {QStringLiteral("first_focus")}, 2), record(kOwnId, own)} << own
            << qint64(0) << QStringList()
            << QStringList{QStringLiteral("device-aaaa.sync-conflict-20260310-101500-ABCDEFG.json")}
            << QStringLiteral("this machine's own file");
        // A file named for cccc that holds bbbb's record is refused, with the record's id named in
        // the reason, and nothing from it is counted.
        QTest::newRow("a file naming another device")
            << own << QStringList{QStringLiteral("device-cccc.json")} << QByteArrayList{other} << own << qint64(0)
            << QStringList() << QStringList{QStringLiteral("device-cccc.json")} << QStringLiteral("bbbb");
        // Temporary files are ignored without being listed as skipped.
        QTest::newRow("temporary files of the engine and of ours")
            << own << QStringList{QStringLiteral(".syncthing.device-bbbb.json.tmp"), QStringLiteral("device-bbbb.json.Ab12Cd")}
            << QByteArrayList{other, other} << own << qint64(0) << QStringList() << QStringList() << QString();
    }
    // Each row runs through the pure functions, with no folder or thread involved.
    void mergesDeviceFiles()
    {
        QFETCH(QString, own);
        QFETCH(QStringList, names);
        QFETCH(QByteArrayList, contents);
        QFETCH(QString, merged);
        QFETCH(qint64, othersTotal);
        QFETCH(QStringList, othersUnlocked);
        QFETCH(QStringList, skipped);
        QFETCH(QString, reason);

        // Names and contents are paired by index, so each row must give lists of the same length.
        QList<DeviceFile> files;
        for (qsizetype i = 0; i < names.size(); ++i)
            files.append({names.at(i), contents.at(i)});
        const OtherDevices others = readOtherDevices(kOwnId, files);
        QCOMPARE(sharedHistory(kOwnId, *OrderedHistory::fromJson(own), others.records).toJson(), merged);
        QCOMPARE(others.totalPomodoros(), othersTotal);
        QCOMPARE(others.unlockedAchievements(), othersUnlocked);
        QStringList skippedNames;
        for (const OtherDevices::Skipped &s : others.skipped)
            skippedNames << s.name;
        QCOMPARE(skippedNames, skipped);
        // A row with a reason must also list at least one skip, since first() is taken on the skip
        // list.
        if (!reason.isEmpty())
            QVERIFY2(others.skipped.first().reason.contains(reason), qPrintable(others.skipped.first().reason));
    }

    // The file a machine writes reads back as it was, "focusHistory" in its
    // stored form, character for character.
    void deviceFileKeepsTheStoredHistory()
    {
        // The category holds a non-ASCII letter and quotes, and the days are stored with d10
        // before d09, so any re-serializing would show up in the bytes.
        const QString stored = history({day(QStringLiteral("2026-03-10"), 2, 50, {QStringLiteral("Wörk \"x\"")}),
                                        day(QStringLiteral("2026-03-09"), 1, 25, {})});
        const QByteArray json = record(kOwnId, stored, {QStringLiteral("first_focus")}, 3);
        // The stored history must appear in the record byte for byte, after its "focusHistory"
        // key.
        QVERIFY(json.contains("\"focusHistory\":" + stored.toUtf8()));
        const std::optional<DeviceRecord> back = DeviceRecord::fromJson(json);
        QVERIFY(back);
        QCOMPARE(back->deviceId, kOwnId);
        // After parsing, the keys come back in date order, unlike the stored text.
        QCOMPARE(back->history.keys(), (QStringList{QStringLiteral("2026-03-09"), QStringLiteral("2026-03-10")}));
        QCOMPARE(back->history.find(QStringLiteral("2026-03-10"))->categories.first(), QStringLiteral("Wörk \"x\""));
        QCOMPARE(back->totalPomodoros, 3);
    }

    // Two profiles share one folder: each writes its own file alone, each
    // shows the sum, and sync off gives back the local view.
    void twoProfilesShareOneFolder()
    {
        // Each profile has its own preference file, and both point at one shared folder.
        QTemporaryDir tmp;
        const QString shared = tmp.filePath(QStringLiteral("Sync"));
        QVERIFY(QDir().mkpath(shared));
        Profile a(tmp.filePath(QStringLiteral("a/preferences.json")));
        Profile b(tmp.filePath(QStringLiteral("b/preferences.json")));
        // The spies record every write result from each profile, to check later which files each
        // one wrote.
        QSignalSpy writtenA(&a.folder, &SyncFolder::written);
        QSignalSpy writtenB(&b.folder, &SyncFolder::written);
        // A has history from before sync was turned on.
        a.clock.setNow(QDateTime(QDate(2026, 3, 9), QTime(9, 0)));
        a.completePeriod(QStringLiteral("Work"));
        a.clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        // Snapshot of the stored history before sync, compared later to show the stored text is
        // only extended.
        const QString aBefore = a.storedHistory();

        // Setting the folder is what gives each profile its device id; the next two lines check
        // that one exists and that the two differ.
        a.settings->setSyncFolder(shared);
        b.settings->setSyncFolder(shared);
        QVERIFY(!a.settings->syncDeviceId().isEmpty());
        QVERIFY(a.settings->syncDeviceId() != b.settings->syncDeviceId());
        // Counts so far: A has 1 yesterday and 2 today of 25 minutes, B has 3 today of 25, 50 and
        // 25 minutes. Together that is 6 periods and 175 minutes, with 5 of them today.
        a.completePeriod(QStringLiteral("Work"));
        a.completePeriod(QStringLiteral("Work"));
        b.completePeriod(QStringLiteral("Study"));
        b.completePeriod(QStringLiteral("Work"), 50);
        b.completePeriod(QStringLiteral("Study"));

        for (Profile *p : {&a, &b}) {
            // Another device's file arrives through a file watch and a
            // reader thread: slow on a busy machine.
            QTRY_COMPARE_WITH_TIMEOUT(p->history->totalPomodoros(), 6, 20000);
            QCOMPARE(p->history->totalFocusTime(), qint64(175) * 60000);
            QCOMPARE(p->history->currentStreak(), 2); // yesterday on A, today on both
            QCOMPARE(p->history->sharedToday().pomodoros, 5);
            // The last week entry is today. The categories are sorted because only the set is
            // checked here; the order is compared across machines just below.
            QStringList categories = p->history->getWeekHistory().last().categories;
            categories.sort();
            QCOMPARE(categories, (QStringList{QStringLiteral("Study"), QStringLiteral("Work")}));
            // The achievements store catches up on its own, so it gets a separate wait.
            QTRY_COMPARE(p->achievements->totalPomodoros(), 6);
        }
        // The same order on both machines, whichever device id comes first.
        QCOMPARE(a.history->getWeekHistory(), b.history->getWeekHistory());
        QCOMPARE(a.history->getCategoryStats(), b.history->getCategoryStats());
        // Today's counter and the stored values stay each machine's own, also
        // when saved while the others' periods are in view.
        b.completePeriod(QStringLiteral("Study"));
        QTRY_COMPARE_WITH_TIMEOUT(a.history->totalPomodoros(), 7, 20000);
        QCOMPARE(b.history->totalPomodoros(), 7);
        QCOMPARE(a.history->todayPomodoros(), 2);
        QCOMPARE(b.history->todayPomodoros(), 4);
        // A's own count stays 3, and the stored values are own values. A stores a streak of 2 from
        // its own yesterday and today, and B stores 1 since it has today only, while the shared
        // streak is 2.
        QCOMPARE(a.achievements->ownTotalPomodoros(), 3);
        QCOMPARE(a.prefs->getInt(QStringLiteral("currentStreak")), 2);
        QCOMPARE(b.prefs->getInt(QStringLiteral("currentStreak")), 1);
        QCOMPARE(b.prefs->getInt(QStringLiteral("totalPomodoros")), 4);
        QCOMPARE(a.storedHistory(), a.history->ownHistory().toJson());
        // chopped(1) drops the closing brace, so the stored text must begin with the whole
        // pre-sync day entry unchanged, with later days only appended.
        QVERIFY(a.storedHistory().startsWith(aBefore.chopped(1)));

        // Each file holds its machine's periods, and only its machine wrote it.
        a.folder.waitUntilIdle();
        b.folder.waitUntilIdle();
        QTRY_COMPARE(readRecord(a.file()).value_or(DeviceRecord{}).history.toJson(), a.storedHistory());
        QTRY_COMPARE(readRecord(b.file()).value_or(DeviceRecord{}).history.toJson(), b.storedHistory());
        QCOMPARE(readRecord(b.file())->totalPomodoros, 4);
        // Every write reported by each profile must name its own file and have succeeded, so
        // neither profile wrote the other's file.
        for (const auto &[spy, name] : {std::pair{&writtenA, DeviceRecord::fileName(a.settings->syncDeviceId())},
                                        std::pair{&writtenB, DeviceRecord::fileName(b.settings->syncDeviceId())}}) {
            QVERIFY(!spy->isEmpty());
            for (const QList<QVariant> &args : *spy) {
                const auto result = args.first().value<SyncFolder::WriteResult>();
                QCOMPARE(result.name, name);
                QVERIFY(result.ok);
            }
        }
        // Only the two device files are left in the subfolder, with no temporary files beside
        // them.
        QCOMPARE(QDir(SyncFolder::subfolder(shared)).entryList(QDir::Files).size(), 2);

        // Sync off: A's own figures again, B's file still there.
        const QString id = a.settings->syncDeviceId();
        // An empty folder turns sync off. A's figures fall back to its own: 3 periods, 2 today,
        // Work only, and a streak of 2 from its own two days.
        a.settings->setSyncFolder(QString());
        QCOMPARE(a.history->totalPomodoros(), 3);
        QCOMPARE(a.history->sharedToday().pomodoros, 2);
        QCOMPARE(a.history->getWeekHistory().last().categories, QStringList{QStringLiteral("Work")});
        QCOMPARE(a.history->currentStreak(), 2);
        QCOMPARE(a.achievements->totalPomodoros(), 3);
        QCOMPARE(a.settings->syncDeviceId(), id); // made once per profile
        // Turning sync off leaves the other machine's file in place.
        QVERIFY(QFile::exists(b.file()));
        QCOMPARE(a.storedHistory(), a.history->ownHistory().toJson());
    }

    // A count reached only together unlocks; another machine's unlocks show
    // here without becoming this machine's stored ones.
    void achievementsFollowTheSharedCounts()
    {
        QTemporaryDir tmp;
        Profile a(tmp.filePath(QStringLiteral("a/preferences.json")));
        const QString shared = tmp.filePath(QStringLiteral("Sync"));
        // The other machine's file is written before sync is turned on, so it is read on the first
        // scan. It holds no history, a total of 9 and early_bird.
        writeFile(SyncFolder::subfolder(shared) + QStringLiteral("/device-bbbb.json"),
                  record(QStringLiteral("bbbb"), QStringLiteral("{}"), {QStringLiteral("early_bird")}, 9));
        a.settings->setSyncFolder(shared);
        QTRY_COMPARE(a.achievements->totalPomodoros(), 9);
        const auto unlocked = [&a] {
            QStringList ids;
            for (const Achievement &x : a.achievements->unlockedAchievements())
                ids << x.id;
            return ids;
        };
        // Nine together reach "first focus" already.
        QCOMPARE(unlocked(), (QStringList{QStringLiteral("first_focus"), QStringLiteral("early_bird")}));
        QCOMPARE(a.prefs->getString(QStringLiteral("unlockedAchievements")), QStringLiteral("[\"first_focus\"]"));
        a.completePeriod(QStringLiteral("Work"));
        // The tenth period, this machine's first, reaches pomo_10 together. The list follows the
        // achievements' own order, since early_bird was unlocked before pomo_10 but is listed
        // after it.
        QCOMPARE(unlocked(), (QStringList{QStringLiteral("first_focus"), QStringLiteral("pomo_10"), QStringLiteral("early_bird")}));
        QCOMPARE(a.prefs->getString(QStringLiteral("unlockedAchievements")), QStringLiteral("[\"first_focus\",\"pomo_10\"]"));
        QCOMPARE(a.prefs->getInt(QStringLiteral("totalPomodoros")), 1);
    }

    // An unmounted folder turns sync off until it is back; periods completed
    // meanwhile are kept and reach the folder once it is.
    void folderVanishesAndComesBack()
    {
        QTemporaryDir tmp;
        const QString shared = tmp.filePath(QStringLiteral("Sync"));
        const QString away = tmp.filePath(QStringLiteral("Sync.away"));
        writeFile(SyncFolder::subfolder(shared) + QStringLiteral("/device-bbbb.json"),
                  record(QStringLiteral("bbbb"), history({day(QStringLiteral("2026-03-10"), 4, 100, {QStringLiteral("Study")})})));
        // The log capture is made before the profile, so the profile's first messages are caught.
        LogCapture log("borrit.sync");
        Profile a(tmp.filePath(QStringLiteral("a/preferences.json")));
        a.settings->setSyncFolder(shared);
        a.completePeriod(QStringLiteral("Work"));
        // 4 periods from the other file plus 1 own give 5.
        QTRY_COMPARE(a.history->totalPomodoros(), 5);
        QTRY_VERIFY(QFile::exists(a.file()));

        // Renaming the folder away looks to the program like an unmount. The total falls back to
        // the single own period, and sync stays on in settings while not active.
        QVERIFY(QDir().rename(shared, away));
        QTRY_COMPARE(a.history->totalPomodoros(), 1);
        QVERIFY(a.sync->isOn());
        QVERIFY(!a.sync->isActive());
        // A period completed while the folder is away is still counted and stored locally.
        a.completePeriod(QStringLiteral("Work"));
        QCOMPARE(a.history->totalPomodoros(), 2);
        QCOMPARE(a.history->todayPomodoros(), 2);
        // The rescan and the short wait give any attempt to recreate the folder time to happen
        // before the checks below.
        a.sync->rescan();
        a.folder.waitUntilIdle();
        QTest::qWait(50);
        // Nor does a write that was already on its way make it anew.
        QSignalSpy written(&a.folder, &SyncFolder::written);
        // A direct write to the missing folder must report failure and must not make the folder
        // again.
        a.folder.writeOwn(shared, DeviceRecord::fileName(a.settings->syncDeviceId()), "{}");
        QTRY_COMPARE(written.size(), 1);
        QVERIFY(!written.first().first().value<SyncFolder::WriteResult>().ok);
        QVERIFY2(!QFileInfo::exists(shared), "the missing folder was made anew");
        // Exactly one "The sync folder" message so far, however many scans or writes have failed.
        QCOMPARE(log.matching(QStringLiteral("The sync folder")).size(), 1);

        QVERIFY(QDir().rename(away, shared));
        // The folder is expected back within three missing-folder retry intervals: 4 from the
        // other file plus 2 own give 6.
        QTRY_COMPARE_WITH_TIMEOUT(a.history->totalPomodoros(), 6, QtSyncFolder::kMissingRetryMs * 3);
        // The own file then holds the period completed while the folder was away.
        QTRY_COMPARE(readRecord(a.file()).value_or(DeviceRecord{}).history.toJson(), a.storedHistory());
        QCOMPARE(log.matching(QStringLiteral("The sync folder")),
                 (QStringList{QStringLiteral("The sync folder %1 is not there; syncing is off until it is back").arg(shared),
                              QStringLiteral("The sync folder %1 is back").arg(shared)}));
        // The stored folder setting survives the outage unchanged.
        QCOMPARE(a.settings->syncFolder(), shared);
    }

    // A file that cannot be written says so once; the other machines still
    // count and the local history is as it would be without sync.
    void readOnlyFolderLeavesTheLocalHistory()
    {
        QTemporaryDir tmp;
        const QString shared = tmp.filePath(QStringLiteral("Sync"));
        QVERIFY(QDir().mkpath(shared));
        bool mounted = false;
        // Root can write through any file mode, so for root a tmpfs is mounted on the folder and
        // later remounted read-only; otherwise the write bits are taken away.
        if (::geteuid() == 0) {
            // Root writes through any mode: a read-only file system it is.
            if (::mount("tmpfs", QFile::encodeName(shared).constData(), "tmpfs", 0, "size=256k") != 0)
                QSKIP("root, and no tmpfs can be mounted to make a read-only folder");
            mounted = true;
        }
        // The guard is set before any check that can fail, so a mounted tmpfs is always detached,
        // lazily, when the test ends.
        auto unmount = qScopeGuard([&] {
            if (mounted)
                ::umount2(QFile::encodeName(shared).constData(), MNT_DETACH);
        });
        // The other machine's file is written while the folder can still be written.
        writeFile(SyncFolder::subfolder(shared) + QStringLiteral("/device-bbbb.json"),
                  record(QStringLiteral("bbbb"), history({day(QStringLiteral("2026-03-10"), 4, 100, {QStringLiteral("Study")})})));
        if (mounted)
            QCOMPARE(::mount(nullptr, QFile::encodeName(shared).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
        else
            QVERIFY(QFile::setPermissions(SyncFolder::subfolder(shared), QFileDevice::ReadOwner | QFileDevice::ExeOwner));

        LogCapture log("borrit.sync");
        Profile a(tmp.filePath(QStringLiteral("a/preferences.json")));
        a.settings->setSyncFolder(shared);
        a.completePeriod(QStringLiteral("Work"));
        a.completePeriod(QStringLiteral("Work"));
        // 4 from the other file plus 2 own give 6, although the own file could not be written.
        QTRY_COMPARE(a.history->totalPomodoros(), 6);
        QTRY_VERIFY(a.sync->writeFailing());
        // A third period causes another failed write, which must not be logged again.
        a.completePeriod(QStringLiteral("Work"));
        a.folder.waitUntilIdle();
        QTRY_COMPARE_WITH_TIMEOUT(a.history->totalPomodoros(), 7, 20000);
        // One "Could not write" message across all the failed writes.
        QCOMPARE(log.matching(QStringLiteral("Could not write")).size(), 1);
        QCOMPARE(a.history->todayPomodoros(), 3);
        QCOMPARE(a.history->ownHistory().entries().first().pomodoros, 3);
        QCOMPARE(a.storedHistory(), a.history->ownHistory().toJson());
        // Only the other machine's file is there; no own file or temporary file was left behind.
        QCOMPARE(QDir(SyncFolder::subfolder(shared)).entryList(QDir::Files), QStringList{QStringLiteral("device-bbbb.json")});
    }

    // A broken file is told once, and read again once it changes.
    void brokenFileIsToldOnceAndReadAgainWhenItChanges()
    {
        QTemporaryDir tmp;
        const QString shared = tmp.filePath(QStringLiteral("Sync"));
        const QString other = SyncFolder::subfolder(shared) + QStringLiteral("/device-bbbb.json");
        const QByteArray full = record(QStringLiteral("bbbb"), history({day(QStringLiteral("2026-03-10"), 4, 100, {})}));
        // The last 10 bytes are cut off, as if the file were still being written.
        writeFile(other, full.left(full.size() - 10)); // the engine is still writing it
        LogCapture log("borrit.sync");
        Profile a(tmp.filePath(QStringLiteral("a/preferences.json")));
        a.settings->setSyncFolder(shared);
        QTRY_COMPARE(log.matching(QStringLiteral("Skipping device-bbbb.json")).size(), 1);
        // A rescan and a new period read the folder again, but the unchanged broken file must not
        // be logged a second time.
        a.sync->rescan();
        a.completePeriod(QStringLiteral("Work"));
        QTRY_VERIFY(QFile::exists(a.file()));
        a.folder.waitUntilIdle();
        // Only the own period counts while the other file is broken.
        QCOMPARE(a.history->totalPomodoros(), 1);
        QCOMPARE(log.matching(QStringLiteral("Skipping")).size(), 1);
        // Replaced as a sync engine does: written beside it, then renamed over it.
        writeFile(other + QStringLiteral(".part"), full);
        QCOMPARE(std::rename(QFile::encodeName(other + QStringLiteral(".part")).constData(), QFile::encodeName(other).constData()), 0);
        // Once the file changes it is read again: 4 plus 1 give 5, with no new message.
        QTRY_COMPARE(a.history->totalPomodoros(), 5);
        QCOMPARE(log.matching(QStringLiteral("Skipping")).size(), 1);
    }

    // The program as started, on fakes: its stored folder is read once the
    // first frame is on screen, and what it shows follows the other machine.
    void theProgramShowsTheOtherMachines()
    {
        initHarness();
        // The guard resets the harness even when a check below fails.
        auto reset = qScopeGuard([this] { resetHarness(); });
        const QString own = history({day(QStringLiteral("2026-03-10"), 1, 25, {QStringLiteral("Study")})});
        // The preferences hold a stored folder, this machine's id and 1 Study period today. The
        // fake folder holds the other machine's file with 2 periods yesterday, 3 today, streak_3
        // and a total of 5.
        fake->prefs.setString(QStringLiteral("syncFolder"), QStringLiteral("/media/Focus"));
        fake->prefs.setString(QStringLiteral("syncDeviceId"), kOwnId);
        fake->prefs.setString(QStringLiteral("focusHistory"), own);
        fake->syncFolder.shared->files.insert(
            QStringLiteral("device-bbbb.json"),
            record(QStringLiteral("bbbb"),
                   history({day(QStringLiteral("2026-03-09"), 2, 50, {QStringLiteral("Work")}),
                            day(QStringLiteral("2026-03-10"), 3, 75, {QStringLiteral("Work")})}),
                   {QStringLiteral("streak_3")}, 5));
        // The stored folder is read only after the first frame is on screen, so QTRY waits for the
        // totals.
        show({1200, 800});
        // 1 own period plus 2 and 3 from the other machine give 6.
        QTRY_COMPARE(store<HistoryProvider>()->totalPomodoros(), 6);
        // The stored path reaches the folder service as it was stored.
        QCOMPARE(fake->syncFolder.folder, QStringLiteral("/media/Focus"));
        // The streak of 2 counts yesterday, from the other machine only, and today.
        QCOMPARE(store<HistoryProvider>()->currentStreak(), 2);
        QCOMPARE(store<HistoryProvider>()->todayPomodoros(), 1); // the timer screen's counter stays this machine's
        QVERIFY(store<AchievementsProvider>()->achievements().at(1).unlocked); // streak_3, from the other machine
        // The program writes its own file, and that file holds only its own history, not the
        // merged one.
        QTRY_VERIFY(fake->syncFolder.shared->files.contains(DeviceRecord::fileName(kOwnId)));
        QCOMPARE(DeviceRecord::fromJson(fake->syncFolder.shared->files.value(DeviceRecord::fileName(kOwnId)))->history.toJson(), own);
        // Every write went to the own file only, never to the other machine's.
        QCOMPARE(QSet<QString>(fake->syncFolder.writes.cbegin(), fake->syncFolder.writes.cend()), QSet<QString>{DeviceRecord::fileName(kOwnId)});
        // The stored history stays the own history and is not replaced by the merged view.
        QCOMPARE(fake->prefs.getString(QStringLiteral("focusHistory")), own);
    }
};

QTEST_MAIN(SyncTest)
#include "test_sync.moc"
