/*
 * Checks the achievements sheet and its cards as drawn. Cards are rendered into images, and pixels
 * are counted near forest palette colours to tell locked from unlocked cards. Card layouts are
 * checked for how texts shrink or wrap in small cells, and for size metrics taken from the window
 * width. The sheet is also opened through an OverlayHost with all timings zero, so one event pass
 * leaves it fully shown. The tracker is a real AchievementsProvider over a fake store, rebuilt in
 * init. Changing it while the sheet is open must reach the sheet without reopening it.
 */
#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"
#include "providers/achievements_provider.h"
#include "widgets/overlay_host.h"
#include "support/fake_platform.h"
#include "theme/app_theme.h"
#include "widgets/achievements_sheet.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPointer>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <memory>

namespace {

const AppColors &palette()
{
    // Every test draws with the forest palette, so expected colours come from the same table.
    return AppTheme::getColors(AppThemeType::forest);
}

// The card drawn over the sheet's surface, as the user sees it.
QImage shot(AchievementCard &card)
{
    // The surface fill stands in for the sheet behind the card. render is called without
    // DrawWindowBackground, so any pixel the card leaves unpainted reads as the surface.
    QImage img(card.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(palette().surface);
    card.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

bool near(QColor a, QColor b, int tolerance = 12)
{
    // Alpha is ignored, and each channel may differ by up to the tolerance.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

int countPixels(const QImage &img, const QRectF &area, const std::function<bool(QColor)> &test)
{
    int n = 0;
    // toAlignedRect rounds a fractional area outward to whole pixels. The intersection clips any
    // part lying past the image. QRect's right and bottom are inclusive, which is why the loops
    // use <=.
    const QRect r = area.toAlignedRect().intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += test(img.pixelColor(x, y)) ? 1 : 0;
    return n;
}

// How far from grey the most colourful pixel is.
int maxChroma(const QImage &img, const QRectF &area)
{
    int best = 0;
    countPixels(img, area, [&](QColor c) {
        // Chroma is the largest channel minus the smallest, so grey gives 0 and (200, 100, 50)
        // gives 150.
        best = std::max(best, std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}));
        // The count is discarded; countPixels serves only to visit every pixel in the area.
        return false;
    });
    return best;
}

} // namespace

class AchievementsSheetTest : public QObject {
    Q_OBJECT

    FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
    std::unique_ptr<FakePreferenceStore> prefs;
    std::unique_ptr<AchievementsProvider> tracker;

    // A screen-sized surface with the sheet open on it, fully in.
    struct Opened {
        // The surface owns the host and, through it, the overlay. The layer is a QPointer, so a
        // test can watch it become null once the overlay is dismissed.
        std::unique_ptr<QWidget> surface = std::make_unique<QWidget>();
        OverlayHost *host = nullptr;
        QPointer<OverlayLayer> layer;
        AchievementsSheet *sheet = nullptr;
    };
    std::unique_ptr<Opened> open(QSize window, const QString &language = QStringLiteral("en"))
    {
        auto o = std::make_unique<Opened>();
        QWidget &surface = *o->surface;
        surface.setAutoFillBackground(true);
        QPalette pal = surface.palette();
        pal.setColor(QPalette::Window, palette().background);
        surface.setPalette(pal);
        surface.setLocale(QLocale(language));
        // The direction comes from the localization for the chosen locale, so "ar" lays out right
        // to left.
        surface.setLayoutDirection(S::of(&surface).textDirection());
        surface.resize(window);
        o->host = new OverlayHost(&surface);
        // Zero durations make every overlay animation finish at once, so no test waits for a
        // transition.
        o->host->setTimings(OverlayTimings{0, 0, 0, 0, 0, 0, 0});
        surface.show();
        o->layer = AchievementsSheet::show(*o->host, *tracker, palette());
        o->sheet = qobject_cast<AchievementsSheet *>(o->layer->content());
        // One pass lets the overlay place and lay out the sheet before the test measures it.
        QCoreApplication::processEvents();
        return o;
    }

    Achievement first(bool unlocked) const
    {
        // A copy with the unlocked flag forced, to build standalone cards in either state from the
        // same data.
        Achievement a = tracker->achievements().first();
        a.unlocked = unlocked;
        return a;
    }

private slots:
    void init()
    {
        prefs = std::make_unique<FakePreferenceStore>();
        tracker = std::make_unique<AchievementsProvider>(clock, *prefs);
        QCoreApplication::processEvents(); // the queued load
    }

    void freshTrackerShowsEverythingLocked()
    {
        AchievementsSheet sheet(*tracker, palette());
        // Sized by heightForWidth, as a layout would do, so the cards get real cells.
        sheet.resize(640, sheet.heightForWidth(640));
        QCOMPARE(sheet.titleLabel()->text(), QStringLiteral("Achievements"));
        QCOMPARE(sheet.countLabel()->text(), QStringLiteral("0/9"));
        QCOMPARE(sheet.cards().size(), 9);
        for (int i = 0; i < 9; ++i) {
            AchievementCard *card = sheet.cards()[i];
            QCOMPARE(card->id(), tracker->achievements()[i].id);
            QVERIFY(!card->isUnlocked());
            QVERIFY(card->computeLayout().check.isEmpty());
            const QImage img = shot(*card);
            // The wide tolerance of 30 means no pixel on a locked card even resembles the success
            // colour.
            QCOMPARE(countPixels(img, img.rect(), [](QColor c) { return near(c, palette().success, 30); }), 0);
        }
    }

    // The sheet is built from the tracker on every change: no reopening needed.
    void unlockWhileOpenShowsAtOnce()
    {
        const auto opened = open(QSize(1000, 700));
        AchievementsSheet *sheet = opened->sheet;
        QVERIFY(sheet);
        QCOMPARE(sheet->countLabel()->text(), QStringLiteral("0/9"));

        // The total goes from 0 to 1, which unlocks first_focus. The open sheet must rebuild from
        // the change signal alone.
        tracker->incrementPomodoros();

        QCOMPARE(sheet->countLabel()->text(), QStringLiteral("1/9"));
        QCOMPARE(sheet->cards().size(), 9);
        for (AchievementCard *card : sheet->cards())
            QCOMPARE(card->isUnlocked(), card->id() == QStringLiteral("first_focus"));
        AchievementCard *unlocked = sheet->cards().first();
        QVERIFY(unlocked->isVisible());
        // windowWidth is the surface's 1000, not the card's own width, because card metrics scale
        // with the window.
        QCOMPARE(unlocked->windowWidth(), 1000);
        const QImage img = shot(*unlocked);
        QVERIFY(countPixels(img, unlocked->computeLayout().check, [](QColor c) { return near(c, palette().success); })
                > 20);
    }

    void lockedAndUnlockedCardsLookDifferent()
    {
        // 139x185 is the roomy cell size from the layout rows below, at the same 1000 window.
        AchievementCard locked(first(false), palette(), 1000);
        AchievementCard unlocked(first(true), palette(), 1000);
        for (AchievementCard *c : {&locked, &unlocked})
            c->resize(139, 185);
        const QImage lockedImg = shot(locked);
        const QImage unlockedImg = shot(unlocked);
        const AppColors &c = palette();

        // Ground and border: surfaceLight without border, or accent at 20 % inside an accent border.
        const QPoint edge(1, 92), inside(69, 5);
        QVERIFY(near(lockedImg.pixelColor(edge), c.surfaceLight));
        QVERIFY(near(lockedImg.pixelColor(inside), c.surfaceLight));
        QVERIFY(near(unlockedImg.pixelColor(edge), c.accent));
        QVERIFY2(near(unlockedImg.pixelColor(inside), lerpColor(c.surface, c.accent, 0.2)),
                 qPrintable(unlockedImg.pixelColor(inside).name()));

        // The emoji keeps its colours only once earned.
        const AchievementCard::Layout ll = locked.computeLayout(), ul = unlocked.computeLayout();
        // The unlocked emoji must keep strong colour. The locked one must be nearly grey yet still
        // drawn, with more than 50 pixels differing from the ground.
        QVERIFY2(maxChroma(unlockedImg, ul.emoji) > 120, qPrintable(QString::number(maxChroma(unlockedImg, ul.emoji))));
        QVERIFY2(maxChroma(lockedImg, ll.emoji) < 40, qPrintable(QString::number(maxChroma(lockedImg, ll.emoji))));
        QVERIFY(countPixels(lockedImg, ll.emoji, [&](QColor p) { return !near(p, c.surfaceLight, 4); }) > 50);

        // The name is white once unlocked, muted before.
        auto brightest = [](const QImage &img, const QRectF &r) {
            int best = 0;
            countPixels(img, r, [&](QColor p) {
                best = std::max(best, p.lightness());
                return false;
            });
            return best;
        };
        // Lightness near 255 means white. The locked name must stay clearly dimmer.
        QVERIFY(brightest(unlockedImg, ul.name) > 235);
        QVERIFY(brightest(lockedImg, ll.name) < 200);

        // The check mark only on the unlocked one, below the description, inside the card.
        QVERIFY(ll.check.isEmpty());
        // The check rect lies wholly inside the card and starts no higher than the description's
        // bottom.
        QVERIFY(QRectF(unlocked.rect()).contains(ul.check));
        QVERIFY(ul.check.top() >= ul.description.bottom());
        QVERIFY(countPixels(unlockedImg, ul.check, [&](QColor p) { return near(p, c.success); }) > 20);
    }

    void smallCellsShortenTheTextsFirst_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("name");
        // At a width of 139, heights of 185, 145, 128 and 112 take the description from two lines
        // to one, then to none, and finally drop the name.
        QTest::newRow("roomy") << 1000 << QSize(139, 185) << 2 << true;
        QTest::newRow("one line") << 1000 << QSize(139, 145) << 1 << true;
        QTest::newRow("name only") << 1000 << QSize(139, 128) << 0 << true;
        QTest::newRow("no text") << 1000 << QSize(139, 112) << 0 << false;
        // The name takes two lines here, and keeps them before the description.
        QTest::newRow("narrow") << 300 << QSize(60, 80) << 0 << true;
    }
    void smallCellsShortenTheTextsFirst()
    {
        QFETCH(int, window);
        QFETCH(QSize, size);
        QFETCH(int, lines);
        QFETCH(bool, name);
        AchievementCard card(first(true), palette(), window);
        card.resize(size);
        const AchievementCard::Layout l = card.computeLayout();
        // inner is the card less its padding on every side; the emoji and the check must stay
        // inside it at every size.
        const qreal p = AchievementCard::metricsFor(window).padding;
        const QRectF inner = QRectF(card.rect()).adjusted(p, p, -p, -p);
        QCOMPARE(l.descriptionLines.size(), lines);
        QCOMPARE(!l.name.isEmpty(), name);
        QVERIFY(inner.contains(l.emoji));
        QVERIFY(inner.contains(l.check));
        if (!l.name.isEmpty())
            QVERIFY(l.name.top() >= l.emoji.bottom() && l.name.bottom() <= l.check.top());
        // Whatever does not fit in its lines ends with an ellipsis.
        const QString full = L10nHelper::achievementDescription(S::of(&card), card.id());
        // U+2026 is the horizontal ellipsis. Only a description that was shortened has to end with
        // it.
        if (lines > 0 && l.descriptionLines.join(' ') != full)
            QVERIFY(l.descriptionLines.last().endsWith(QChar(0x2026)));
    }

    // In the sheet's own cells every name shows whole, on two lines where
    // one is too short (the Arabic names are long), in every language.
    void namesWrapBeforeTheyAreCut_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("window");
        // Every supported language at a large and a small window, so each translation's names meet
        // the sheet's own cell sizes.
        for (const QString &language : supportedLanguages()) {
            QTest::addRow("%s 1920x1080", qPrintable(language)) << language << QSize(1920, 1080);
            QTest::addRow("%s 800x600", qPrintable(language)) << language << QSize(800, 600);
        }
    }
    void namesWrapBeforeTheyAreCut()
    {
        QFETCH(QString, language);
        QFETCH(QSize, window);
        const auto opened = open(window, language);
        QVERIFY(!opened->sheet->cards().isEmpty());
        for (AchievementCard *card : opened->sheet->cards()) {
            const AchievementCard::Layout l = card->computeLayout();
            const QString name = L10nHelper::achievementName(S::of(card), card->id());
            // Lines rejoined with spaces match a name wrapped at word breaks. Lines joined with
            // nothing match a name broken inside a word.
            QVERIFY2(l.nameLines.join(QLatin1Char(' ')).simplified() == name.simplified() ||
                         l.nameLines.join(QString()) == name,
                     qPrintable(card->id() + QLatin1String(": ") + l.nameLines.join(QLatin1Char('|'))));
            // The name may take at most two lines.
            QVERIFY(l.nameLines.size() <= 2);
        }
    }

    void sheetInsideTheOverlayHost_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("scrolls");
        QTest::addColumn<int>("columns");
        QTest::newRow("1440x900 en") << QSize(1440, 900) << QStringLiteral("en") << false << 4;
        QTest::newRow("800x600 en") << QSize(800, 600) << QStringLiteral("en") << true << 4;
        QTest::newRow("1440x900 ar") << QSize(1440, 900) << QStringLiteral("ar") << false << 4;
        QTest::newRow("800x600 ar") << QSize(800, 600) << QStringLiteral("ar") << true << 4;
        QTest::newRow("400x500 en") << QSize(400, 500) << QStringLiteral("en") << true << 3;
    }
    void sheetInsideTheOverlayHost()
    {
        QFETCH(QSize, window);
        QFETCH(QString, language);
        QFETCH(bool, scrolls);
        QFETCH(int, columns);
        // The total goes from 0 to 1, unlocking first_focus.
        tracker->incrementPomodoros(); // one unlocked card among locked ones

        const auto opened = open(window, language);
        AchievementsSheet *sheet = opened->sheet;
        QWidget &surface = *opened->surface;
        OverlayLayer *layer = opened->layer;
        QVERIFY(sheet);
        const bool rtl = language == QStringLiteral("ar");
        QCOMPARE(surface.layoutDirection() == Qt::RightToLeft, rtl);

        QCOMPARE(sheet->titleLabel()->text(), S::of(&surface).achievements());
        // The sheet may take at most 85 % of the window height, plus one pixel for rounding. Its
        // bottom sits on the window's bottom edge.
        QVERIFY(sheet->height() <= window.height() * 0.85 + 1);
        QCOMPARE(sheet->size(), layer->panel()->size());
        QCOMPARE(sheet->mapTo(&surface, QPoint(0, sheet->height())).y(), window.height());

        // At most 640 wide: four columns from a 592 grid, in reading order.
        const QList<AchievementCard *> cards = sheet->cards();
        // The first columns cards share a row and the next card starts a lower one. A 400-wide
        // window gives 3 columns.
        QCOMPARE(cards[0]->y(), cards[columns - 1]->y());
        QVERIFY(cards[columns]->y() > cards[columns - 1]->y());
        // In right-to-left the first card sits right of the second, and the title right of the
        // count.
        QCOMPARE(cards[0]->x() > cards[1]->x(), rtl);
        QCOMPARE(sheet->titleLabel()->x() > sheet->countLabel()->x(), rtl);
        QCOMPARE(cards[0]->windowWidth(), window.width());
        for (AchievementCard *c : cards) {
            QVERIFY(c->x() >= AchievementsSheet::padding - 1);
            QVERIFY(c->geometry().right() <= sheet->width() - AchievementsSheet::padding);
            // Each cell keeps the sheet's aspect ratio to within 0.01.
            QVERIFY(std::abs(c->width() / double(c->height()) - AchievementsSheet::cellAspectRatio) < 0.01);
        }

        // The whole box scrolls once, far enough to show the last row.
        QScrollBar *bar = sheet->scrollArea()->verticalScrollBar();
        // Only the smaller windows need a scroll bar. Scrolled to the end, the last card must lie
        // wholly inside the viewport.
        QCOMPARE(bar->maximum() > 0, scrolls);
        bar->setValue(bar->maximum());
        const QRect last = cards.last()->geometry();
        const QRect visible(QPoint(0, bar->value()), sheet->scrollArea()->viewport()->size());
        QVERIFY(visible.contains(last));

        // When the environment variable is set, each row's surface is saved as an image named
        // after its data tag, with spaces replaced by dashes.
        if (const QString dir = qEnvironmentVariable("BORRIT_SHOT_DIR"); !dir.isEmpty()) {
            bar->setValue(0);
            const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
            surface.grab().save(QDir(dir).filePath(QStringLiteral("achievements-%1.png").arg(tag)));
        }
    }

    // The sheet's own scroller must let a drag on its content reach the sheet.
    void dragDownOnACardDismisses()
    {
        const auto opened = open(QSize(800, 600));
        // With four columns, card 5 is on the second row, away from the sheet's edges.
        QWidget *card = opened->sheet->cards()[5];
        const QPoint from = card->rect().center();
        // The press must land on the card itself, not on an overlay widget covering it.
        QCOMPARE(opened->surface->childAt(card->mapTo(opened->surface.get(), from)), card);
        QTest::mousePress(card, Qt::LeftButton, {}, from);
        // Four 20-pixel moves with short waits between them give the drag both distance and speed,
        // 80 pixels in all, before the release.
        for (int i = 1; i <= 4; ++i) {
            QTest::qWait(5);
            const QPoint p = from + QPoint(0, 20 * i);
            QMouseEvent move(QEvent::MouseMove, p, card->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(card, &move);
        }
        QTest::mouseRelease(card, Qt::LeftButton, {}, from + QPoint(0, 80));
        // The host drops the overlay at once. The layer object is deleted later, hence the polling
        // wait.
        QCOMPARE(opened->host->overlayCount(), 0);
        QTRY_VERIFY(opened->layer.isNull());
    }

    void cardSizesFollowTheWindowWidth_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<qreal>("emoji");
        QTest::addColumn<qreal>("name");
        QTest::addColumn<qreal>("description");
        QTest::addColumn<qreal>("check");
        QTest::addColumn<qreal>("padding");
        // The row names say 1000 and 300 reach the clamp limits. At 500 the values fall between
        // them, each exactly a fixed share of the width: 30 is 6 %, 12.5 is 2.5 %, 9 is 1.8 %, 15
        // is 3 % and 10 is 2 %.
        QTest::newRow("1000 clamps high") << 1000 << 40.0 << 16.0 << 12.0 << 20.0 << 16.0;
        QTest::newRow("300 clamps low") << 300 << 20.0 << 10.0 << 8.0 << 12.0 << 6.0;
        QTest::newRow("500 in range") << 500 << 30.0 << 12.5 << 9.0 << 15.0 << 10.0;
    }
    void cardSizesFollowTheWindowWidth()
    {
        QFETCH(int, window);
        QFETCH(qreal, emoji);
        QFETCH(qreal, name);
        QFETCH(qreal, description);
        QFETCH(qreal, check);
        QFETCH(qreal, padding);
        const AchievementCardMetrics m = AchievementCard::metricsFor(window);
        QCOMPARE(m.emojiSize, emoji);
        QCOMPARE(m.nameSize, name);
        QCOMPARE(m.descriptionSize, description);
        QCOMPARE(m.checkSize, check);
        QCOMPARE(m.padding, padding);
    }

    void gridFollowsItsWidth_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("spacing");
        // Widths above 500 give four columns, and those above 400 give 12-pixel spacing. The rows
        // at exactly 500 and 400 show both limits are strict.
        QTest::newRow("450") << 450.0 << 3 << 12;
        QTest::newRow("520") << 520.0 << 4 << 12;
        QTest::newRow("380") << 380.0 << 3 << 8;
        QTest::newRow("500 is not above 500") << 500.0 << 3 << 12;
        QTest::newRow("400 is not above 400") << 400.0 << 3 << 8;
    }
    void gridFollowsItsWidth()
    {
        QFETCH(qreal, width);
        QFETCH(int, columns);
        QFETCH(int, spacing);
        const AchievementGridMetrics g = AchievementsSheet::gridMetricsFor(width);
        QCOMPARE(g.columns, columns);
        QCOMPARE(g.spacing, spacing);
    }
};

QTEST_MAIN(AchievementsSheetTest)
#include "test_achievements_sheet.moc"
