/*
 * Drives the settings sheet and its pickers through the live timer screen as a Qt Test suite, with
 * the harness rebuilt around every test function and data row. Each test calls start() first, then
 * opens the sheet through the screen and reaches whatever dialog is on top through top<T>(), which
 * reads the topmost overlay layer that is not closing. Input goes in as clicks on tiles, chips and
 * rows, as typed text, or as key events sent to the current focus widget. Results are read back
 * from the settings and timer providers, from the prefs and its flush counter, and from
 * QApplication::focusWidget().
 */
#include "l10n/app_localizations.h"
#include "providers/settings_provider.h"
#include "providers/timer_provider.h"
#include "screens/choice_picker.h"
#include "screens/duration_picker.h"
#include "screens/language_picker.h"
#include "screens/settings_sheet.h"
#include "screens/theme_picker.h"
#include "screens/timer_screen_controls.h"
#include "support/app_harness.h"
#include "theme/filled_button.h"
#include "widgets/overlay_host.h"
#include "widgets/reduced_motion.h"

#include <QLineEdit>
#include <QTest>
#include <QVariantAnimation>

using Row = SettingsSheet::Row;
// Registers Row with the meta-type system so QTest::addColumn<Row> and QFETCH can carry it through
// the data-driven tests below.
Q_DECLARE_METATYPE(SettingsSheet::Row)

// The settings sheet and its pickers over the real screen, on fakes, in
// English, operated as a user would: taps, typing and keys.
class SettingsSheetTest : public QObject, public AppHarness {
    Q_OBJECT

    SettingsProvider *settings() { return store<SettingsProvider>(); }
    TimerProvider *timer() { return store<TimerProvider>(); }
    // Every sheet, picker and dialog is stacked on this host; top<T>() and the taps outside a
    // dialog both go through it.
    OverlayHost *host() { return screen->overlays(); }

    // The order matters: the locale is stored before show() so the first build is in English, the
    // timings are zeroed after the overlays exist, and the wait for the screen's focus makes sure
    // key() has a target.
    void start()
    {
        fake->prefs.setString(QStringLiteral("locale"), QStringLiteral("en"));
        show({1440, 900});
        // With all seven timings at zero, overlays open and close at once, so a check can follow a
        // click directly, with no wait.
        host()->setTimings(OverlayTimings{0, 0, 0, 0, 0, 0, 0});
        frame->activateWindow();
        // Without an active window QApplication::focusWidget() stays null and every key() call
        // fails its QVERIFY.
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        QTRY_VERIFY(screen->hasFocus()); // after the first frame
    }
    template <typename T> T *top()
    {
        OverlayLayer *layer = host()->topOverlay();
        // A layer still closing counts as gone, so a just-dismissed picker reads as null;
        // qobject_cast also gives null when the top content is another type, e.g.
        // top<DurationPicker>() while only the sheet is up.
        return layer && !layer->isClosing() ? qobject_cast<T *>(layer->content()) : nullptr;
    }
    SettingsSheet *openSheet()
    {
        screen->openSettings();
        // Null when the sheet did not end up as the topmost live overlay, which callers catch with
        // QVERIFY.
        return top<SettingsSheet>();
    }
    DurationPicker *openPicker(Row row)
    {
        SettingsSheet *sheet = openSheet();
        // Returning null here lets the caller's QVERIFY fail the test instead of dereferencing a
        // missing sheet.
        if (!sheet)
            return nullptr;
        // A tap on the row's tile is what opens its picker; the picker is then read from the top
        // of the overlay stack.
        QTest::mouseClick(sheet->tile(row), Qt::LeftButton);
        return top<DurationPicker>();
    }
    // Maps each of the five numeric rows to its provider getter, so the data tables can compare
    // stored values by row.
    int stored(Row row)
    {
        switch (row) {
        case Row::Focus: return settings()->focusDuration();
        case Row::ShortBreak: return settings()->breakDuration();
        case Row::LongBreak: return settings()->longBreakDuration();
        case Row::Interval: return settings()->longBreakInterval();
        case Row::DailyGoal: return settings()->dailyGoal();
        // Any other row gives -1, which no expected value in the tables matches, so a wrong row
        // fails the comparison.
        default: return -1;
        }
    }
    static QStringList texts(const QList<ValueChip *> &chips)
    {
        QStringList out;
        for (ValueChip *c : chips)
            out << c->text();
        return out;
    }
    // The press goes to the widget focused now and the release to the widget focused after the
    // press, which differ when the press moves focus, e.g. Return opening a picker; autoRepeat
    // marks both as the repeats of a held key.
    static void key(int k, bool autoRepeat = false)
    {
        QWidget *w = QApplication::focusWidget();
        QVERIFY(w);
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &release);
    }

private slots:
    // Runs before every test function and every data row, so no row inherits prefs, overlays or
    // timer state from another.
    void init() { initHarness(); }
    void cleanup() { resetHarness(); }

    void rowsShowTheCurrentCategoryAndFollowTheStore()
    {
        start();
        SettingsSheet *sheet = openSheet();
        QVERIFY(sheet);
        QStringList labels, values;
        for (SettingTile *t : sheet->tiles()) {
            labels << t->label();
            values << t->value();
        }
        // Twelve tiles, in the order tiles() returns them, which is also the order the keyboard
        // walks through.
        QCOMPARE(labels, (QStringList{"Focus Duration", "Break Duration", "Long Break", "Long Break Every", "Daily Goal",
                                      "Theme", "Language", "During sleep or screen lock", "Animations", "Sync folder",
                                      "Show in the panel", "Notifications"}));
        // Defaults for the category in force at start: 25/5/15 minutes, every 4 sessions, 4 a day,
        // and BLACK WHITE as its theme.
        QCOMPARE(values, (QStringList{"25 min", "5 min", "15 min", "4 sessions", "4 times", "BLACK WHITE",
                                      QStringLiteral("🇺🇸 English"), "Keep counting", "System", "Off", "On", "On"}));
        // Live while open: a change from anywhere shows at once.
        settings()->setCategory(QStringLiteral("Work"));
        // Checked without reopening, so the open tile must pick up the provider's change itself;
        // the Work category carries its own focus length and theme.
        QCOMPARE(sheet->tile(Row::Focus)->value(), QStringLiteral("50 min"));
        QCOMPARE(sheet->tile(Row::Theme)->value(), QStringLiteral("OCEAN"));
        settings()->setLocale(QStringLiteral("de"));
        // A locale change rewrites the labels as well as the values.
        QCOMPARE(sheet->tile(Row::Focus)->label(), QStringLiteral("Fokusdauer"));
        QCOMPARE(sheet->tile(Row::Language)->value(), QStringLiteral("🇩🇪 Deutsch"));
    }

    // Each row: which picker, what is typed, the value stored after Set
    // (the old one when the entry is refused), whether the dialog stays.
    void customEntry_data()
    {
        // Row names the picker, typed is the raw text inserted, expected is the stored value after
        // Set, staysOpen says whether the picker refused the entry.
        QTest::addColumn<Row>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("staysOpen");
        // Values over the cap are clamped rather than refused, e.g. 500 becomes 180 for focus.
        QTest::newRow("focus 500 is capped") << Row::Focus << "500" << 180 << false;
        QTest::newRow("focus 40 with spaces") << Row::Focus << " 40 " << 40 << false;
        // Arabic-Indic digits are read as the number 40, the same as " 40 " with spaces around it.
        QTest::newRow("focus in Arabic-Indic digits") << Row::Focus << QStringLiteral("٤٠") << 40 << false;
        // Refused entries (zero, negative, fractional, letters, empty) leave the default 25 in
        // place and keep the dialog up.
        QTest::newRow("focus 0") << Row::Focus << "0" << 25 << true;
        QTest::newRow("focus negative") << Row::Focus << "-5" << 25 << true;
        QTest::newRow("focus letters") << Row::Focus << "abc" << 25 << true;
        QTest::newRow("focus 2.5") << Row::Focus << "2.5" << 25 << true;
        QTest::newRow("focus empty") << Row::Focus << "" << 25 << true;
        // Even a number past the int range is clamped to the 180 cap, not refused as unreadable.
        QTest::newRow("focus beyond any int") << Row::Focus << "99999999999999999999" << 180 << false;
        QTest::newRow("short break 7") << Row::ShortBreak << "7" << 7 << false;
        QTest::newRow("long break 181") << Row::LongBreak << "181" << 180 << false;
        // Interval and daily goal have caps of their own, 10 and 50, rather than the 180 of the
        // durations.
        QTest::newRow("interval 15 is capped at 10") << Row::Interval << "15" << 10 << false;
        QTest::newRow("daily goal 60 is capped at 50") << Row::DailyGoal << "60" << 50 << false;
    }
    void customEntry()
    {
        QFETCH(Row, row);
        QFETCH(QString, typed);
        QFETCH(int, expected);
        QFETCH(bool, staysOpen);
        start();
        DurationPicker *picker = openPicker(row);
        QVERIFY(picker);
        // The flush count before Set lets a refused entry prove it wrote nothing to the prefs.
        const int before = fake->prefs.flushes;
        // insert() puts the whole text in at once with no key events, so only the Set button
        // confirms it.
        picker->entry()->insert(typed);
        QTest::mouseClick(picker->setButton(), Qt::LeftButton);
        QCOMPARE(stored(row), expected);
        // True only when the very same picker is still the topmost layer and not closing.
        QCOMPARE(top<DurationPicker>() == picker, staysOpen);
        if (staysOpen) {
            QCOMPARE(fake->prefs.flushes, before); // nothing saved
            // After a refusal the entry keeps focus, so the user can type again at once.
            QVERIFY(picker->entry()->hasFocus());  // ready for another try
        } else {
            // An accepted value closes only the picker; the sheet under it stays on top.
            QVERIFY(top<SettingsSheet>()); // the sheet stays, with the new value
        }
    }

    void pickersOfferTheirPresets_data()
    {
        QTest::addColumn<Row>("row");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("highlighted");
        // Focus and short break share these eight minute presets; the other three rows show bare
        // numbers.
        const QStringList minutes{"5 min", "10 min", "15 min", "20 min", "25 min", "30 min", "45 min", "60 min"};
        // The hint carries the accepted range, matching the caps tested in customEntry.
        QTest::newRow("focus") << Row::Focus << "Focus Duration" << minutes << "Custom (1-180 min)" << "25 min";
        QTest::newRow("short break") << Row::ShortBreak << "Break Duration" << minutes << "Custom (1-180 min)" << "5 min";
        QTest::newRow("long break") << Row::LongBreak << "Long Break" << QStringList{"10", "15", "20", "25", "30"}
                                    << "Custom (1-180)" << "15";
        QTest::newRow("interval") << Row::Interval << "Long Break Every" << QStringList{"2", "3", "4", "5", "6"}
                                  << "Custom (1-10)" << "4";
        QTest::newRow("daily goal") << Row::DailyGoal << "Daily Goal (times)"
                                    << QStringList{"2", "4", "6", "8", "10", "12"} << "Custom (1-50)" << "4";
    }
    void pickersOfferTheirPresets()
    {
        QFETCH(Row, row);
        QFETCH(QString, title);
        QFETCH(QStringList, chips);
        QFETCH(QString, hint);
        QFETCH(QString, highlighted);
        start();
        DurationPicker *picker = openPicker(row);
        QVERIFY(picker);
        // The first QLabel child found is taken as the title.
        QCOMPARE(picker->findChild<QLabel *>()->text(), title);
        QCOMPARE(texts(picker->chips()), chips);
        QCOMPARE(picker->entry()->placeholderText(), hint);
        QStringList lit;
        for (ValueChip *c : picker->chips())
            if (c->isHighlighted())
                lit << c->text();
        // Exactly one chip is lit, the one matching the value in force.
        QCOMPARE(lit, QStringList{highlighted});
        // The keyboard starts on the value in force.
        QCOMPARE(QApplication::focusWidget()->property("text").toString(), highlighted);
        // Every chip is inside the 280 px content, none overlapping another.
        for (int i = 0; i < picker->chips().size(); ++i) {
            const QRect r = picker->chips()[i]->geometry();
            QVERIFY(r.left() >= 0 && r.right() < DurationPicker::kContentWidth);
            for (int j = 0; j < i; ++j)
                QVERIFY(!r.intersects(picker->chips()[j]->geometry()));
        }
    }

    void aChipChoosesAndACustomValueHighlightsNone()
    {
        start();
        DurationPicker *picker = openPicker(Row::Focus);
        // Index 6 of the minute presets (5, 10, 15, 20, 25, 30, 45, 60) is 45.
        QTest::mouseClick(picker->chips().at(6), Qt::LeftButton); // 45 min
        QCOMPARE(settings()->focusDuration(), 45);
        QCOMPARE(top<SettingsSheet>()->tile(Row::Focus)->value(), QStringLiteral("45 min"));
        // The picker is opened again to see that the highlight moved to the new value.
        QTest::mouseClick(top<SettingsSheet>()->tile(Row::Focus), Qt::LeftButton);
        picker = top<DurationPicker>();
        QCOMPARE(picker->chips().at(6)->isHighlighted(), true);
        QTest::keyClicks(picker->entry(), QStringLiteral("40"));
        // Return in the entry confirms like the Set button does.
        QTest::keyClick(picker->entry(), Qt::Key_Return);
        QCOMPARE(settings()->focusDuration(), 40);
        QTest::mouseClick(top<SettingsSheet>()->tile(Row::Focus), Qt::LeftButton);
        picker = top<DurationPicker>();
        // 40 is no preset, so nothing is lit and focus falls to the entry.
        for (ValueChip *c : picker->chips())
            QVERIFY(!c->isHighlighted());
        QCOMPARE(QApplication::focusWidget(), picker->entry()); // no chip to start on
    }

    // Only the focus picker reaches the engine at once, and only a stopped one.
    void effectOnTheTimer_data()
    {
        QTest::addColumn<Row>("row");
        QTest::addColumn<bool>("expectBreak");
        QTest::addColumn<int>("expectRemaining");
        // Focus row: the stopped break is replaced by a 30 min focus, 1800 s; short break row: the
        // break under way keeps its 300 s and the new length waits for the next one.
        QTest::newRow("focus during a stopped break") << Row::Focus << false << 30 * 60;
        QTest::newRow("short break during a break") << Row::ShortBreak << true << 5 * 60;
    }
    void effectOnTheTimer()
    {
        QFETCH(Row, row);
        QFETCH(bool, expectBreak);
        QFETCH(int, expectRemaining);
        start();
        // Puts the timer into a break, checked next; the test then expects it still stopped after
        // the change.
        timer()->skipSession(25, 5);
        QVERIFY(timer()->isBreak());
        DurationPicker *picker = openPicker(row);
        // Index 5 of the minute presets is 30.
        QTest::mouseClick(picker->chips().at(5), Qt::LeftButton); // 30 min
        QCOMPARE(stored(row), 30);
        QCOMPARE(timer()->isBreak(), expectBreak);
        // Neither change starts the timer.
        QVERIFY(!timer()->isRunning());
        QCOMPARE(timer()->remainingSeconds(), expectRemaining);
    }

    void dismissingAPickerChangesNothing()
    {
        start();
        DurationPicker *picker = openPicker(Row::Focus);
        QTest::keyClicks(picker->entry(), QStringLiteral("50"));
        // Taken after typing, so any write caused by dismissal would raise the count.
        const int before = fake->prefs.flushes;
        // Escape closes the picker only, dropping the typed 50.
        key(Qt::Key_Escape);
        QVERIFY(top<SettingsSheet>());
        QCOMPARE(settings()->focusDuration(), 25);
        QCOMPARE(fake->prefs.flushes, before);
        // A tap outside both the dialog and the sheet closes only the dialog.
        QTest::mouseClick(top<SettingsSheet>()->tile(Row::DailyGoal), Qt::LeftButton);
        QVERIFY(top<DurationPicker>());
        // A corner of the top layer, outside the dialog, closes the dialog and leaves the sheet,
        // with the goal still at its default 4.
        QTest::mouseClick(host()->topOverlay(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(top<SettingsSheet>());
        QCOMPARE(settings()->dailyGoal(), 4);
    }

    // Pulled down by its title, through the list it scrolls in, the sheet
    // goes without a change; a tap on the screen above it does the same.
    void theSheetIsDraggedDownOrTappedAway()
    {
        start();
        SettingsSheet *sheet = openSheet();
        // The first QLabel in the sheet is taken as its title, the handle for the drag.
        QWidget *title = sheet->findChild<QLabel *>();
        QVERIFY(title && title->isVisible());
        const QPoint from = title->rect().center();
        QTest::mousePress(title, Qt::LeftButton, {}, from);
        // Raw move events carry the held left button in buttons(), as a drag needs; the pull grows
        // to 320 px below the press point.
        for (int dy : {20, 120, 320}) {
            QMouseEvent move(QEvent::MouseMove, from + QPoint(0, dy), title->mapToGlobal(from + QPoint(0, dy)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(title, &move);
        }
        QTest::mouseRelease(title, Qt::LeftButton, {}, from + QPoint(0, 320));
        QVERIFY(!top<SettingsSheet>());
        // Focus goes back to the screen once the sheet has gone.
        QCOMPARE(QApplication::focusWidget(), screen);

        openSheet();
        // 720 is the horizontal middle of the 1440 px window and 100 px sits above the sheet; the
        // count of zero shows nothing was left behind.
        QTest::mouseClick(host()->topOverlay(), Qt::LeftButton, {}, QPoint(720, 100));
        QVERIFY(!top<SettingsSheet>());
        QCOMPARE(host()->overlayCount(), 0);
    }

    void themePickerRecoloursWhileTheSheetStays()
    {
        start();
        SettingsSheet *sheet = openSheet();
        QTest::mouseClick(sheet->tile(Row::Theme), Qt::LeftButton);
        ThemePicker *picker = top<ThemePicker>();
        QVERIFY(picker);
        QStringList names;
        for (ThemeRow *r : picker->rows())
            names << r->text();
        // Eleven themes, in this order, the last being the starting category's theme.
        QCOMPARE(names, (QStringList{"MIDNIGHT", "OCEAN", "FOREST", "SUNSET", "LAVENDER", "ROSE", "COFFEE", "ARCTIC",
                                     "NEON", "CHERRY", "BLACK WHITE"}));
        QCOMPARE(picker->currentRow(), picker->rows().last()); // Study is black and white
        // The list is held at a fixed 280 by 400 px.
        QCOMPARE(picker->list()->size(), QSize(280, 400));
        // The current row was scrolled into view for the keyboard.
        QVERIFY(picker->list()->viewport()->rect().contains(
            picker->rows().last()->mapTo(picker->list()->viewport(), QPoint(0, 0))));

        // Row 1 is OCEAN.
        QTest::mouseClick(picker->rows().at(1), Qt::LeftButton);
        QCOMPARE(settings()->currentTheme(), AppThemeType::ocean);
        // Picking a theme closes the picker only; the same sheet is back on top.
        QVERIFY(!top<ThemePicker>());
        QCOMPARE(top<SettingsSheet>(), sheet);
        QCOMPARE(sheet->tile(Row::Theme)->value(), QStringLiteral("OCEAN"));
        // The window fades to the new theme, the sheet's surface with it.
        QCOMPARE(app->themeAnimation()->state(), QAbstractAnimation::Running);
        // Jumping the running animation to its end time leaves the final colours for the grab.
        app->themeAnimation()->setCurrentTime(BorritTimerApp::kThemeChangeMs);
        const QImage shot = sheet->grab().toImage();
        // Sampled at the middle, 8 px from the sheet's top, against the surface colour of the
        // ocean theme.
        QCOMPARE(shot.pixelColor(shot.width() / 2, 8), AppTheme::getColors(AppThemeType::ocean).surface);
        // Only the current category took it.
        settings()->setCategory(QStringLiteral("Coding"));
        // Coding keeps its own theme, so the pick changed only the starting category.
        QCOMPARE(sheet->tile(Row::Theme)->value(), QStringLiteral("ARCTIC"));
    }

    void theKeyboardAloneReachesEveryPicker()
    {
        start();
        SettingsSheet *sheet = openSheet();
        // The sheet puts focus on its first tile when it opens.
        QCOMPARE(QApplication::focusWidget(), sheet->tile(Row::Focus));
        key(Qt::Key_Down); // shows where the focus is
        QCOMPARE(QApplication::focusWidget(), sheet->tile(Row::Focus));
        key(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), sheet->tile(Row::ShortBreak));
        key(Qt::Key_Return, true); // a held key acts once: no repeat opens it
        QVERIFY(!top<DurationPicker>());
        key(Qt::Key_Return);
        DurationPicker *picker = top<DurationPicker>();
        QVERIFY(picker);
        // The short break's value in force, 5 min, is chip 0.
        QCOMPARE(QApplication::focusWidget(), picker->chips().at(0)); // 5 min, the value in force
        key(Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), picker->chips().at(1));
        // Space picks the focused chip, 10 min; the picker closes and focus goes back to the tile
        // that opened it.
        key(Qt::Key_Space);
        QCOMPARE(settings()->breakDuration(), 10);
        QCOMPARE(QApplication::focusWidget(), sheet->tile(Row::ShortBreak)); // back where it was

        // Four tabs go from the short break tile past long break, interval and daily goal to
        // theme.
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), sheet->tile(Row::Theme));
        // The keypad Enter opens a tile just as Return does.
        key(Qt::Key_Enter);
        ThemePicker *themes = top<ThemePicker>();
        QVERIFY(themes);
        QCOMPARE(QApplication::focusWidget(), themes->currentRow());
        // Up from BLACK WHITE, the last row, lands on CHERRY.
        key(Qt::Key_Up);
        key(Qt::Key_Return);
        QCOMPARE(settings()->currentTheme(), AppThemeType::cherry);

        // With no picker open, Escape closes the sheet itself.
        key(Qt::Key_Escape);
        QVERIFY(!top<SettingsSheet>());
        QCOMPARE(QApplication::focusWidget(), screen);
        // Once the sheet has gone, Space goes to the screen and starts the timer.
        key(Qt::Key_Space); // straight back to the timer
        QVERIFY(timer()->isRunning());
    }

    // The two switches: on unless stored off, each under its own key; the
    // picker chooses from the keyboard, and "silenceNotifications" stays as
    // it was stored.
    void switchRows_data()
    {
        QTest::addColumn<Row>("row");
        QTest::addColumn<QString>("prefKey");
        QTest::newRow("show in the panel") << Row::ShowInPanel << "showInPanel";
        QTest::newRow("notifications") << Row::Notifications << "desktopNotifications";
    }
    void switchRows()
    {
        QFETCH(Row, row);
        QFETCH(QString, prefKey);
        // Stored true before start, so the test can show that changing either switch leaves this
        // key untouched.
        fake->prefs.setBool(QStringLiteral("silenceNotifications"), true);
        start();
        // Polled, since the panel is shown only once the first frame is up.
        QTRY_VERIFY(fake->panel.visible); // once the first frame is up
        // Reads whichever provider getter belongs to the row under test.
        const auto value = [&] {
            return row == Row::ShowInPanel ? settings()->showInPanel() : settings()->desktopNotifications();
        };
        QVERIFY(value());
        SettingsSheet *sheet = openSheet();
        QVERIFY(sheet);
        // Focus is placed straight on the tile rather than reached with Tab.
        sheet->tile(row)->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
        ChoicePicker *picker = top<ChoicePicker>();
        QVERIFY(picker);
        QCOMPARE(picker->rows().size(), 2);
        // With nothing stored, the switch starts On, the first row.
        QVERIFY(picker->rows().at(0)->isCurrent()); // On
        QCOMPARE(QApplication::focusWidget(), picker->rows().at(0));
        key(Qt::Key_Down); // shows where the focus is
        key(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), picker->rows().at(1));
        key(Qt::Key_Return);
        // Polled until the picker is gone; after that the new value is checked in the provider,
        // the prefs, the tile and the panel.
        QTRY_VERIFY(!top<ChoicePicker>());
        QVERIFY(!value());
        QCOMPARE(fake->prefs.getBool(prefKey), std::optional<bool>(false));
        QCOMPARE(sheet->tile(row)->value(), QStringLiteral("Off"));
        QCOMPARE(fake->prefs.getBool(QStringLiteral("silenceNotifications")), std::optional<bool>(true));
        // Only the panel switch reaches the panel.
        QCOMPARE(fake->panel.visible, row != Row::ShowInPanel);

        sheet->tile(row)->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
        picker = top<ChoicePicker>();
        QVERIFY(picker);
        // Reopened, the picker marks Off as the value in force; a click on On restores the pref
        // and shows the panel again.
        QVERIFY(picker->rows().at(1)->isCurrent());
        QTest::mouseClick(picker->rows().at(0), Qt::LeftButton);
        QVERIFY(value());
        QCOMPARE(fake->prefs.getBool(prefKey), std::optional<bool>(true));
        QVERIFY(fake->panel.visible);
    }

    // The gear is reached with Tab and opens the sheet with Return; Space
    // stays the screen's start/stop key wherever the focus is on it.
    void theGearIsReachedFromTheKeyboard()
    {
        start();
        IconButton *gear = nullptr;
        // The gear is found by its icon name among the screen's icon buttons; the last match wins.
        for (IconButton *b : screen->findChildren<IconButton *>())
            if (b->iconName() == QStringLiteral("settings"))
                gear = b;
        QVERIFY(gear);
        QTest::mouseClick(gear, Qt::LeftButton); // a click leaves the keys with the screen
        QVERIFY(top<SettingsSheet>());
        key(Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), screen);

        // Tab at most 12 times, so the loop ends even when the gear is never reached and the next
        // check fails.
        for (int i = 0; i < 12 && QApplication::focusWidget() != gear; ++i)
            key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), gear);
        // Space on the focused gear starts the timer instead of opening the sheet, and a second
        // Space stops it.
        key(Qt::Key_Space);
        QVERIFY(timer()->isRunning());
        QVERIFY(!top<SettingsSheet>());
        key(Qt::Key_Space);
        QVERIFY(!timer()->isRunning());
        key(Qt::Key_Return, true); // a held key acts once
        QVERIFY(!top<SettingsSheet>());
        key(Qt::Key_Return);
        SettingsSheet *sheet = top<SettingsSheet>();
        QVERIFY(sheet);
        // Opened from the keyboard, the sheet still starts on its first tile.
        QCOMPARE(QApplication::focusWidget(), sheet->tile(Row::Focus));
        key(Qt::Key_Escape);
        // Focus goes back to the gear, where it was before the sheet opened, not to the screen.
        QCOMPARE(QApplication::focusWidget(), gear); // back where the keys were
    }

    // The screen takes the keys back after window events; an open sheet
    // keeps them where they were.
    void windowEventsLeaveTheKeysInTheSheet()
    {
        start();
        SettingsSheet *sheet = openSheet();
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), sheet->tile(Row::ShortBreak));
        // The window manager's focus signal is what makes the screen take the keys back; the short
        // wait lets any handling of it run.
        emit fake->windowManager.focused();
        QTest::qWait(20);
        // With the sheet open, focus stays on the tile it was on, and Down still walks the list.
        QCOMPARE(QApplication::focusWidget(), sheet->tile(Row::ShortBreak));
        key(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), sheet->tile(Row::LongBreak));
    }

    void languageRowClosesTheSheetForTheDialog()
    {
        start();
        SettingsSheet *sheet = openSheet();
        QTest::mouseClick(sheet->tile(Row::Language), Qt::LeftButton);
        // Only one overlay: the language dialog takes the sheet's place instead of stacking on it.
        QCOMPARE(host()->overlayCount(), 1);
        auto *dialog = top<LanguageDialog>();
        QVERIFY(dialog);
        // The dialog opens on the current language and puts focus on that row.
        QCOMPARE(dialog->currentRow()->code(), QStringLiteral("en"));
        QCOMPARE(QApplication::focusWidget(), dialog->currentRow());
        QTest::mouseClick(dialog->rows().at(0), Qt::LeftButton); // Arabic
        QCOMPARE(settings()->locale(), std::optional<QString>(QStringLiteral("ar")));
        // Choosing a language closes the dialog too, leaving no overlays.
        QCOMPARE(host()->overlayCount(), 0);
        QCOMPARE(S::of(screen).localeName(), QStringLiteral("ar"));
        // The new locale flips the screen to right to left, and focus returns to the screen.
        QCOMPARE(screen->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(QApplication::focusWidget(), screen);
        // The sheet opened again reads right to left, in Arabic.
        sheet = openSheet();
        // Values are built again in the new locale, and each tile follows the right-to-left
        // direction.
        QCOMPARE(sheet->tile(Row::Focus)->value(), QStringLiteral("25 دقيقة"));
        QCOMPARE(sheet->tile(Row::Focus)->layoutDirection(), Qt::RightToLeft);
    }

    // The choice opens on the value in force, from the keyboard too; the
    // value chosen is stored under its own key and shows in the row.
    void awayRowChoosesBetweenTwoValues()
    {
        start();
        SettingsSheet *sheet = openSheet();
        sheet->tile(Row::AwayPolicy)->setFocus();
        key(Qt::Key_Return);
        auto *picker = top<ChoicePicker>();
        QVERIFY(picker);
        QCOMPARE(picker->rows().size(), 2);
        QCOMPARE(picker->rows().at(0)->text(), QStringLiteral("Keep counting"));
        QCOMPARE(picker->rows().at(1)->text(), QStringLiteral("Pause focus"));
        // The picker opens on the value in force, Keep counting, with focus on it.
        QVERIFY(picker->rows().at(0)->isCurrent());
        QCOMPARE(QApplication::focusWidget(), picker->rows().at(0));
        QTest::mouseClick(picker->rows().at(1), Qt::LeftButton);
        QCOMPARE(settings()->awayPolicy(), AwayPolicy::PauseFocus);
        // The choice is stored under its own key as a camel-case name.
        QCOMPARE(fake->prefs.getString(QStringLiteral("awayPolicy")), QStringLiteral("pauseFocus"));
        // Polled until the picker's layer is gone and the sheet is the live top again.
        QTRY_VERIFY(top<SettingsSheet>());
        QCOMPARE(top<SettingsSheet>()->tile(Row::AwayPolicy)->value(), QStringLiteral("Pause focus"));

        QTest::mouseClick(top<SettingsSheet>()->tile(Row::AwayPolicy), Qt::LeftButton);
        picker = top<ChoicePicker>();
        QVERIFY(picker && picker->rows().at(1)->isCurrent());
        QTest::mouseClick(picker->rows().at(0), Qt::LeftButton);
        // Choosing the first row again writes the other name back under the same key.
        QCOMPARE(fake->prefs.getString(QStringLiteral("awayPolicy")), QStringLiteral("keepCounting"));
    }
    // The Animations row overrides the desktop both ways: On animates while
    // the desktop asks for less motion, Off stills it while the desktop does
    // not; System follows the desktop again. Stored under its own key.
    void animationsRowOverridesTheDesktop()
    {
        // The desktop asks for reduced motion before start, so ReducedMotion begins on.
        fake->motion.set(MotionPreference::Answer::Reduce);
        start();
        QVERIFY(ReducedMotion::isOn());
        SettingsSheet *sheet = openSheet();
        QVERIFY(sheet);
        // Opens the Animations picker, checks its three rows, their tooltips and the starting
        // focus on the current row, then clicks the row at index.
        const auto choose = [&](int index) {
            QTest::mouseClick(sheet->tile(Row::Animations), Qt::LeftButton);
            auto *picker = top<ChoicePicker>();
            QVERIFY(picker);
            QStringList texts;
            for (ChoiceRow *row : picker->rows()) {
                texts << row->text();
                QCOMPARE(row->toolTip(), row->text());
            }
            QCOMPARE(texts, (QStringList{"System", "On", "Off"}));
            QCOMPARE(QApplication::focusWidget(), picker->initialFocus());
            QVERIFY(picker->initialFocus()->isCurrent());
            QTest::mouseClick(picker->rows().at(index), Qt::LeftButton);
            QVERIFY(!top<ChoicePicker>());
        };

        choose(1);
        // On overrides the desktop's reduce request, so motion is not reduced.
        QCOMPARE(settings()->animations(), AnimationsSetting::On);
        QCOMPARE(fake->prefs.getString(QStringLiteral("animations")), QStringLiteral("on"));
        QCOMPARE(sheet->tile(Row::Animations)->value(), QStringLiteral("On"));
        QVERIFY(!ReducedMotion::isOn());

        // The desktop now asks for full motion; with On stored, motion stays unreduced.
        fake->motion.set(MotionPreference::Answer::Full);
        QVERIFY(!ReducedMotion::isOn());
        // Off stills motion even though the desktop asks for full motion.
        choose(2);
        QCOMPARE(fake->prefs.getString(QStringLiteral("animations")), QStringLiteral("off"));
        QCOMPARE(sheet->tile(Row::Animations)->value(), QStringLiteral("Off"));
        QVERIFY(ReducedMotion::isOn());

        // System follows the desktop again, live: setting reduce afterwards turns ReducedMotion
        // on.
        choose(0);
        QCOMPARE(fake->prefs.getString(QStringLiteral("animations")), QStringLiteral("system"));
        QVERIFY(!ReducedMotion::isOn());
        fake->motion.set(MotionPreference::Answer::Reduce);
        QVERIFY(ReducedMotion::isOn());
    }
    // Off at first: a tap asks the platform for a folder and the sheet stays;
    // chosen, a tap offers another folder or no syncing at all.
    void syncFolderRowChoosesAndStops()
    {
        start();
        SettingsSheet *sheet = openSheet();
        SettingTile *tile = sheet->tile(Row::SyncFolder);
        QCOMPARE(tile->value(), QStringLiteral("Off"));
        QCOMPARE(tile->toolTip(), QStringLiteral("Sync folder"));
        // While syncing is off, no syncFolder key is written.
        QVERIFY(!fake->prefs.contains(QStringLiteral("syncFolder"))); // off leaves the file as it was

        QTest::mouseClick(tile, Qt::LeftButton);
        // One request to pick a folder, with its own title; the sheet stays on top while the
        // answer is pending.
        QCOMPARE(fake->filePicker.folderPicks, 1);
        QCOMPARE(fake->filePicker.folderTitle, QStringLiteral("Choose a folder that your sync service shares"));
        QCOMPARE(top<SettingsSheet>(), sheet);
        // A cancelled pick leaves the folder empty and creates no device id.
        fake->filePicker.answer(std::nullopt); // cancelled
        QCOMPARE(settings()->syncFolder(), QString());
        QVERIFY(!fake->prefs.contains(QStringLiteral("syncDeviceId")));

        tile->setFocus(); // the keyboard reaches it too
        key(Qt::Key_Return);
        QCOMPARE(fake->filePicker.folderPicks, 2);
        // The tile shows the folder's last path part, and its tooltip the full path.
        fake->filePicker.answer(QStringLiteral("/media/shared/Focus"));
        QCOMPARE(settings()->syncFolder(), QStringLiteral("/media/shared/Focus"));
        QCOMPARE(tile->value(), QStringLiteral("Focus"));
        QCOMPARE(tile->toolTip(), QStringLiteral("/media/shared/Focus"));
        QCOMPARE(fake->prefs.getString(QStringLiteral("syncFolder")), QStringLiteral("/media/shared/Focus"));
        // The device id is created when a folder is first chosen, and stored.
        const QString id = settings()->syncDeviceId();
        QVERIFY(!id.isEmpty());
        QCOMPARE(fake->prefs.getString(QStringLiteral("syncDeviceId")), id);

        // Once a folder is set, a tap offers a two-row choice instead of going straight to the
        // folder request.
        QTest::mouseClick(tile, Qt::LeftButton);
        auto *choice = top<ChoicePicker>();
        QVERIFY(choice);
        QCOMPARE(choice->rows().size(), 2);
        QCOMPARE(choice->rows().at(1)->accessibleName(), QStringLiteral("Stop syncing"));
        QTest::mouseClick(choice->rows().at(0), Qt::LeftButton); // another folder
        QCOMPARE(fake->filePicker.folderPicks, 3);
        fake->filePicker.answer(QStringLiteral("/media/other"));
        // The answer to the second folder request replaces the folder and the tile's value.
        QCOMPARE(tile->value(), QStringLiteral("other"));

        QTest::mouseClick(tile, Qt::LeftButton);
        // Row 1, Stop syncing, clears the folder and turns the tile back to Off, with no further
        // folder request.
        QTest::mouseClick(top<ChoicePicker>()->rows().at(1), Qt::LeftButton);
        QCOMPARE(settings()->syncFolder(), QString());
        QCOMPARE(tile->value(), QStringLiteral("Off"));
        // The device id outlives stopping, so syncing again reuses the same one.
        QCOMPARE(settings()->syncDeviceId(), id); // made once per profile
        QCOMPARE(fake->filePicker.folderPicks, 3);
    }
};

// Builds the application object and runs every private slot in turn; the moc include supplies the
// meta-object code for the class declared in this file.
QTEST_MAIN(SettingsSheetTest)
#include "test_settings_sheet.moc"
