/*
 * Checks the PomodoroCounter widget both through its accessors and by painting it into an image
 * and scanning pixel rows. make builds a widget with four far-apart colours and sizes it to its
 * hint; render paints it; runs and distance find horizontal stretches of pixels near a colour.
 * Table-driven tests cover goals up to ten, drawn as dots, and goals from eleven, drawn as a count
 * beside a bar, in both layout directions. A last test checks that recolouring keeps the size
 * while crossing from ten to eleven changes it.
 */
#include "widgets/pomodoro_counter.h"

#include <QImage>
#include <QTest>
#include <cmath>

// The counter is checked by what it reports and by what it paints: colours
// are picked far apart so each part can be told from the others by pixel.
class PomodoroCounterTest : public QObject {
    Q_OBJECT

    const QColor active{0xFF, 0x40, 0x20};
    // The glow carries alpha 0x90, so it tints the pill between reached dots instead of covering
    // it; dotsUpToTen only asks that such a gap differ from the pill by more than 30.
    const QColor glow{0x20, 0x60, 0xFF, 0x90};
    const QColor pill{0x10, 0x10, 0x10};
    const QColor inactive{0x30, 0xF0, 0x30};

    // render takes its image size from size(), so the widget is resized to its hint here; the
    // colours are set before any painting so every test sees the same palette.
    std::unique_ptr<PomodoroCounter> make(int completed, int goal, Qt::LayoutDirection dir = Qt::LeftToRight)
    {
        auto c = std::make_unique<PomodoroCounter>();
        c->setLayoutDirection(dir);
        c->setCompleted(completed);
        c->setGoal(goal);
        c->setActiveColor(active);
        c->setGlowColor(glow);
        c->setBackgroundColor(pill);
        c->setInactiveColor(inactive);
        c->resize(c->sizeHint());
        return c;
    }

    static QImage render(PomodoroCounter &c)
    {
        // A new QImage holds unset memory, so it is filled first; only what the widget paints
        // differs from the fill.
        QImage img(c.size(), QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        c.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
        return img;
    }

    // Sum of the absolute red, green and blue differences, alpha ignored, from 0 to 765. For
    // example, active against pill gives 0xEF + 0x30 + 0x10 = 303.
    static int distance(QColor a, QColor b)
    {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    }

    // Runs of pixels along one row that are close to a colour.
    static QList<QPair<int, int>> runs(const QImage &img, int y, QColor near, int tolerance)
    {
        QList<QPair<int, int>> out;
        int start = -1;
        // The loop runs one step past the last column, where hit is always false, so a run
        // touching the right edge is still closed and recorded. Hits at x = 3, 4 and 5 give the
        // pair (3, 3): start and length.
        for (int x = 0; x <= img.width(); ++x) {
            const bool hit = x < img.width() && distance(img.pixelColor(x, y), near) <= tolerance;
            if (hit && start < 0)
                start = x;
            if (!hit && start >= 0) {
                out.append({start, x - start});
                start = -1;
            }
        }
        return out;
    }

private slots:
    void dotsUpToTen_data()
    {
        QTest::addColumn<int>("completed");
        QTest::addColumn<int>("goal");
        QTest::addColumn<int>("filled");
        QTest::addColumn<int>("open");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("goal 10, none yet") << 0 << 10 << 0 << 10 << Qt::LeftToRight;
        QTest::newRow("goal 10, three done") << 3 << 10 << 3 << 7 << Qt::LeftToRight;
        QTest::newRow("goal 10, all done") << 10 << 10 << 10 << 0 << Qt::LeftToRight;
        // The filled count is capped at the goal: six completed of four shows four reached dots
        // and no open ones.
        QTest::newRow("6 of 4 shows four dots") << 6 << 4 << 4 << 0 << Qt::LeftToRight;
        QTest::newRow("default goal 2, one done") << 1 << 2 << 1 << 1 << Qt::LeftToRight;
        QTest::newRow("right to left, two of five") << 2 << 5 << 2 << 3 << Qt::RightToLeft;
    }

    void dotsUpToTen()
    {
        QFETCH(int, completed);
        QFETCH(int, goal);
        QFETCH(int, filled);
        QFETCH(int, open);
        QFETCH(Qt::LayoutDirection, direction);
        auto c = make(completed, goal, direction);
        QVERIFY(c->showsDots());
        QCOMPARE(c->dotCount(), filled + open);
        QCOMPARE(c->reachedDotCount(), filled);
        QVERIFY(c->barRect().isEmpty());

        const QImage img = render(*c);
        // One row through the pill's centre crosses every dot, solid or ring.
        const int y = c->pillRect().center().y();
        // A reached dot is a solid disc: one run of the active colour about its width.
        const auto solid = runs(img, y, active, 60);
        QCOMPARE(solid.size(), filled);
        for (const auto &r : solid)
            QVERIFY2(r.second >= 7 && r.second <= 11, qPrintable(QString::number(r.second)));
        // An open dot is a ring: its outline crosses the row twice.
        QCOMPARE(runs(img, y, inactive, 150).size(), 2 * open);
        // Reached dots come first in reading order.
        if (filled > 0 && open > 0) {
            // firstOpen and lastOpen are the left ends of the first and last ring crossings,
            // compared against the solid runs to check reading order.
            const int firstOpen = runs(img, y, inactive, 150).first().first;
            const int lastOpen = runs(img, y, inactive, 150).last().first;
            if (direction == Qt::LeftToRight)
                QVERIFY(solid.last().first < firstOpen);
            else
                QVERIFY(solid.first().first > lastOpen);
        }
        // Glow: the pill between two reached dots is tinted, between open ones it is not.
        if (filled >= 2) {
            // Midpoint between the end of the first solid run and the start of the second: runs
            // (10, 9) and (25, 9) give (10 + 9 + 25) / 2 = 22.
            const int gapX = (solid[0].first + solid[0].second + solid[1].first) / 2;
            QVERIFY(distance(img.pixelColor(gapX, y), pill) > 30);
        }
        if (open >= 2) {
            const auto rings = runs(img, y, inactive, 150);
            // Each ring yields two runs, so runs 0 and 1 belong to the first ring; runs 1 and 2
            // are the right edge of the first ring and the left edge of the second, and their
            // midpoint lies in the gap between them.
            const int gapX = (rings[1].first + rings[1].second + rings[2].first) / 2;
            QVERIFY(distance(img.pixelColor(gapX, y), pill) < 10);
        }
    }

    void countAndBarFromEleven_data()
    {
        QTest::addColumn<int>("completed");
        QTest::addColumn<int>("goal");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("goalText");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("0/11, empty bar") << 0 << 11 << "0" << "/11" << 0.0 << Qt::LeftToRight;
        QTest::newRow("5/20, quarter") << 5 << 20 << "5" << "/20" << 0.25 << Qt::LeftToRight;
        // The bar fraction stops at 1.0 when completed exceeds the goal, while the count text
        // still shows the full number.
        QTest::newRow("30/12, full and no further") << 30 << 12 << "30" << "/12" << 1.0 << Qt::LeftToRight;
        QTest::newRow("right to left, half") << 6 << 12 << "6" << "/12" << 0.5 << Qt::RightToLeft;
    }

    void countAndBarFromEleven()
    {
        QFETCH(int, completed);
        QFETCH(int, goal);
        QFETCH(QString, count);
        QFETCH(QString, goalText);
        QFETCH(double, fraction);
        QFETCH(Qt::LayoutDirection, direction);
        auto c = make(completed, goal, direction);
        QVERIFY(!c->showsDots());
        QCOMPARE(c->dotCount(), 0);
        QCOMPARE(c->countText(), count);
        QCOMPARE(c->goalText(), goalText);
        QCOMPARE(c->barFraction(), fraction);

        const QRect bar = c->barRect();
        // The bar keeps the same 50 by 6 size in every row of the table.
        QCOMPARE(bar.size(), QSize(50, 6));
        QVERIFY(c->pillRect().contains(bar));
        const QImage img = render(*c);
        // Share of the bar's middle row painted in the active colour, from the reading start.
        const int y = bar.top() + bar.height() / 2;
        int filledColumns = 0;
        for (int x = bar.left(); x <= bar.right(); ++x)
            filledColumns += distance(img.pixelColor(x, y), active) < 60;
        // Two columns of slack around the exact share: at 0.25 of 50 columns, 12.5, from 11 to 14
        // filled columns pass.
        QVERIFY2(std::abs(filledColumns - fraction * bar.width()) <= 2,
                 qPrintable(QStringLiteral("%1 of %2 columns filled").arg(filledColumns).arg(bar.width())));
        if (fraction > 0 && fraction < 1) {
            // Only a partly filled bar has different colours at its two ends; the probes sit two
            // pixels inside each end.
            const int startX = direction == Qt::LeftToRight ? bar.left() + 2 : bar.right() - 2;
            const int endX = direction == Qt::LeftToRight ? bar.right() - 2 : bar.left() + 2;
            QVERIFY(distance(img.pixelColor(startX, y), active) < 60);
            QVERIFY(distance(img.pixelColor(endX, y), active) > 100);
        }
        if (fraction < 1) {
            // The empty part shows the light track over the pill.
            const int trackX = direction == Qt::LeftToRight ? bar.right() - 2 : bar.left() + 2;
            const QColor track = img.pixelColor(trackX, y);
            // The track must be clearly lighter than the pill in red and still far from the active
            // colour, so it cannot pass for filled bar.
            QVERIFY(track.red() > pill.red() + 40 && distance(track, active) > 100);
        }
        // The count is painted in the active colour beside the bar, on the reading-start side.
        int countPixels = 0;
        for (int x = 0; x < img.width(); ++x)
            for (int yy = c->pillRect().top(); yy <= c->pillRect().bottom(); ++yy)
                if (!bar.adjusted(-1, -1, 1, 1).contains(x, yy) && distance(img.pixelColor(x, yy), active) < 60) {
                    ++countPixels;
                    QVERIFY(direction == Qt::LeftToRight ? x < bar.left() : x > bar.right());
                }
        // More than ten such pixels shows the count was actually drawn.
        QVERIFY(countPixels > 10);
    }

    void recolouringRepaintsWithoutResizing()
    {
        auto c = make(2, 4);
        const QSize before = c->sizeHint();
        // A new active colour must leave the size hint alone and repaint both reached dots, with
        // none left in the old colour.
        c->setActiveColor(QColor(0x20, 0x20, 0xFF));
        QCOMPARE(c->sizeHint(), before);
        const QImage img = render(*c);
        const int y = c->pillRect().center().y();
        QCOMPARE(runs(img, y, QColor(0x20, 0x20, 0xFF), 60).size(), 2);
        QCOMPARE(runs(img, y, active, 60).size(), 0);
        // From ten to eleven the dots give way to the count, and the size follows.
        c->setGoal(11);
        QVERIFY(!c->showsDots());
        QVERIFY(c->sizeHint() != before);
    }
};

QTEST_MAIN(PomodoroCounterTest)
#include "test_pomodoro_counter.moc"
