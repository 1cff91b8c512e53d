/*
 * Tests SettingsProvider over FakePreferenceStore, and twice over a JsonPreferenceStore writing a
 * real file in a temporary directory. make() builds a provider on a store and runs pending events
 * so its queued load has finished; the tests then call setters and category operations and check
 * values(), the Store::changed signal and the fake store's write log. init gives every test
 * function and data row a new fake store, so nothing stored leaks between them. A restart is
 * modelled by making a second provider over the same store and reading back what the first one
 * saved.
 */
#include "providers/settings_provider.h"
#include "support/fake_preference_store.h"
#include "support/log_capture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

namespace {
// The list the provider reports when no usable list is stored. QCOMPARE checks whole-list
// equality, so the order counts as well as the names.
const QStringList kBuiltIns = {"Study", "Work", "Exercise", "Reading", "Coding", "Creative"};

// The six per-category values as one list: focus, short break, long break,
// interval, daily goal, theme position.
QList<int> values(const SettingsProvider &s)
{
    // The order here is the order of categoryKeys' suffixes and the field index used by
    // storedValuesAreBroughtIntoThePickersRanges (0 focus … 4 goal). The theme is cast to int so
    // it compares as a plain position.
    return {s.focusDuration(),     s.breakDuration(), s.longBreakDuration(),
            s.longBreakInterval(), s.dailyGoal(),     int(s.currentTheme())};
}

// What a category without a record reports, such as an id that is not listed or one added by
// addCategory. Its theme position is 10.
const QList<int> kDefaultRecord = {25, 5, 15, 4, 2, 10};

// The fake store's log entries for one category, in the order a save writes them. For "Work" the
// list runs from "set:Work_focusDuration" to "set:Work_theme". With an empty id it gives bare
// suffixes such as "set:_dailyGoal", which the ranges test turns into keys.
QStringList categoryKeys(const QString &id)
{
    QStringList keys;
    for (const char *suffix :
         {"_focusDuration", "_breakDuration", "_longBreakDuration", "_longBreakInterval", "_dailyGoal", "_theme"})
        keys << "set:" + id + QLatin1String(suffix);
    return keys;
}
} // namespace

// Each slot gets its own FakePreferenceStore through init. Data-driven slots run once per row, and
// each row also starts clean.
class SettingsProviderTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePreferenceStore> prefs;

    // A null store means the per-test fake. Without processEvents the load has not run yet:
    // isLoaded() is false and the provider still reports the built-ins whatever is stored.
    std::unique_ptr<SettingsProvider> make(PreferenceStore *store = nullptr)
    {
        auto s = std::make_unique<SettingsProvider>(store ? *store : *prefs);
        QCoreApplication::processEvents(); // let the queued load run
        return s;
    }

private slots:
    void init() { prefs = std::make_unique<FakePreferenceStore>(); }

    // Built directly rather than through make() so the state before the queued load can be seen.
    // The load emits changed exactly once, and Study's goal of 4 differs from the default record's
    // 2.
    void freshStoreLoadsBuiltInsAndNotifies()
    {
        SettingsProvider s(*prefs);
        QSignalSpy spy(&s, &Store::changed);
        QVERIFY(!s.isLoaded());
        QCOMPARE(s.allCategories(), kBuiltIns);
        QCoreApplication::processEvents();
        QVERIFY(s.isLoaded());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(s.allCategories(), kBuiltIns);
        QCOMPARE(s.currentCategory(), QStringLiteral("Study"));
        QCOMPARE(values(s), (QList<int>{25, 5, 15, 4, 4, 10}));
        QCOMPARE(s.locale(), std::nullopt);
        QVERIFY(s.isFirstLaunch());
        QVERIFY(s.silenceNotifications());
        QCOMPARE(s.currentSound(), QStringLiteral("none"));
        QCOMPARE(s.volume(), 0.5);
        // Loading writes nothing; defaults reach the store only on the first save.
        QVERIFY(prefs->writes().isEmpty()); // loading writes nothing
    }

    void builtInCategoriesCarryTheirOwnRhythmAndTheme_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("Study") << "Study" << QList<int>{25, 5, 15, 4, 4, 10};
        QTest::newRow("Work") << "Work" << QList<int>{50, 10, 20, 4, 6, 1};
        QTest::newRow("Exercise") << "Exercise" << QList<int>{30, 5, 15, 4, 2, 8};
        QTest::newRow("Reading") << "Reading" << QList<int>{45, 10, 20, 4, 3, 2};
        QTest::newRow("Coding") << "Coding" << QList<int>{45, 10, 20, 4, 5, 7};
        QTest::newRow("Creative") << "Creative" << QList<int>{30, 5, 15, 4, 3, 4};
        // The fallback record is used for any id that is not listed, with no error.
        QTest::newRow("no record: defaults") << "Nowhere" << kDefaultRecord;
        // Ids are case-sensitive: "study" does not match Study's record.
        QTest::newRow("other case: no record") << "study" << kDefaultRecord;
    }
    void builtInCategoriesCarryTheirOwnRhythmAndTheme()
    {
        QFETCH(QString, id);
        QFETCH(QList<int>, expected);
        auto s = make();
        s->setCategory(id);
        QCOMPARE(s->currentCategory(), id);
        QCOMPARE(values(*s), expected);
    }

    // A save rewrites the whole stored form: the list, then each listed category's six keys in
    // list order, then the global and carried keys, then one flush.
    void everyChangeSavesTheCompleteStoredFormInOrder()
    {
        auto s = make();
        s->addCategory(QStringLiteral("Mine"));
        QSignalSpy spy(s.get(), &Store::changed);
        // The log is cleared after addCategory so that it holds only setDailyGoal's save.
        prefs->clearLog();
        s->setDailyGoal(7);
        QCOMPARE(spy.count(), 1);
        QStringList expected{"set:categories"};
        for (const QString &id : kBuiltIns + QStringList{"Mine"})
            expected += categoryKeys(id);
        expected << "set:silenceNotifications"
                 << "set:currentSound"
                 << "set:volume"
                 << "set:currentCategory"
                 << "set:locale"
                 << "set:isFirstLaunch"
                 << "set:animations"
                 << "set:showInPanel"
                 << "set:desktopNotifications"
                 << "flush";
        QCOMPARE(prefs->log, expected);

        QCOMPARE(prefs->getStringList("categories"), kBuiltIns + QStringList{"Mine"});
        QCOMPARE(prefs->getInt("Study_dailyGoal"), 7);
        // Never set by the test, yet written: the save stores each built-in's full record,
        // including its theme.
        QCOMPARE(prefs->getInt("Study_theme"), 10);
        QCOMPARE(prefs->getInt("Work_theme"), 1);
        QCOMPARE(prefs->getInt("Mine_focusDuration"), 25);
        QCOMPARE(prefs->getBool("silenceNotifications"), true);
        QCOMPARE(prefs->getString("currentSound"), QStringLiteral("none"));
        QCOMPARE(prefs->getDouble("volume"), 0.5);
        QCOMPARE(prefs->getString("currentCategory"), QStringLiteral("Study"));
        // No chosen language is stored as the text "auto", not as an absent key.
        QCOMPARE(prefs->getString("locale"), QStringLiteral("auto"));
        QCOMPARE(prefs->getBool("isFirstLaunch"), true);
    }

    // Setters touch only the current category's record. Work's values change and Study's stay as
    // built in; AppThemeType::rose reads back as position 5.
    void settersChangeOnlyTheCurrentCategory()
    {
        auto s = make();
        s->setCategory(QStringLiteral("Work"));
        s->setFocusDuration(40);
        s->setBreakDuration(7);
        s->setLongBreakDuration(25);
        s->setLongBreakInterval(3);
        s->setDailyGoal(9);
        s->setTheme(AppThemeType::rose);
        QCOMPARE(values(*s), (QList<int>{40, 7, 25, 3, 9, 5}));
        s->setCategory(QStringLiteral("Study"));
        QCOMPARE(values(*s), (QList<int>{25, 5, 15, 4, 4, 10}));

        // Survives a restart.
        auto again = make();
        // A new provider over the same store reads the saved record, so the changes were written
        // rather than only held in memory.
        again->setCategory(QStringLiteral("Work"));
        QCOMPARE(values(*again), (QList<int>{40, 7, 25, 3, 9, 5}));
    }

    // The current id is not in the list, so there is no record to change: values() stays on the
    // defaults. Each setter still saves and emits changed (two setters, two flushes), but no key
    // is written under the unlisted id.
    void setterWithoutARecordStillSavesAndNotifies()
    {
        auto s = make();
        s->setCategory(QStringLiteral("Nowhere"));
        QSignalSpy spy(s.get(), &Store::changed);
        prefs->clearLog();
        s->setFocusDuration(40);
        s->setTheme(AppThemeType::neon);
        QCOMPARE(values(*s), kDefaultRecord);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(prefs->log.count(QStringLiteral("flush")), 2);
        QVERIFY(!prefs->log.contains(QStringLiteral("set:Nowhere_focusDuration")));
    }

    // A stored list replaces the built-ins entirely. Stored keys overlay each category's base
    // record: Mine gets goal 12 and theme 3 over the defaults, and Work keeps its built-in
    // 10/20/4/6/1 with only focus 33 taken from the store.
    void storedListAndRecordsReplaceTheBuiltIns()
    {
        prefs->setStringList("categories", {"Work", "Mine"});
        prefs->setInt("Work_focusDuration", 33);
        prefs->setInt("Mine_theme", 3);
        prefs->setInt("Mine_dailyGoal", 12);
        prefs->setString("currentCategory", "Mine");
        auto s = make();
        QCOMPARE(s->allCategories(), (QStringList{"Work", "Mine"}));
        QCOMPARE(values(*s), (QList<int>{25, 5, 15, 4, 12, 3}));
        s->setCategory(QStringLiteral("Work"));
        QCOMPARE(values(*s), (QList<int>{33, 10, 20, 4, 6, 1}));

        // Hidden built-ins are not saved.
        QVERIFY(!prefs->log.contains(QStringLiteral("set:Study_focusDuration")));
        // Only listed ids are saved, so Study's keys never appear once it is left out of the list.
        QVERIFY(prefs->log.contains(QStringLiteral("set:Mine_focusDuration")));
    }

    // A current id that is unusable falls back to the first listed id. An unusable list falls back
    // to the built-ins, where "Coding" or "Work" are then valid current ids and kept.
    void loadFallsBackOnMissingOrUnusableValues_data()
    {
        QTest::addColumn<QVariant>("categories");
        QTest::addColumn<QVariant>("current");
        QTest::addColumn<QStringList>("expectedList");
        QTest::addColumn<QString>("expectedCurrent");
        const QStringList two{"Work", "Mine"};
        QTest::newRow("current not listed") << QVariant(two) << QVariant("Gone") << two << "Work";
        QTest::newRow("current absent") << QVariant(two) << QVariant() << two << "Work";
        QTest::newRow("current is a number") << QVariant(two) << QVariant(3) << two << "Work";
        QTest::newRow("current differs in case") << QVariant(two) << QVariant("mine") << two << "Work";
        QTest::newRow("empty list") << QVariant(QStringList()) << QVariant("Coding") << kBuiltIns << "Coding";
        QTest::newRow("list is a text") << QVariant("Work") << QVariant("Work") << kBuiltIns << "Work";
    }
    void loadFallsBackOnMissingOrUnusableValues()
    {
        QFETCH(QVariant, categories);
        QFETCH(QVariant, current);
        QFETCH(QStringList, expectedList);
        QFETCH(QString, expectedCurrent);
        // Writes each value with the type the row names, so a plain text under "categories" takes
        // the wrong-type path.
        if (categories.typeId() == QMetaType::QStringList)
            prefs->setStringList("categories", categories.toStringList());
        else
            prefs->setString("categories", categories.toString());
        // An invalid QVariant leaves the key absent, and a number exercises the wrong-type path.
        if (current.typeId() == QMetaType::QString)
            prefs->setString("currentCategory", current.toString());
        else if (current.isValid())
            prefs->setInt("currentCategory", current.toInt());
        auto s = make();
        QCOMPARE(s->allCategories(), expectedList);
        QCOMPARE(s->currentCategory(), expectedCurrent);
    }

    // Values the pickers cannot give (a damaged or hand-edited file) are brought
    // into their ranges and logged: no period of -5 or 0 minutes, none that
    // overflows, no goal of 0.
    void storedValuesAreBroughtIntoThePickersRanges_data()
    {
        // field indexes values(); stored is 64-bit so rows can go beyond the int range.
        QTest::addColumn<int>("field"); // position in values()
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<int>("loaded");
        QTest::newRow("focus -5") << 0 << qint64(-5) << 1;
        QTest::newRow("focus 0") << 0 << qint64(0) << 1;
        // 99999999 is above 180, so it loads as 180 and logs "… outside 1..180; using 180".
        QTest::newRow("focus 99999999") << 0 << qint64(99999999) << 180;
        QTest::newRow("focus 180") << 0 << qint64(180) << 180;
        // 2^40 does not fit in an int; the row checks that it is clamped to 180 rather than
        // wrapped to some other value.
        QTest::newRow("short break 2^40") << 1 << (qint64(1) << 40) << 180;
        QTest::newRow("long break -2^40") << 2 << -(qint64(1) << 40) << 1;
        QTest::newRow("interval 0") << 3 << qint64(0) << 1;
        QTest::newRow("interval 11") << 3 << qint64(11) << 10;
        QTest::newRow("interval 10") << 3 << qint64(10) << 10;
        QTest::newRow("goal 0") << 4 << qint64(0) << 1;
        QTest::newRow("goal 51") << 4 << qint64(51) << 50;
        QTest::newRow("goal 1") << 4 << qint64(1) << 1;
    }
    void storedValuesAreBroughtIntoThePickersRanges()
    {
        QFETCH(int, field);
        QFETCH(qint64, stored);
        QFETCH(int, loaded);
        // For field 3, categoryKeys(QString()).at(3) is "set:_longBreakInterval"; mid(4) drops
        // "set:", and prepending gives "Work_longBreakInterval".
        const QString key = QStringLiteral("Work") + categoryKeys(QString()).at(field).mid(4);
        // The range text the provider logs: 1..10 for the interval, 1..50 for the goal, and 1..180
        // for the three periods.
        const QString range = field == 3 ? "1..10" : field == 4 ? "1..50" : "1..180";
        prefs->setInt(key, stored);
        // Making Work current lets values() show the loaded, clamped value.
        prefs->setString("currentCategory", "Work");
        LogCapture log("borrit.settings");
        auto s = make();
        QCOMPARE(values(*s).at(field), loaded);
        // A value already in range is loaded silently.
        if (stored == loaded)
            QCOMPARE(log.texts(), QStringList());
        else
            QCOMPARE(log.texts(), QStringList{QStringLiteral("The stored value under \"%1\" (%2) is outside %3; using %4")
                                                  .arg(key).arg(stored).arg(range).arg(loaded)});
    }

    // A value of another type than its key's was not written by the app: it is
    // logged and the default stays.
    void wrongTypedValuesAreLoggedAndIgnored()
    {
        // Each key holds another type than the one the provider reads. The expected log order
        // (focus, locale, isFirstLaunch) is the provider's reading order, not the order written
        // here.
        prefs->setString("Study_focusDuration", "40");
        prefs->setInt("isFirstLaunch", 0);
        prefs->setBool("locale", true);
        LogCapture log("borrit.settings");
        auto s = make();
        QCOMPARE(s->focusDuration(), 25);
        QVERIFY(s->isFirstLaunch());
        QCOMPARE(s->locale(), std::nullopt);
        QCOMPARE(log.texts(), (QStringList{
                                  R"(Ignoring the stored value under "Study_focusDuration": it is not an integer)",
                                  R"(Ignoring the stored value under "locale": it is not a text)",
                                  R"(Ignoring the stored value under "isFirstLaunch": it is not a boolean)",
                              }));
    }

    // Blank ids, including whitespace-only ones, are dropped and counted in one log line. If none
    // remains, the built-ins are used. A non-blank id such as " Mine" is kept untrimmed on load,
    // unlike addCategory, which trims.
    void blankCategoryIdsAreDropped_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<QString>("logged");
        QTest::newRow("some blank") << QStringList{"Work", "", "  ", "Mine", "\t"} << QStringList{"Work", "Mine"}
                                    << R"(Dropped 3 blank ids from the stored "categories")";
        QTest::newRow("all blank") << QStringList{"", " "} << kBuiltIns
                                   << R"(Dropped 2 blank ids from the stored "categories")";
        QTest::newRow("none blank") << QStringList{"Work", " Mine"} << QStringList{"Work", " Mine"} << QString();
    }
    void blankCategoryIdsAreDropped()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, loaded);
        QFETCH(QString, logged);
        prefs->setStringList("categories", stored);
        LogCapture log("borrit.settings");
        auto s = make();
        QCOMPARE(s->allCategories(), loaded);
        QCOMPARE(log.texts(), logged.isEmpty() ? QStringList() : QStringList{logged});
    }

    // Eleven positions, 0 through 10, are accepted. Anything else, or a text, keeps Work's
    // built-in theme 1. 2^32 would read as 0 if cut to 32 bits, so that row checks the value is
    // not truncated.
    void storedThemeOutsideTheElevenIsIgnored_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("theme");
        QTest::newRow("0") << QVariant(0) << 0;
        QTest::newRow("10") << QVariant(10) << 10;
        QTest::newRow("11 keeps ocean") << QVariant(11) << 1;
        QTest::newRow("-1 keeps ocean") << QVariant(-1) << 1;
        QTest::newRow("2^32 keeps ocean") << QVariant(qint64(1) << 32) << 1;
        QTest::newRow("text keeps ocean") << QVariant("3") << 1;
    }
    void storedThemeOutsideTheElevenIsIgnored()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, theme);
        if (stored.typeId() == QMetaType::QString)
            prefs->setString("Work_theme", stored.toString());
        else
            prefs->setInt("Work_theme", stored.toLongLong());
        prefs->setString("currentCategory", "Work");
        auto s = make();
        QCOMPARE(int(s->currentTheme()), theme);
    }

    // addCategory trims the name, compares it case-sensitively with existing ids after trimming,
    // and refuses empty results. An empty "added" marks a refusal.
    void addCategory_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("added"); // empty: refused
        QTest::newRow("trimmed") << "  Deep Work \t" << "Deep Work";
        QTest::newRow("other case is another id") << "study" << "study";
        QTest::newRow("duplicate") << "Study" << "";
        QTest::newRow("duplicate after trimming") << " Work " << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("only spaces") << "   " << "";
    }
    void addCategory()
    {
        QFETCH(QString, name);
        QFETCH(QString, added);
        auto s = make();
        QSignalSpy spy(s.get(), &Store::changed);
        prefs->clearLog();
        s->addCategory(name);
        // A refused name changes nothing: no signal and no write at all.
        if (added.isEmpty()) {
            QCOMPARE(s->allCategories(), kBuiltIns);
            QCOMPARE(spy.count(), 0);
            QVERIFY(prefs->log.isEmpty());
            return;
        }
        QCOMPARE(s->allCategories(), kBuiltIns + QStringList{added});
        // Adding does not switch to the new category, and the new one starts from the default
        // record.
        QCOMPARE(s->currentCategory(), QStringLiteral("Study"));
        QCOMPARE(spy.count(), 1);
        s->setCategory(added);
        QCOMPARE(values(*s), kDefaultRecord);
    }

    void addingARemovedCategoryStartsFromTheDefaults()
    {
        auto s = make();
        // Any save writes every listed category, so Work's built-in focus of 50 is in the store
        // before it is removed.
        s->setCategory(QStringLiteral("Study")); // a first save writes Work's keys
        QCOMPARE(prefs->getInt("Work_focusDuration"), 50);
        s->removeCategory(QStringLiteral("Work"));
        // The removed category's keys stay in the store...
        QCOMPARE(prefs->getInt("Work_focusDuration"), 50);
        QVERIFY(!prefs->getStringList("categories")->contains("Work"));
        // ...until it is added again, whose save overwrites them.
        s->addCategory(QStringLiteral("Work"));
        // Re-adding saves the default record over the old keys: focus 50 becomes 25 and the theme
        // becomes 10.
        QCOMPARE(prefs->getInt("Work_focusDuration"), 25);
        QCOMPARE(prefs->getInt("Work_theme"), 10);
        s->setCategory(QStringLiteral("Work"));
        QCOMPARE(values(*s), kDefaultRecord);
    }

    // Removing the current id makes the first remaining id current. Removal is refused when it
    // would leave the list empty, and this check is by count, so {"A","A"} is also kept as it is.
    void removeCategory_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QStringList>("expectedList");
        QTest::addColumn<QString>("expectedCurrent");
        QTest::newRow("current: first other becomes current")
            << QStringList{"A", "B", "C"} << "B" << "B" << QStringList{"A", "C"} << "A";
        QTest::newRow("current first: next becomes current")
            << QStringList{"A", "B", "C"} << "A" << "A" << QStringList{"B", "C"} << "B";
        QTest::newRow("not current: current kept")
            << QStringList{"A", "B", "C"} << "C" << "A" << QStringList{"B", "C"} << "C";
        QTest::newRow("last one kept") << QStringList{"A"} << "A" << "A" << QStringList{"A"} << "A";
        QTest::newRow("repeated id in an edited list is never emptied")
            << QStringList{"A", "A"} << "A" << "A" << QStringList{"A", "A"} << "A";
    }
    void removeCategory()
    {
        QFETCH(QStringList, list);
        QFETCH(QString, current);
        QFETCH(QString, removed);
        QFETCH(QStringList, expectedList);
        QFETCH(QString, expectedCurrent);
        prefs->setStringList("categories", list);
        prefs->setString("currentCategory", current);
        auto s = make();
        QSignalSpy spy(s.get(), &Store::changed);
        prefs->clearLog();
        s->removeCategory(removed);
        QCOMPARE(s->allCategories(), expectedList);
        QCOMPARE(s->currentCategory(), expectedCurrent);
        // A refusal is recognised by the list staying the same; it must then emit nothing and
        // write nothing.
        const bool refused = expectedList == list;
        QCOMPARE(spy.count(), refused ? 0 : 1);
        QCOMPARE(prefs->log.isEmpty(), refused);
        if (!refused)
            QCOMPARE(prefs->getStringList("categories"), expectedList);
    }

    // A chosen language is stored as its code; none is stored as "auto" and reads back as nullopt.
    // effectiveLocale() resolves nullopt through the system's languages.
    void languageChoiceIsStoredAsCodeOrAuto()
    {
        auto s = make();
        s->setLocale(QStringLiteral("de"));
        QCOMPARE(s->locale(), std::optional<QString>("de"));
        QCOMPARE(prefs->getString("locale"), QStringLiteral("de"));
        QCOMPARE(s->effectiveLocale().language(), QLocale::German);
        // A fresh provider over the same store, so this checks what was written, not the value
        // held in memory.
        QCOMPARE(make()->locale(), std::optional<QString>("de"));

        s->setLocale(std::nullopt);
        QCOMPARE(s->locale(), std::nullopt);
        QCOMPARE(prefs->getString("locale"), QStringLiteral("auto"));
        QCOMPARE(make()->locale(), std::nullopt);
        // Following the system: the first of its preferred languages (the
        // tests run with LANGUAGE=en).
        QCOMPARE(s->effectiveLocale().language(), QLocale::English);
    }

    void firstLaunchIsDoneOnceForGood()
    {
        auto s = make();
        QVERIFY(s->isFirstLaunch());
        s->markFirstLaunchDone();
        QVERIFY(!s->isFirstLaunch());
        QCOMPARE(prefs->getBool("isFirstLaunch"), false);
        QVERIFY(!make()->isFirstLaunch());
    }

    // The panel item and the notifications: on unless stored off, each under
    // a key of its own; turning notifications off leaves the carried
    // "silenceNotifications" as it was.
    void switchesAreOnUnlessStoredOff_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("panel") << "showInPanel";
        QTest::newRow("notifications") << "desktopNotifications";
    }
    void switchesAreOnUnlessStoredOff()
    {
        QFETCH(QString, key);
        // Picks the getter matching the row's key, so one body tests both switches.
        const auto value = [&key](const SettingsProvider &s) {
            return key == QStringLiteral("showInPanel") ? s.showInPanel() : s.desktopNotifications();
        };
        prefs->setBool("silenceNotifications", true);
        auto s = make();
        QVERIFY(value(*s));
        // A conditional expression used only to call the row's setter.
        key == QStringLiteral("showInPanel") ? s->setShowInPanel(false) : s->setDesktopNotifications(false);
        QVERIFY(!value(*s));
        QCOMPARE(prefs->getBool(key), false);
        QCOMPARE(prefs->getBool("silenceNotifications"), true);
        QVERIFY(!value(*make()));
        // A text under a flag key is not a usable value, so the switch reads as on again.
        prefs->setString(key, "no"); // not a flag: the default
        QVERIFY(value(*make()));
    }

    // The provider does not change these values here, but every save writes the full form. They
    // must therefore be loaded and written back unchanged, or setDailyGoal would reset them.
    void carriedValuesSurviveEverySave()
    {
        prefs->setBool("silenceNotifications", false);
        prefs->setString("currentSound", "rain");
        prefs->setDouble("volume", 0.8);
        auto s = make();
        QVERIFY(!s->silenceNotifications());
        QCOMPARE(s->currentSound(), QStringLiteral("rain"));
        QCOMPARE(s->volume(), 0.8);
        s->setDailyGoal(3);
        QCOMPARE(prefs->getBool("silenceNotifications"), false);
        QCOMPARE(prefs->getString("currentSound"), QStringLiteral("rain"));
        QCOMPARE(prefs->getDouble("volume"), 0.8);
    }

    // The carried volume is only ever 0..1: a hand-edited one goes to the
    // nearer end, one that is no number at all to the default; either is
    // logged, and the next save stores what was loaded.
    void storedVolumeIsBroughtIntoZeroToOne_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("loaded");
        QTest::newRow("in range") << 0.25 << 0.25;
        QTest::newRow("negative") << -3.5 << 0.0;
        QTest::newRow("huge") << 1e308 << 1.0;
        QTest::newRow("infinite") << double(INFINITY) << 1.0;
        QTest::newRow("negative infinite") << -double(INFINITY) << 0.0;
        QTest::newRow("not a number") << std::nan("") << 0.5;
    }
    void storedVolumeIsBroughtIntoZeroToOne()
    {
        QFETCH(double, stored);
        QFETCH(double, loaded);
        prefs->setDouble("volume", stored);
        LogCapture log("borrit.settings");
        auto s = make();
        QCOMPARE(s->volume(), loaded);
        // Values already in range log nothing; any changed value logs exactly one line.
        QCOMPARE(log.texts().size(), stored == loaded ? 0 : 1);
        s->setDailyGoal(3);
        QCOMPARE(prefs->getDouble("volume"), loaded);
    }

    // One byte that is not UTF-8 inside one value keeps the file from parsing
    // as a whole; every other value still loads: no first-launch question, the
    // user's categories, and the bad value's text kept aside.
    void aValueThatIsNotUTF8CostsOnlyItself()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("preferences.json");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Each value is a two-element array of a tag and the value. The 0xff byte inside
            // currentCategory is what breaks UTF-8.
            f.write("{\"values\":{\"categories\":[\"l\",[\"Work\",\"Mine\"]],"
                    "\"currentCategory\":[\"s\",\"Mi\xffne\"],\"isFirstLaunch\":[\"b\",false],"
                    "\"Mine_dailyGoal\":[\"i\",\"7\"]},\"version\":1}");
        }
        // The two expected warnings are declared ahead of the store's construction; any other
        // warning would fail the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not parse as a whole"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Dropped the stored value under \"currentCategory\""));
        JsonPreferenceStore store(path);
        // An empty path means the file was not set aside, even though it did not parse as a whole.
        QVERIFY(store.quarantinedPath().isEmpty());
        auto s = make(&store);
        QVERIFY(!s->isFirstLaunch());
        QCOMPARE(s->allCategories(), (QStringList{"Work", "Mine"}));
        // The current id's value was dropped, so the provider falls back to the first listed id.
        QCOMPARE(s->currentCategory(), QStringLiteral("Work"));
        s->setCategory("Mine");
        QCOMPARE(s->dailyGoal(), 7);
        // The dropped value's text is kept under "<key>.unreadable", with the bad byte replaced by
        // U+FFFD.
        QCOMPARE(store.getString("currentCategory.unreadable"), QStringLiteral("[\"s\",\"Mi\uFFFDne\"]"));
    }

    // A change made before the queued load ran must not save the built-in
    // values over the user's stored ones.
    void changeBeforeLoadKeepsStoredSettings()
    {
        prefs->setStringList("categories", {"Work", "Mine"});
        prefs->setString("currentCategory", "Mine");
        prefs->setInt("Mine_focusDuration", 50);
        // Built without processEvents, so the load is still queued when the setter runs.
        SettingsProvider s(*prefs);
        s.setDailyGoal(9);
        // The setter made the load happen first. The save then writes the stored list and Mine's
        // focus of 50, with goal 9, instead of the built-ins.
        QVERIFY(s.isLoaded());
        QCOMPARE(prefs->getStringList("categories"), (QStringList{"Work", "Mine"}));
        QCOMPARE(s.currentCategory(), QStringLiteral("Mine"));
        QCOMPARE(values(s), (QList<int>{50, 5, 15, 4, 9, 10}));
        QSignalSpy spy(&s, &Store::changed);
        // The queued load finds the provider already loaded: no second changed, and the goal set
        // earlier stays.
        QCoreApplication::processEvents(); // the queued load does not run twice
        QCOMPARE(spy.count(), 0);
        QCOMPARE(s.dailyGoal(), 9);
    }

    // Ids are free text and key the per-category values: through the real
    // preference file, none may collide with another id or another store's key.
    void categoryIdsOfAnyCharactersRoundTripThroughThePreferenceFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("preferences.json");
        const QStringList pieces = {"a", "é", "学", "/", "🍅"};
        QString longName;
        // Pieces add 1, 1, 1, 1 and 2 UTF-16 units (the emoji is a surrogate pair), 6 per cycle.
        // After 166 cycles the size is 996, and a, é, 学, / bring it to exactly 1000 without
        // splitting a pair.
        for (int i = 0; longName.size() < 1000; ++i)
            longName += pieces[i % pieces.size()];
        QCOMPARE(longName.size(), 1000);
        // The ids include key separators, quotes, JSON text, control characters, names of other
        // stored keys, names already built from category keys, and case variants of a built-in.
        const QStringList nasty = {
            "with space", "a/b", "a\\b", "k=v", "semi;colon", "#hash", "[section]", "Лес", "学习", "दैनिक", "🍅 Tomato",
            "\"quoted\"", "{\"json\": 1}", "line\nbreak", "tab\there", "Study_focusDuration", "Study_theme",
            "categories", "currentCategory", "locale", "timerTotalSeconds", "study", "STUDY", longName,
        };
        {
            JsonPreferenceStore store(path);
            store.setInt("timerTotalSeconds", 1234);
            store.setString("focusHistory", "[]");
            auto s = make(&store);
            for (int i = 0; i < nasty.size(); ++i) {
                s->addCategory(nasty[i]);
                s->setCategory(nasty[i]);
                s->setFocusDuration(100 + i);
                s->setDailyGoal(1 + i);
                // Cycles through every theme position so each one is checked in the round trip.
                s->setTheme(static_cast<AppThemeType>(i % kAppThemeTypeCount));
            }
            s->setCategory(longName);
        }
        // The first store goes out of scope before this, so the reopened one reads only what
        // reached the file.
        JsonPreferenceStore reopened(path);
        QVERIFY(reopened.quarantinedPath().isEmpty());
        auto s = make(&reopened);
        // Added ids follow the built-ins in the order they were added.
        QCOMPARE(s->allCategories(), kBuiltIns + nasty);
        QCOMPARE(s->currentCategory(), longName);
        for (int i = 0; i < nasty.size(); ++i) {
            s->setCategory(nasty[i]);
            QCOMPARE(s->currentCategory(), nasty[i]);
            QCOMPARE(values(*s), (QList<int>{100 + i, 5, 15, 4, 1 + i, i % kAppThemeTypeCount}));
        }
        // The built-ins and the other stores' keys are untouched.
        s->setCategory(QStringLiteral("Study"));
        // Study never changed, so it still shows its built-in record even with ids such as
        // "Study_focusDuration" and "study" present.
        QCOMPARE(values(*s), (QList<int>{25, 5, 15, 4, 4, 10}));
        QCOMPARE(reopened.getInt("timerTotalSeconds"), 1234);
        QCOMPARE(reopened.getString("focusHistory"), QStringLiteral("[]"));
        QCOMPARE(reopened.getString("locale"), QStringLiteral("auto"));
    }

    // The choice for sleep and lock: absent means keep counting; a text the
    // app never writes is logged and ignored. Choosing writes that key alone.
    void awayPolicyLoadsAndStores_data()
    {
        // An absent key means KeepCounting. Any text other than the two the app writes, including
        // a case variant, is logged and ignored.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("pauses");
        QTest::addColumn<QString>("logged");
        QTest::newRow("absent") << QVariant() << false << "";
        QTest::newRow("keep counting") << QVariant("keepCounting") << false << "";
        QTest::newRow("pause focus") << QVariant("pauseFocus") << true << "";
        QTest::newRow("unknown text") << QVariant("PauseFocus") << false
                                      << R"(Ignoring the stored value under "awayPolicy": "PauseFocus" is no known choice)";
        QTest::newRow("not a text") << QVariant(true) << false
                                    << R"(Ignoring the stored value under "awayPolicy": it is not a text)";
    }
    void awayPolicyLoadsAndStores()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, pauses);
        QFETCH(QString, logged);
        // A bool stands in for a value that is not a text; an invalid QVariant leaves the key
        // absent.
        if (stored.typeId() == QMetaType::QString)
            prefs->setString("awayPolicy", stored.toString());
        else if (stored.isValid())
            prefs->setBool("awayPolicy", stored.toBool());
        LogCapture log("borrit.settings");
        auto s = make();
        QCOMPARE(s->awayPolicy(), pauses ? AwayPolicy::PauseFocus : AwayPolicy::KeepCounting);
        QCOMPARE(log.texts(), logged.isEmpty() ? QStringList() : QStringList{logged});

        prefs->clearLog();
        QSignalSpy spy(s.get(), &Store::changed);
        // Sets the opposite choice so a real change happens. Unlike the per-category setters, this
        // one saves only its own key before the flush.
        s->setAwayPolicy(pauses ? AwayPolicy::KeepCounting : AwayPolicy::PauseFocus);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(prefs->log, (QStringList{"set:awayPolicy", "flush"}));
        QCOMPARE(prefs->getString("awayPolicy"), pauses ? QStringLiteral("keepCounting") : QStringLiteral("pauseFocus"));
        // A restart reads back the new choice from the single saved key.
        QCOMPARE(make()->awayPolicy(), pauses ? AwayPolicy::KeepCounting : AwayPolicy::PauseFocus);
    }
};

QTEST_MAIN(SettingsProviderTest)
#include "test_settings_provider.moc"
