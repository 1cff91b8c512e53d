/*
 * Drives the category picker sheet, opened from the real timer screen's category chip, and its add
 * and remove dialogs. The harness supplies the window, the stores and the fake clock. start shows
 * the window at a given size, waits for the screen to hold the keyboard, and sets every overlay
 * timing to zero so sheets and dialogs need no animation time. Helpers find chips by id, list the
 * ids in chip order, press long enough for a long press, send auto-repeated key presses, and
 * perform each of the four removal gestures. Overlay counts tell the layers apart: 0 is none, 1 is
 * the sheet, 2 is the sheet with a dialog on it.
 */
#include "l10n/app_localizations.h"
#include "providers/settings_provider.h"
#include "providers/timer_provider.h"
#include "screens/category_dialogs.h"
#include "screens/category_picker.h"
#include "screens/timer_screen_controls.h"
#include "support/app_harness.h"
#include "widgets/overlay_host.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

namespace {

// Compares only red, green and blue, each within 6 by default, and ignores alpha. Pixels grabbed
// from a painted chip can be slightly off the theme colour.
bool near(QColor a, QColor b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// The 36-character phrase repeated three times is 108 characters, cut to 80. The test uses it as a
// name too long for a chip on a narrow window.
const QString kLongName = QString(QStringLiteral("Deep work on the quarterly planning ")).repeated(3).left(80);

} // namespace

// The picker and its dialogs on the real timer screen, on fake facilities.
class CategoryPickerTest : public QObject, public AppHarness {
    Q_OBJECT

    SettingsProvider *settings() { return store<SettingsProvider>(); }
    TimerProvider *timer() { return store<TimerProvider>(); }
    OverlayHost *overlays() { return screen->overlays(); }
    // Null when no overlay is open. Otherwise it is the widget shown by the topmost overlay.
    QWidget *topContent() { return overlays()->topOverlay() ? overlays()->topOverlay()->content() : nullptr; }

    // Defaults to a 1440×900 window. The timings are zeroed only after the screen has focus, and
    // opening still goes through the event loop, so checks that follow use QTRY.
    void start(QSize size = {1440, 900})
    {
        show(size);
        QTRY_VERIFY(screen->hasFocus());
        overlays()->setTimings(OverlayTimings{0, 0, 0, 0, 0, 0, 0});
    }

    // Clicks the screen's chip. The result is null if the top overlay is not a picker sheet,
    // including when nothing opened.
    CategoryPickerSheet *openPicker()
    {
        QTest::mouseClick(screen->categoryChip(), Qt::LeftButton);
        return qobject_cast<CategoryPickerSheet *>(topContent());
    }

    // Looks a chip up by its raw id, not by its shown name. The result is null once that category
    // is gone.
    static CategoryChip *chip(CategoryPickerSheet *sheet, const QString &id)
    {
        for (CategoryChip *c : sheet->chips())
            if (c->id() == id)
                return c;
        return nullptr;
    }

    static QStringList ids(CategoryPickerSheet *sheet)
    {
        QStringList out;
        for (CategoryChip *c : sheet->chips())
            out << c->id();
        return out;
    }

    // Holds the button 150 ms longer than the chip's long-press threshold, in real time, so the
    // press counts as long.
    static void longPress(QWidget *w)
    {
        QTest::mousePress(w, Qt::LeftButton);
        QTest::qWait(CategoryChip::longPressMs + 150);
        QTest::mouseRelease(w, Qt::LeftButton);
    }

    // Sends a single press with the auto-repeat flag set, as a key held down would, straight to
    // the widget. No release follows.
    static void heldKey(QWidget *w, Qt::Key key)
    {
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(w, &repeat);
    }

    // Each way of asking to remove a chip.
    static void askRemoval(CategoryChip *c, const QString &how)
    {
        c->setFocus(); // by Tab, or the press itself
        if (how == QLatin1String("long press")) {
            longPress(c);
        } else if (how == QLatin1String("right click")) {
            QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), c->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(c, &menu);
        } else {
            QTest::keyClick(c, how == QLatin1String("Delete") ? Qt::Key_Delete : Qt::Key_Menu);
        }
    }

private slots:
    void init() { initHarness(); }
    void cleanup() { resetHarness(); }

    // Study is current in the default six-category list. Its chip must be filled with the accent
    // and start with the focus. Other chips use surfaceLight, sampled 6 px in from the left at
    // mid-height.
    void chipsFollowTheListWithTheCurrentOneHighlighted()
    {
        start();
        CategoryPickerSheet *sheet = openPicker();
        QVERIFY(sheet);
        QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("Select Category"));
        QCOMPARE(sheet->hintLabel()->text(), QStringLiteral("Long-press a category to remove it"));
        QCOMPARE(ids(sheet), settings()->allCategories());
        for (CategoryChip *c : sheet->chips()) {
            QCOMPARE(c->isCurrent(), c->id() == QStringLiteral("Study"));
            QVERIFY(c->isVisible());
        }
        // The keyboard starts on the current category.
        QVERIFY(chip(sheet, QStringLiteral("Study"))->hasFocus());

        const AppColors &c = AppTheme::getColors(AppThemeType::blackWhite);
        const QImage study = chip(sheet, QStringLiteral("Study"))->grab().toImage();
        const QImage work = chip(sheet, QStringLiteral("Work"))->grab().toImage();
        QVERIFY(near(study.pixelColor(6, study.height() / 2), c.accent));
        QVERIFY(near(work.pixelColor(6, work.height() / 2), c.surfaceLight));

        // Tab walks the chips; Escape closes and the screen has the keys again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), chip(sheet, QStringLiteral("Work")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Escape closes the sheet without changing the category. The screen must take the keyboard
        // back.
        QTRY_COMPARE(overlays()->overlayCount(), 0);
        QCOMPARE(settings()->currentCategory(), QStringLiteral("Study"));
        QTRY_VERIFY(screen->hasFocus());
    }

    void choosingResetsTheStoppedTimerToAFreshFocusPeriod_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("breakShown");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<int>("seconds");
        // Worked rows: Work resets to a 3000 s focus period, Reading to 2700 and Study to 1500.
        // Choosing the category already current still turns a showing break into a fresh focus
        // period.
        QTest::newRow("another category, tapped") << "Work" << false << false << 3000;
        QTest::newRow("another category, by Return") << "Reading" << false << true << 2700;
        QTest::newRow("the current one while a break shows") << "Study" << true << false << 1500;
        QTest::newRow("the current one by Return in a break") << "Study" << true << true << 1500;
    }
    void choosingResetsTheStoppedTimerToAFreshFocusPeriod()
    {
        QFETCH(QString, id);
        QFETCH(bool, breakShown);
        QFETCH(bool, byKey);
        QFETCH(int, seconds);
        start();
        // Skipping the session makes the timer show a break, so the row can check that choosing
        // resets it.
        if (breakShown)
            timer()->skipSession(25, 5);
        // Runs for 10 s on the fake clock and pauses, so the timer is stopped part of the way into
        // its period.
        timer()->toggleTimer();
        fake->clock.advanceSeconds(10);
        timer()->toggleTimer();
        QCOMPARE(timer()->isBreak(), breakShown);

        CategoryPickerSheet *sheet = openPicker();
        QVERIFY(sheet);
        CategoryChip *c = chip(sheet, id);
        if (byKey) {
            c->setFocus();
            QTest::keyClick(c, Qt::Key_Return);
        } else {
            QTest::mouseClick(c, Qt::LeftButton);
        }
        QCOMPARE(settings()->currentCategory(), id);
        QVERIFY(!timer()->isRunning());
        QVERIFY(!timer()->isBreak());
        QCOMPARE(timer()->totalSeconds(), seconds);
        QCOMPARE(timer()->remainingSeconds(), seconds);
        QTRY_COMPARE(overlays()->overlayCount(), 0);
        QTRY_VERIFY(screen->hasFocus());
    }

    void removalAsksFirstUnderTheRawId_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("long press") << "long press";
        QTest::newRow("Delete") << "Delete";
        QTest::newRow("context-menu key") << "Menu";
        QTest::newRow("right click") << "right click";
    }
    void removalAsksFirstUnderTheRawId()
    {
        QFETCH(QString, how);
        start();
        // German makes Work's shown name Arbeit, so the dialog can be checked for using the raw id
        // instead.
        settings()->setLocale(QStringLiteral("de"));
        CategoryPickerSheet *sheet = openPicker();
        QCOMPARE(chip(sheet, QStringLiteral("Work"))->shownText().contains(QStringLiteral("Arbeit")), true);

        askRemoval(chip(sheet, QStringLiteral("Work")), how);
        // The sheet and the confirmation dialog on top of it.
        QCOMPARE(overlays()->overlayCount(), 2);
        auto *dialog = qobject_cast<RemoveCategoryDialog *>(topContent());
        QVERIFY(dialog);
        QCOMPARE(dialog->titleText(), QStringLiteral("Work")); // not "Arbeit"
        QCOMPARE(dialog->messageLabel()->text(), lookupS(QStringLiteral("de")).removeCategoryConfirm());
        QVERIFY(dialog->cancelButton()->hasFocus());
        // A held key asks once.
        heldKey(chip(sheet, QStringLiteral("Work")), Qt::Key_Delete);
        // The second repeat goes to whatever has focus now, the dialog's cancel button. Neither
        // repeat may stack another dialog.
        heldKey(QApplication::focusWidget(), Qt::Key_Delete);
        QCOMPARE(overlays()->overlayCount(), 2);

        // Return on Cancel closes only the dialog. All six categories stay, and focus goes back to
        // the Work chip.
        QTest::keyClick(dialog->cancelButton(), Qt::Key_Return);
        QTRY_COMPARE(overlays()->overlayCount(), 1);
        QCOMPARE(settings()->allCategories().size(), 6);
        QVERIFY(chip(sheet, QStringLiteral("Work"))->hasFocus());

        askRemoval(chip(sheet, QStringLiteral("Work")), how);
        dialog = qobject_cast<RemoveCategoryDialog *>(topContent());
        QVERIFY(dialog);
        QTest::mouseClick(dialog->removeButton(), Qt::LeftButton);
        QTRY_COMPARE(overlays()->overlayCount(), 1); // the sheet stays, with the new list
        // Work is gone, and the others keep their order.
        QCOMPARE(settings()->allCategories(),
                 (QStringList{"Study", "Exercise", "Reading", "Coding", "Creative"}));
        QTRY_COMPARE(ids(sheet), settings()->allCategories());
        // The keyboard is where the removed chip was.
        QTRY_COMPARE(QApplication::focusWidget(), chip(sheet, QStringLiteral("Exercise")));
    }

    // Removing four of the six leaves Study and Work, so removal is still offered. After Work is
    // removed, only Study is left, and no gesture may open the dialog for it.
    void aSingleCategoryCannotBeRemoved()
    {
        start();
        for (const char *id : {"Exercise", "Reading", "Coding", "Creative"})
            settings()->removeCategory(QString::fromLatin1(id));
        CategoryPickerSheet *sheet = openPicker();
        QVERIFY(sheet->removalOffered());
        longPress(chip(sheet, QStringLiteral("Work")));
        auto *dialog = qobject_cast<RemoveCategoryDialog *>(topContent());
        QVERIFY(dialog);
        QTest::mouseClick(dialog->removeButton(), Qt::LeftButton);
        QTRY_COMPARE(ids(sheet), QStringList{QStringLiteral("Study")});
        QVERIFY(!sheet->removalOffered());

        CategoryChip *last = chip(sheet, QStringLiteral("Study"));
        for (const char *how : {"Delete", "Menu", "right click"})
            askRemoval(last, QString::fromLatin1(how));
        // A long press on the last chip, with the release held back, must leave only the sheet
        // open.
        QTest::mousePress(last, Qt::LeftButton);
        QTest::qWait(CategoryChip::longPressMs + 150);
        QCOMPARE(overlays()->overlayCount(), 1);
        QTest::mouseRelease(last, Qt::LeftButton);
        // Calling the confirmation directly for the last category must refuse it and leave the
        // list as it was.
        QVERIFY(!confirmDelete(*overlays(), *settings(), AppTheme::getColors(AppThemeType::ocean), "Study"));
        QCOMPARE(settings()->allCategories(), QStringList{QStringLiteral("Study")});
    }

    // Choosing Work makes the period 3000 s and the theme ocean. Removing Work while it is current
    // makes Study, the first in the list, current and shows blackWhite again. The stopped period
    // keeps its 3000 s, and the sheet stays open.
    void removingTheCurrentCategoryHighlightsTheFirstAndRethemesButKeepsTheTimer()
    {
        start();
        QTest::mouseClick(chip(openPicker(), QStringLiteral("Work")), Qt::LeftButton);
        QTRY_COMPARE(overlays()->overlayCount(), 0);
        QCOMPARE(timer()->totalSeconds(), 3000);
        QTRY_COMPARE(app->shownTheme(), AppTheme::getTheme(AppThemeType::ocean));

        CategoryPickerSheet *sheet = openPicker();
        QTest::keyClick(chip(sheet, QStringLiteral("Work")), Qt::Key_Delete);
        QTest::mouseClick(qobject_cast<RemoveCategoryDialog *>(topContent())->removeButton(), Qt::LeftButton);

        QCOMPARE(settings()->currentCategory(), QStringLiteral("Study"));
        QTRY_VERIFY(chip(sheet, QStringLiteral("Study")) && chip(sheet, QStringLiteral("Study"))->isCurrent());
        QTRY_COMPARE(app->shownTheme(), AppTheme::getTheme(AppThemeType::blackWhite));
        QCOMPARE(timer()->totalSeconds(), 3000); // not told: the period keeps its length
        QCOMPARE(overlays()->overlayCount(), 1);
    }

    void addDialogTrimsAndRefusesEmptyOrTakenNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("added");
        // Worked rows: surrounding spaces are trimmed, and a name of only spaces is refused. An
        // existing id is refused, but the same letters in another case are added. Arabic and the
        // 80-character name are added whole. Cancel and Escape add nothing.
        QTest::newRow("spaces around") << "  Piano  " << "button" << "Piano";
        QTest::newRow("only spaces") << "   " << "Return" << "";
        QTest::newRow("an existing id") << "Work" << "button" << "";
        QTest::newRow("same letters, other case") << "work" << "Return" << "work";
        QTest::newRow("Arabic, by Return") << "رياضيات" << "Return" << "رياضيات";
        QTest::newRow("80 characters") << kLongName << "Return" << kLongName;
        QTest::newRow("cancelled") << "Piano" << "cancel" << "";
        QTest::newRow("dismissed with Escape") << "Piano" << "Escape" << "";
    }
    void addDialogTrimsAndRefusesEmptyOrTakenNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(QString, added);
        start();
        CategoryPickerSheet *sheet = openPicker();
        // Return on the sheet's add button opens the add dialog, with its entry holding the focus.
        QTest::keyClick(sheet->addButton(), Qt::Key_Return);
        QCOMPARE(overlays()->overlayCount(), 2);
        auto *dialog = qobject_cast<AddCategoryDialog *>(topContent());
        QVERIFY(dialog);
        QVERIFY(dialog->entry()->hasFocus());
        QCOMPARE(dialog->entry()->placeholderText(), QStringLiteral("Category name"));

        // Delivers the whole string as the text of one key event, so the entry gets exactly what
        // the row typed, spaces and Arabic included.
        QTest::sendKeyEvent(QTest::Click, dialog->entry(), Qt::Key_unknown, typed, Qt::NoModifier);
        QCOMPARE(dialog->entry()->text(), typed);
        if (how == QLatin1String("Return")) {
            heldKey(dialog->entry(), Qt::Key_Return); // a held Return alone does nothing
            QCOMPARE(overlays()->overlayCount(), 2);
            QTest::keyClick(dialog->entry(), Qt::Key_Return);
        } else if (how == QLatin1String("Escape")) {
            QTest::keyClick(dialog->entry(), Qt::Key_Escape);
        } else {
            QTest::mouseClick(how == QLatin1String("cancel") ? dialog->cancelButton() : dialog->addButton(),
                              Qt::LeftButton);
        }
        // Every path ends with the dialog closed and the sheet left showing.
        QTRY_COMPARE(overlays()->overlayCount(), 1);
        // The six built-ins in their order, with any accepted name added at the end.
        QStringList expected{"Study", "Work", "Exercise", "Reading", "Coding", "Creative"};
        if (!added.isEmpty())
            expected << added;
        QCOMPARE(settings()->allCategories(), expected);
        QCOMPARE(ids(sheet), expected);
        QCOMPARE(settings()->currentCategory(), QStringLiteral("Study")); // a new one is not made current
    }

    // Work's focus time is set to 40 before Work is removed. Adding the id Work back must give the
    // default record (25, 5, goal 2, blackWhite), not the old one, and under German it shows as
    // Arbeit again.
    void aRemovedBuiltInAddedAgainGetsTheDefaultRecord()
    {
        start();
        settings()->setLocale(QStringLiteral("de"));
        settings()->setCategory(QStringLiteral("Work"));
        settings()->setFocusDuration(40);
        settings()->setCategory(QStringLiteral("Study"));
        settings()->removeCategory(QStringLiteral("Work"));

        CategoryPickerSheet *sheet = openPicker();
        // Opens the add dialog directly over the sheet, instead of through the sheet's button.
        showAddDialog(*overlays(), *settings(), AppTheme::getColors(AppThemeType::blackWhite));
        auto *dialog = qobject_cast<AddCategoryDialog *>(topContent());
        QTest::keyClicks(dialog->entry(), QStringLiteral("Work"));
        QTest::keyClick(dialog->entry(), Qt::Key_Return);
        QTRY_VERIFY(chip(sheet, QStringLiteral("Work")));
        QCOMPARE(chip(sheet, QStringLiteral("Work"))->name(), QStringLiteral("Arbeit"));

        settings()->setCategory(QStringLiteral("Work"));
        QCOMPARE(settings()->focusDuration(), 25);
        QCOMPARE(settings()->breakDuration(), 5);
        QCOMPARE(settings()->dailyGoal(), 2);
        QCOMPARE(settings()->currentTheme(), AppThemeType::blackWhite);
    }

    void longAndRightToLeftNamesStayInsideTheSheet_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("Arabic") << "ar";
    }
    void longAndRightToLeftNamesStayInsideTheSheet()
    {
        QFETCH(QString, language);
        // 480 px is narrower than the 80-character name. Adding three names gives 9 chips.
        start(QSize(480, 600)); // narrower than the long name
        settings()->setLocale(language);
        for (const QString &name : {kLongName, QStringLiteral("رياضيات"), QStringLiteral("Math رياضيات 101")})
            settings()->addCategory(name);
        CategoryPickerSheet *sheet = openPicker();
        QCOMPARE(sheet->chips().size(), 9);
        // Every chip in view, inside the sheet's padding: nothing to scroll to.
        QWidget *panel = overlays()->topOverlay()->panel();
        // The panel's rect inset by 24 px on each side, the area chips must sit in.
        const QRect room = panel->rect().adjusted(24, 24, -24, -24);
        for (CategoryChip *c : sheet->chips()) {
            const QRect r(c->mapTo(panel, QPoint()), c->size());
            QVERIFY2(room.contains(r), qPrintable(c->id()));
            bool elided = false;
            const QString shown = c->shownText(&elided);
            // Only the long name is elided, and an elided name shows the ellipsis character,
            // U+2026.
            QCOMPARE(elided, c->id() == kLongName);
            QCOMPARE(shown.contains(QChar(0x2026)), elided);
        }
        // Chips start at the leading edge.
        CategoryChip *first = sheet->chips().first();
        const int x = first->mapTo(panel, QPoint()).x();
        // In Arabic the first chip sits at the right. QRect::right() is one less than left plus
        // width, hence the + 1.
        if (language == QLatin1String("ar"))
            QCOMPARE(x + first->width(), room.right() + 1);
        else
            QCOMPARE(x, room.left());

        // The removal dialog shows a long id in a few lines, inside the window.
        QTest::keyClick(chip(sheet, kLongName), Qt::Key_Delete);
        auto *dialog = qobject_cast<RemoveCategoryDialog *>(topContent());
        QVERIFY(dialog);
        QCOMPARE(dialog->titleText(), kLongName);
        panel = overlays()->topOverlay()->panel();
        // The dialog keeps its fixed width and stays under 300 px high, so the long title must
        // wrap into a few lines.
        QCOMPARE(panel->width(), RemoveCategoryDialog::kDialogWidth);
        QVERIFY(panel->height() < 300);
        QVERIFY(dialog->removeButton()->isVisible());
    }

    void aLongListOpensScrolledToTheCurrentChip()
    {
        // 60 added projects on an 800×600 window make 66 chips, too many to fit. Project 60, the
        // last chip, is made current.
        start(QSize(800, 600));
        for (int i = 1; i <= 60; ++i)
            settings()->addCategory(QStringLiteral("Project %1").arg(i));
        settings()->setCategory(QStringLiteral("Project 60"));
        CategoryPickerSheet *sheet = openPicker();
        auto *area = qobject_cast<QScrollArea *>(overlays()->topOverlay()->panel()->findChild<QScrollArea *>());
        QVERIFY(area);
        // A scroll bar maximum above zero proves the list overflows, so the later visibility check
        // is not met by default.
        QVERIFY(area->verticalScrollBar()->maximum() > 0);

        CategoryChip *current = sheet->chips().last();
        QVERIFY(current->isCurrent());
        QCOMPARE(QApplication::focusWidget(), current);
        // Waits until the sheet has scrolled the current chip fully into the viewport.
        QTRY_VERIFY(area->viewport()->rect().contains(QRect(current->mapTo(area->viewport(), QPoint()), current->size())));
    }

    void theScreenChipOpensThePickerOnlyWhileStopped()
    {
        start();
        // Space on the screen starts the timer. While it runs, neither a click on the chip nor a
        // direct call opens the picker.
        QTest::keyClick(screen, Qt::Key_Space);
        QVERIFY(timer()->isRunning());
        QTest::mouseClick(screen->categoryChip(), Qt::LeftButton);
        screen->openCategoryPicker();
        QCOMPARE(overlays()->overlayCount(), 0);

        QTest::keyClick(screen, Qt::Key_Space);
        QVERIFY(!timer()->isRunning());
        QVERIFY(openPicker());
        QCOMPARE(overlays()->overlayCount(), 1);
    }

    // The current chip takes the focus as the picker opens, but shows its
    // ring only when the picker was opened from the keyboard: a click (even
    // after earlier Tab presses) draws none.
    void theCurrentChipShowsItsRingOnlyAfterTheKeyboard_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("opened with the mouse") << false;
        QTest::newRow("opened with Tab and Return") << true;
    }
    void theCurrentChipShowsItsRingOnlyAfterTheKeyboard()
    {
        QFETCH(bool, byKeyboard);
        start();
        QWindow *window = frame->windowHandle();
        // Tabs through the window, up to 10 times, until the screen's category chip has focus. It
        // is the same start for both rows.
        for (int i = 0; i < 10 && !screen->categoryChip()->hasFocus(); ++i)
            QTest::keyClick(window, Qt::Key_Tab);
        QVERIFY(screen->categoryChip()->hasFocus());
        if (byKeyboard)
            QTest::keyClick(window, Qt::Key_Return);
        else
            QTest::mouseClick(screen->categoryChip(), Qt::LeftButton);
        auto *sheet = qobject_cast<CategoryPickerSheet *>(topContent());
        QVERIFY(sheet);
        CategoryChip *current = chip(sheet, settings()->currentCategory());
        QTRY_VERIFY(current->hasFocus());
        // Grabs the chip with focus, clears focus, and grabs again. The images differ only if a
        // focus ring was drawn.
        const QImage focused = current->grab().toImage();
        current->clearFocus();
        QCOMPARE(focused != current->grab().toImage(), byKeyboard);
    }
};

QTEST_MAIN(CategoryPickerTest)
#include "test_category_picker.moc"
