/*
 * Tests the statistics sheet against a history provider loaded from focus history JSON kept in
 * fake preferences, with a fixed fake clock. Each test fills the history, opens the sheet as an
 * overlay with zero timings on a fresh surface, and inspects the cards, the seven day bars and the
 * category breakdown. Colours are checked by rendering widgets onto the palette's surface colour
 * and comparing pixels within a tolerance. Further cases cover the time-service offset from a fake
 * HTTP client, live updates while open, right-to-left layout, and keyboard use through the real
 * timer screen.
 */
#include "l10n/app_localizations.h"
#include "providers/history_provider.h"
#include "providers/settings_provider.h"
#include "providers/timer_provider.h"
#include "screens/timer_screen_controls.h"
#include "support/app_harness.h"
#include "support/fake_platform.h"
#include "theme/app_theme.h"
#include "widgets/material_icon.h"
#include "widgets/overlay_host.h"
#include "widgets/stats_sheet.h"

#include <QGlyphRun>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>
#include <memory>

namespace {

// The ocean palette is used both to open the sheet and to predict its pixels, so the two always
// agree.
const AppColors &palette()
{
    return AppTheme::getColors(AppThemeType::ocean);
}

// Fills with the surface colour before rendering, so translucent parts come out as they would over
// the sheet and can be compared with over().
QImage shot(QWidget &w)
{
    QImage img(w.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(palette().surface);
    w.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

// Compares red, green and blue only, ignoring alpha, each channel within the tolerance.
bool near(QColor a, QColor b, int tolerance = 10)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// A colour at alpha over the sheet's surface.
QColor over(QColor c, qreal alpha)
{
    // Drops c's own alpha and mixes the surface towards it by alpha, giving the colour a
    // translucent fill shows once rendered.
    return lerpColor(palette().surface, QColor(c.red(), c.green(), c.blue()), alpha);
}

// Arguments are passed to HistoryEntry as date key, focus time, count, categories; the count comes
// before focus time here.
HistoryEntry entry(const QDate &day, qint64 pomodoros, qint64 focusMs = 0, QStringList categories = {})
{
    return HistoryEntry{Clock::dateKey(day), focusMs, pomodoros, std::move(categories)};
}

// Joins title, value and unit with bars so a whole card is checked in one string, as in
// "Today|0|times".
QStringList texts(const QList<StatCard *> &cards)
{
    QStringList out;
    for (const StatCard *c : cards)
        out << c->title() + '|' + c->value() + '|' + c->unit();
    return out;
}

} // namespace

class StatsSheetTest : public QObject, public AppHarness {
    Q_OBJECT

    FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(9, 0))}; // a Tuesday
    // The preferences and the HTTP client are recreated in init, so nothing carries over between
    // tests.
    std::unique_ptr<FakePreferenceStore> prefs;
    std::unique_ptr<FakeHttpClient> http;
    std::unique_ptr<HistoryProvider> history;
    std::unique_ptr<QWidget> surface;
    // Owned by the surface through its parent, so it is gone once the surface is reset.
    OverlayHost *host = nullptr;

    QDate today() const { return clock.nowLocal().date(); }

    // Builds a JSON object of date key to entry JSON, adding a comma only once text holds more
    // than the opening brace, and stores it as focusHistory before creating the provider.
    void load(const QList<HistoryEntry> &entries, const QUrl &timeService = {})
    {
        QString text = QStringLiteral("{");
        for (const HistoryEntry &e : entries)
            text += (text.size() > 1 ? "," : "") + QStringLiteral("\"%1\":").arg(e.date) + e.toJson();
        prefs->setString(QStringLiteral("focusHistory"), text + "}");
        history = std::make_unique<HistoryProvider>(clock, *prefs, *http, timeService);
        QCoreApplication::processEvents(); // the queued load
    }

    // Each call makes a new surface in the requested language and its text direction; zero overlay
    // timings let the sheet appear at once. The cast yields null if the layer holds anything else.
    StatsSheet *open(QSize window = {1000, 900}, const QString &language = QStringLiteral("en"))
    {
        surface = std::make_unique<QWidget>();
        surface->setLocale(QLocale(language));
        surface->setLayoutDirection(S::of(surface.get()).textDirection());
        surface->resize(window);
        host = new OverlayHost(surface.get());
        host->setTimings(OverlayTimings{0, 0, 0, 0, 0, 0, 0});
        surface->show();
        OverlayLayer *layer = StatsSheet::show(*host, *history, clock, palette());
        QCoreApplication::processEvents();
        return qobject_cast<StatsSheet *>(layer->content());
    }

private slots:
    // The clock is set back to Tuesday 9:00 because some tests move it.
    void init()
    {
        clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        prefs = std::make_unique<FakePreferenceStore>();
        http = std::make_unique<FakeHttpClient>();
        initHarness();
    }
    void cleanup()
    {
        // The surface holding the sheet is released before the history the sheet was shown with.
        surface.reset();
        history.reset();
        resetHarness();
    }

    void freshInstallationShowsZerosFlatBarsAndNoCategoryText()
    {
        load({});
        StatsSheet *sheet = open();
        QVERIFY(sheet);
        QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("Statistics"));
        QCOMPARE(texts(sheet->todayCards()),
                 (QStringList{"Today|0|times", "Focus Time|0m|today", "Streak|0|days"}));
        QCOMPARE(texts(sheet->allTimeCards()), (QStringList{"Total|0|times", "Focus Time|0m|all time"}));
        // The streak card is highlighted whatever the streak; no other is.
        QList<bool> highlights;
        for (const StatCard *c : sheet->todayCards() + sheet->allTimeCards())
            highlights << c->highlight();
        QCOMPARE(highlights, (QList<bool>{false, false, true, false, false}));
        QStringList sections;
        for (const QLabel *l : sheet->sectionLabels())
            sections << l->text();
        QCOMPARE(sections, (QStringList{"THIS WEEK", "ALL TIME", "BY CATEGORY"}));

        QCOMPARE(sheet->dayBars().size(), 7);
        QStringList labels;
        for (const DayBar *bar : sheet->dayBars()) {
            labels << bar->label();
            // With no data every bar keeps a flat 4 px stub and shows no count.
            QCOMPARE(bar->barRect().height(), 4.0);
            QVERIFY(!bar->showsCount());
        }
        // The seven bars end on today, so a Tuesday gives Wednesday to Tuesday.
        QCOMPARE(labels, (QStringList{"W", "T", "F", "S", "S", "M", "T"})); // Wednesday to today, Tuesday
        QVERIFY(sheet->dayBars().last()->isToday());

        CategoryBreakdown *breakdown = sheet->breakdown();
        QVERIFY(breakdown->rows().isEmpty());
        QVERIFY(breakdown->height() > 40);
        // The no-data box: surfaceLight with muted text in its middle.
        const QImage img = shot(*breakdown);
        QVERIFY(near(img.pixelColor(4, breakdown->height() / 2), palette().surfaceLight, 2));
        // Counts pixels on the box's middle row that differ from surfaceLight; more than ten means
        // the no-data text was drawn.
        int textPixels = 0;
        for (int x = 0; x < img.width(); ++x)
            textPixels += near(img.pixelColor(x, breakdown->height() / 2), palette().surfaceLight, 2) ? 0 : 1;
        QVERIFY(textPixels > 10);
    }

    // Bars scale to the best day: 8 gives 84 and 2 gives 24, matching 4 + 80 × count / 8.
    // Yesterday has focus time but no count, so it stays flat with no number.
    void barsScaleToTheBestDayAndTodayIsDrawnInFullAccent()
    {
        load({entry(today().addDays(-3), 8), entry(today().addDays(-1), 0, 60000, {"Work"}), entry(today(), 2)});
        StatsSheet *sheet = open();
        const QList<DayBar *> bars = sheet->dayBars();
        QList<qreal> heights;
        QList<bool> counts;
        for (const DayBar *bar : bars) {
            heights << bar->barRect().height();
            counts << bar->showsCount();
        }
        QCOMPARE(heights, (QList<qreal>{4, 4, 4, 84, 4, 4, 24}));
        QCOMPARE(counts, (QList<bool>{false, false, false, true, false, false, true}));

        // Bottom-aligned in the 140 px chart, today's bar in the accent, the others at half.
        QCOMPARE(bars[3]->height(), StatsSheet::chartHeight);
        QCOMPARE(bars[3]->barRect().bottom(), bars[6]->barRect().bottom());
        const QImage best = shot(*bars[3]);
        const QImage todays = shot(*bars[6]);
        QVERIFY(near(best.pixelColor(bars[3]->barRect().center().toPoint()), over(palette().accent, 0.5)));
        QVERIFY(near(todays.pixelColor(bars[6]->barRect().center().toPoint()), palette().accent));
        // Today's letter is in the accent too.
        int accentLetter = 0;
        // Scans the bottom 16 rows, where the day letter sits, with a loose tolerance for
        // antialiased glyph edges.
        for (int y = todays.height() - 16; y < todays.height(); ++y)
            for (int x = 0; x < todays.width(); ++x)
                accentLetter += near(todays.pixelColor(x, y), palette().accent, 40) ? 1 : 0;
        QVERIFY(accentLetter > 5);
    }

    // Durations round down to whole minutes: 3599999 ms is 59m, not 1h. Totals add both days:
    // 90000000 + 1500000 ms is 1525 minutes, 25h 25m.
    void durationsShowWholeHoursAndMinutes_data()
    {
        QTest::addColumn<qint64>("todayMs");
        QTest::addColumn<qint64>("earlierMs");
        QTest::addColumn<QString>("todayText");
        QTest::addColumn<QString>("totalText");
        QTest::newRow("an hour and a half") << qint64(5400000) << qint64(0) << "1h 30m" << "1h 30m";
        QTest::newRow("a millisecond short of an hour") << qint64(3599999) << qint64(0) << "59m" << "59m";
        QTest::newRow("totals add the days") << qint64(1500000) << qint64(90000000) << "25m" << "25h 25m";
    }
    void durationsShowWholeHoursAndMinutes()
    {
        QFETCH(qint64, todayMs);
        QFETCH(qint64, earlierMs);
        QFETCH(QString, todayText);
        QFETCH(QString, totalText);
        // The entry forty days back lies outside the week chart but still counts in the all-time
        // totals.
        load({entry(today().addDays(-40), 1, earlierMs, {"Work"}), entry(today(), 1, todayMs, {"Work"})});
        StatsSheet *sheet = open();
        QCOMPARE(sheet->todayCards()[1]->value(), todayText);
        QCOMPARE(sheet->allTimeCards()[1]->value(), totalText);
        QCOMPARE(sheet->allTimeCards()[0]->value(), QStringLiteral("2"));
    }

    // Matching ignores case but not spaces, so "work " falls back to the generic category icon.
    void categoryIconIgnoresCaseAndEveryIconIsAGlyph_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("icon");
        QTest::newRow("Work") << "Work" << "work_outline";
        QTest::newRow("work, typed by the user") << "work" << "work_outline";
        QTest::newRow("STUDY") << "STUDY" << "school";
        QTest::newRow("Exercise") << "Exercise" << "fitness_center";
        QTest::newRow("reading") << "reading" << "menu_book";
        QTest::newRow("Coding") << "Coding" << "code";
        QTest::newRow("Creative") << "Creative" << "brush";
        QTest::newRow("Piano") << "Piano" << "category";
        QTest::newRow("work with a space") << "work " << "category";
    }
    void categoryIconIgnoresCaseAndEveryIconIsAGlyph()
    {
        QFETCH(QString, id);
        QFETCH(QString, icon);
        QCOMPARE(StatsSheet::getCategoryIcon(id), icon);
        // A name the font has no ligature for would be drawn as its letters.
        QTextLayout layout(icon, MaterialIcon::font(18));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        int glyphs = 0;
        for (const QGlyphRun &run : layout.glyphRuns())
            glyphs += int(run.glyphIndexes().size());
        QCOMPARE(glyphs, 1);
    }

    // "work" and "Work" stay separate rows; only the built-in "Work" is translated. Shares are
    // relative to the largest: 3 / 5 = 0.6. The two rows of 3 keep the order of first use, so
    // "work", used two days ago, comes before "Piano".
    void breakdownSortsByCountAndKeepsTypedNames()
    {
        load({entry(today().addDays(-2), 3, 0, {"work"}), entry(today().addDays(-1), 3, 0, {"Piano"}),
              entry(today(), 5, 0, {"Work"})});
        StatsSheet *sheet = open(QSize(1000, 900), QStringLiteral("de"));
        const QList<CategoryBreakdown::Row> rows = sheet->breakdown()->rows();
        QCOMPARE(rows.size(), 3);
        // Largest first; equal counts keep the order of first use.
        QCOMPARE(rows[0].id, QStringLiteral("Work"));
        QCOMPARE(rows[0].name, QStringLiteral("Arbeit"));
        QCOMPARE(rows[1].name, QStringLiteral("work")); // typed, so not translated
        QCOMPARE(rows[1].icon, QStringLiteral("work_outline"));
        QCOMPARE(rows[2].name, QStringLiteral("Piano"));
        QCOMPARE(rows[2].icon, QStringLiteral("category"));
        QCOMPARE(rows[0].share, 1.0);
        QCOMPARE(rows[1].share, 0.6);
        QCOMPARE(rows[2].share, 0.6);
    }

    // Work and Study tie at 3, so both get full bars; Coding at 1 has a third of a track, so the
    // track colour shows near its right end.
    void equalLargestCountsBothShowFullBars()
    {
        load({entry(today().addDays(-1), 3, 0, {"Work"}), entry(today(), 3, 0, {"Study"}),
              entry(today().addDays(-2), 1, 0, {"Coding"})});
        StatsSheet *sheet = open();
        CategoryBreakdown *b = sheet->breakdown();
        QCOMPARE(b->rows().size(), 3);
        QCOMPARE(b->rows()[0].share, 1.0);
        QCOMPARE(b->rows()[1].share, 1.0);
        const QImage img = shot(*b);
        // Near the right end of each track: the accent on the full bars, the
        // track colour on the third.
        const auto trackEnd = [&](int i) {
            // Samples 3 px inside the row's right edge and 6 px above its bottom, where the share
            // bar is drawn.
            const QRect r = b->rowRect(i);
            return img.pixelColor(r.right() - 3, r.bottom() - 6);
        };
        QVERIFY(near(trackEnd(0), palette().accent, 30));
        QVERIFY(near(trackEnd(1), palette().accent, 30));
        QVERIFY(near(trackEnd(2), palette().surfaceLight, 30));
    }

    // The highlighted bar is the local date's, not the store's corrected today.
    void todayMarkFollowsTheLocalClock_data()
    {
        // Each row gives the local time, the time service's offset from it, and the index of the
        // bar expected to be marked, or -1 for none.
        QTest::addColumn<QDateTime>("local");
        QTest::addColumn<qint64>("offsetMs");
        QTest::addColumn<int>("highlighted");
        QTest::newRow("no offset") << QDateTime(QDate(2026, 3, 10), QTime(12, 0)) << qint64(0) << 6;
        // 23:30 plus two hours is Wednesday on the store, so its week ends Wednesday and local
        // Tuesday is bar 5.
        QTest::newRow("store a day ahead") << QDateTime(QDate(2026, 3, 10), QTime(23, 30)) << qint64(7200000) << 5;
        // 01:00 minus two hours is Monday evening on the store, so the week ends Monday and local
        // Tuesday has no bar to mark.
        QTest::newRow("store a day behind") << QDateTime(QDate(2026, 3, 10), QTime(1, 0)) << qint64(-7200000) << -1;
    }
    void todayMarkFollowsTheLocalClock()
    {
        QFETCH(QDateTime, local);
        QFETCH(qint64, offsetMs);
        QFETCH(int, highlighted);
        clock.setNow(local);
        // Giving a time-service URL makes the provider send exactly one request, answered with the
        // service time in UTC.
        load({}, QUrl(QStringLiteral("https://time.test/api/timezone/Etc/UTC")));
        QCOMPARE(http->requests.size(), 1);
        const QDateTime service = local.addMSecs(offsetMs).toUTC();
        http->finish(0, {200, "{\"datetime\":\"" + service.toString(Qt::ISODateWithMs).toUtf8() + "\"}", {}});
        QCOMPARE(history->timeOffsetMs(), offsetMs);

        StatsSheet *sheet = open();
        QList<int> marked;
        for (int i = 0; i < sheet->dayBars().size(); ++i)
            if (sheet->dayBars()[i]->isToday())
                marked << i;
        QCOMPARE(marked, highlighted < 0 ? QList<int>{} : QList<int>{highlighted});
    }

    void completionWhileOpenUpdatesEverything()
    {
        load({entry(today().addDays(-1), 4, 6000000, {"Study"})});
        StatsSheet *sheet = open(QSize(800, 600));
        // The streak is 1 from yesterday alone; today does not break it before anything is done.
        QCOMPARE(sheet->todayCards()[2]->value(), QStringLiteral("1")); // yesterday counts, today is still open
        QCOMPARE(sheet->breakdown()->rows().size(), 1);
        // Scrolled down to the breakdown, the user stays there.
        QScrollBar *bar = sheet->scrollArea()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        const int scrolled = bar->value();

        // Both additions are for Work; processing events lets the open sheet refresh.
        history->addPomodoro(QStringLiteral("Work"));
        history->addFocusTime(1500000, QStringLiteral("Work"));
        QCoreApplication::processEvents();
        // The sheet rebuilds in place without moving the scroll position.
        QCOMPARE(bar->value(), scrolled);

        // Totals now read 4 + 1 = 5 counts and 6000000 + 1500000 ms = 125 minutes, 2h 5m; the
        // streak becomes 2.
        QCOMPARE(texts(sheet->todayCards()), (QStringList{"Today|1|times", "Focus Time|25m|today", "Streak|2|days"}));
        QCOMPARE(texts(sheet->allTimeCards()), (QStringList{"Total|5|times", "Focus Time|2h 5m|all time"}));
        QCOMPARE(sheet->dayBars().size(), 7);
        QCOMPARE(sheet->dayBars().last()->count(), 1);
        QCOMPARE(sheet->dayBars().last()->barRect().height(), 24.0);
        // Yesterday's 4 is now the best day, giving 84, and today's 1 gives 4 + 80 / 4 = 24.
        QCOMPARE(sheet->dayBars()[5]->barRect().height(), 84.0);
        QCOMPARE(sheet->breakdown()->rows().size(), 2);
        QCOMPARE(sheet->breakdown()->rows()[1].id, QStringLiteral("Work"));
        // The old parts are gone, not stacked under the new ones.
        QCOMPARE(sheet->findChildren<DayBar *>().size(), 7);
        QVERIFY(sheet->breakdown()->isVisible());
    }

    // Long names are cut with an ellipsis and keep their own direction, and
    // the rows mirror in a right-to-left language.
    void longAndRightToLeftNamesFitTheirRows_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cut");
        // Repeats a 36-character phrase three times and keeps the first 80 characters.
        const QString longName = QString(QStringLiteral("Deep work on the quarterly planning ")).repeated(3).left(80);
        QTest::newRow("80 characters") << "en" << longName << true;
        QTest::newRow("Arabic name, Arabic layout") << "ar" << QStringLiteral("البرمجة") << false;
        QTest::newRow("long mixed name, Arabic layout")
            << "ar" << QStringLiteral("مشروع ") + longName + QStringLiteral(" تخرج") << true;
        QTest::newRow("short Latin name") << "en" << QStringLiteral("Piano") << false;
    }
    void longAndRightToLeftNamesFitTheirRows()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(bool, cut);
        load({entry(today(), 2, 0, {name})});
        StatsSheet *sheet = open(QSize(520, 800), language);
        CategoryBreakdown *b = sheet->breakdown();
        QCOMPARE(b->rows().size(), 1);
        QCOMPARE(b->rows()[0].name, name);
        bool elided = false;
        // The sheet reports whether it elided, and the shown text must contain an ellipsis just
        // when it did.
        const QString shown = b->shownName(0, &elided);
        QCOMPARE(elided, cut);
        QCOMPARE(shown.contains(QChar(0x2026)), cut);
        QFont f = b->font();
        f.setPixelSize(14);
        f.setWeight(QFont::Medium);
        // The name must fit the row width left over after the icon box and a 12 px gap, measured
        // in the 14 px medium font the row uses.
        QVERIFY(QFontMetricsF(f).horizontalAdvance(shown) <= b->width() - CategoryBreakdown::iconBox - 12);

        // The icon box sits at the leading edge: left, or right in Arabic.
        const QImage img = shot(*b);
        // The icon box is the accent at 20 % over the surface; it is sampled 18 px in from each
        // edge, 3 px below the row top.
        const QColor iconFill = over(palette().accent, 0.2);
        const int y = b->rowRect(0).top() + 3;
        const bool rtl = language == QLatin1String("ar");
        QVERIFY(near(img.pixelColor(rtl ? b->width() - 18 : 18, y), iconFill, 6));
        QVERIFY(!near(img.pixelColor(rtl ? 18 : b->width() - 18, y), iconFill, 6));
    }

    // Through the real screen: the streak chip opens it, the keys scroll and
    // close it, and the screen gets the keys back.
    void streakChipOpensItAndTheKeyboardDrivesIt()
    {
        // Uses the harness's real screen, which must hold focus before the chip is clicked.
        show(QSize(800, 600));
        QTRY_VERIFY(screen->hasFocus());
        screen->overlays()->setTimings(OverlayTimings{0, 0, 0, 0, 0, 0, 0});
        store<HistoryProvider>()->addPomodoro(QStringLiteral("Study"));

        QTest::mouseClick(screen->streakChip(), Qt::LeftButton);
        QCOMPARE(screen->overlays()->overlayCount(), 1);
        auto *sheet = qobject_cast<StatsSheet *>(screen->overlays()->topOverlay()->content());
        QVERIFY(sheet);
        QVERIFY(sheet->hasFocus());
        QCOMPARE(sheet->todayCards()[0]->value(), QStringLiteral("1"));
        // At most 85 % of the window.
        QVERIFY(screen->overlays()->topOverlay()->panel()->height() <= 510);

        QScrollBar *bar = sheet->scrollArea()->verticalScrollBar();
        // In a 600 px window the sheet's content is taller than its panel, so the keys have room
        // to scroll.
        QVERIFY(bar->maximum() > 0); // taller than the sheet in a small window
        QTest::keyClick(sheet, Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        QTest::keyClick(sheet, Qt::Key_Up);
        QVERIFY(bar->value() < bar->maximum());
        QTest::keyClick(sheet, Qt::Key_Home);
        QCOMPARE(bar->value(), 0);

        // Keys do not reach the timer behind the sheet.
        QTest::keyClick(sheet, Qt::Key_Space);
        QVERIFY(!store<TimerProvider>()->isRunning());

        QTest::keyClick(sheet, Qt::Key_Escape);
        QTRY_COMPARE(screen->overlays()->overlayCount(), 0);
        // Closing with Escape must hand the keyboard back to the screen.
        QTRY_VERIFY(screen->hasFocus());
    }
};

QTEST_MAIN(StatsSheetTest)
#include "test_stats_sheet.moc"
