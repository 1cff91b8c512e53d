#include "widgets/borrit_ring.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <limits>

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Extremes of the head outline in design units: the ear tops, the outer edge
// of the ears and the chin.
constexpr double kDesignTop = 70.28;
constexpr double kDesignRight = 516.47;
constexpr double kDesignChin = 465.0;

QPointF lastPoint(const QPainterPath &path)
{
    const QPainterPath::Element e = path.elementAt(path.elementCount() - 1);
    return {e.x, e.y};
}

QPointF firstPoint(const QPainterPath &path)
{
    const QPainterPath::Element e = path.elementAt(0);
    return {e.x, e.y};
}

double distance(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// How far a point lies from a path of cubic curves, by dense sampling.
double distanceToPath(const QPointF &point, const QPainterPath &path)
{
    double nearest = std::numeric_limits<double>::max();
    for (int i = 1; i + 2 < path.elementCount(); i += 3) {
        const QPainterPath::Element p0 = path.elementAt(i - 1), p1 = path.elementAt(i), p2 = path.elementAt(i + 1),
                                    p3 = path.elementAt(i + 2);
        for (int k = 0; k <= 2000; ++k) {
            const double t = k / 2000.0, u = 1 - t;
            const QPointF on(u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                             u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y);
            nearest = std::min(nearest, distance(point, on));
        }
    }
    return nearest;
}

QImage render(double progress, double size, const QSize &area)
{
    QImage image(area, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    BorritRingPainter(progress, QColor(255, 0, 0), size).paint(&painter, QSizeF(area));
    return image;
}

QRect paintedBounds(const QImage &image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}
} // namespace

class BorritRingTest : public QObject {
    Q_OBJECT

private slots:
    void headOutlineIsTheSymmetricHeadCentredOnTheArea_data()
    {
        QTest::addColumn<QPointF>("center");
        QTest::addColumn<double>("side");
        QTest::newRow("280 at its centre") << QPointF(140, 140) << 280.0;
        QTest::newRow("450 off the origin") << QPointF(600, 310) << 450.0;
    }
    void headOutlineIsTheSymmetricHeadCentredOnTheArea()
    {
        QFETCH(QPointF, center);
        QFETCH(double, side);
        const double s = 0.9 * side / 420.0;
        const QPainterPath head = BorritRingPainter::createBorritHeadPath(center, side);

        // Starts at the top centre, runs down the right side first, reaches the
        // chin half-way along and comes back closed.
        QVERIFY(distance(head.pointAtPercent(0.0), center + QPointF(0, (94 - 270) * s)) < 0.01);
        QVERIFY(head.pointAtPercent(0.1).x() > center.x());
        QVERIFY(distance(head.pointAtPercent(0.5), center + QPointF(0, (kDesignChin - 270) * s)) < 0.5);
        QVERIFY(distance(lastPoint(head), firstPoint(head)) < 1e-9);

        // Every point of the right half has its mirror image on the left half.
        for (double p = 0.02; p < 0.5; p += 0.04) {
            const QPointF r = head.pointAtPercent(p);
            const QPointF l = head.pointAtPercent(1.0 - p);
            QVERIFY2(std::abs((r.x() - center.x()) + (l.x() - center.x())) < 0.5 && std::abs(r.y() - l.y()) < 0.5,
                     qPrintable(QStringLiteral("at %1").arg(p)));
        }

        const QRectF bounds = head.boundingRect();
        QCOMPARE_LE(std::abs(bounds.width() - 2 * (kDesignRight - 300) * s), 0.5);
        QCOMPARE_LE(std::abs(bounds.top() - (center.y() + (kDesignTop - 270) * s)), 0.5);
        QCOMPARE_LE(std::abs(bounds.bottom() - (center.y() + (kDesignChin - 270) * s)), 0.5);
    }

    // Each side is coloured from the top centre down by the fraction that
    // remains, measured along the outline.
    void piecesCoverTheRemainingFractionOfEachSide_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("side");
        QTest::newRow("half") << 0.5 << 280.0;
        QTest::newRow("half, large") << 0.5 << 450.0;
        QTest::newRow("a twentieth") << 0.05 << 280.0;
        QTest::newRow("inside the ear") << 0.27 << 220.0;
        QTest::newRow("up the ear") << 0.13 << 280.0;
        QTest::newRow("most") << 0.9 << 280.0;
        QTest::newRow("almost all") << 0.998 << 450.0;
    }
    void piecesCoverTheRemainingFractionOfEachSide()
    {
        QFETCH(double, progress);
        QFETCH(double, side);
        const QPointF center(side / 2 + 13, side / 2 + 7);
        const QPainterPath head = BorritRingPainter::createBorritHeadPath(center, side);
        const double sideLength = head.length() / 2.0;

        const QList<QPainterPath> pieces = BorritRingPainter(progress, Qt::red, side).generateProgressPaths(center, side);
        QCOMPARE(pieces.size(), 2);
        const QPainterPath &right = pieces[0];
        const QPainterPath &left = pieces[1];

        // By length, not by curve parameter: splitting a segment at the
        // fraction of its parameter is off by up to 0.2 % here.
        QCOMPARE_LE(std::abs(right.length() - progress * sideLength), 0.0002 * sideLength);
        QCOMPARE_LE(std::abs(left.length() - progress * sideLength), 0.0002 * sideLength);
        // Both begin at the top centre; the right one ends on the outline near
        // the fraction (Qt's pointAtPercent is itself only close within a
        // segment), and the left one is its mirror image.
        QVERIFY(distance(firstPoint(right), head.pointAtPercent(0)) < 0.01);
        QVERIFY(distance(firstPoint(left), head.pointAtPercent(0)) < 0.01);
        QCOMPARE_LE(distanceToPath(lastPoint(right), head), 0.05);
        QCOMPARE_LE(distance(lastPoint(right), head.pointAtPercent(progress / 2)), 0.006 * side);
        QVERIFY(right.pointAtPercent(0.3).x() > center.x());
        QCOMPARE(right.elementCount(), left.elementCount());
        for (int i = 0; i < right.elementCount(); ++i) {
            QVERIFY(std::abs(right.elementAt(i).x + left.elementAt(i).x - 2 * center.x()) < 1e-6);
            QVERIFY(std::abs(right.elementAt(i).y - left.elementAt(i).y) < 1e-6);
        }
    }

    void progressNearTheEndsColoursAllOrNothing_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<int>("paths");
        QTest::newRow("full") << 1.0 << 1;
        QTest::newRow("past the closing threshold") << 0.9995 << 1;
        QTest::newRow("at the closing threshold") << 0.999 << 1;
        QTest::newRow("just below it") << 0.998 << 2;
        QTest::newRow("just above nothing") << 0.0015 << 2;
        QTest::newRow("at the empty threshold") << 0.001 << 0;
        QTest::newRow("zero") << 0.0 << 0;
        QTest::newRow("not a number") << kNaN << 0;
    }
    void progressNearTheEndsColoursAllOrNothing()
    {
        QFETCH(double, progress);
        QFETCH(int, paths);
        const QPointF center(150, 150);
        const QList<QPainterPath> pieces = BorritRingPainter(progress, Qt::red, 300).generateProgressPaths(center, 300);
        QCOMPARE(pieces.size(), paths);
        if (paths == 1)
            QCOMPARE(pieces[0], BorritRingPainter::createBorritHeadPath(center, 300));
        if (paths == 2 && progress > 0.5) {
            // Two open pieces that almost meet at the chin.
            const double gap = distance(lastPoint(pieces[0]), lastPoint(pieces[1]));
            QVERIFY(gap > 0.0);
            QCOMPARE_LE(gap, 3.0);
        }
    }

    void ringClampsItsProgress_data()
    {
        QTest::addColumn<double>("input");
        QTest::addColumn<double>("drawn");
        QTest::newRow("above one") << 1.7 << 1.0;
        QTest::newRow("negative") << -0.4 << 0.0;
        QTest::newRow("inside") << 0.42 << 0.42;
    }
    void ringClampsItsProgress()
    {
        QFETCH(double, input);
        QFETCH(double, drawn);
        BorritRing ring;
        ring.setProgress(input);
        QCOMPARE(ring.painter().progress(), drawn);
    }

    void shouldRepaintOnlyForNewProgressOrColour_data()
    {
        QTest::addColumn<double>("oldProgress");
        QTest::addColumn<QColor>("oldColor");
        QTest::addColumn<double>("newProgress");
        QTest::addColumn<QColor>("newColor");
        QTest::addColumn<double>("newSize");
        QTest::addColumn<bool>("repaint");
        const QColor accent(0x63, 0x66, 0xF1);
        QTest::newRow("same") << 0.5 << accent << 0.5 << accent << 280.0 << false;
        QTest::newRow("only the size") << 0.5 << accent << 0.5 << accent << 450.0 << false;
        QTest::newRow("progress") << 0.5 << accent << 0.499 << accent << 280.0 << true;
        QTest::newRow("colour") << 0.5 << accent << 0.5 << QColor(Qt::white) << 280.0 << true;
        QTest::newRow("was not a number") << kNaN << accent << 0.5 << accent << 280.0 << true;
        QTest::newRow("both not a number") << kNaN << accent << kNaN << accent << 280.0 << true;
    }
    void shouldRepaintOnlyForNewProgressOrColour()
    {
        QFETCH(double, oldProgress);
        QFETCH(QColor, oldColor);
        QFETCH(double, newProgress);
        QFETCH(QColor, newColor);
        QFETCH(double, newSize);
        QFETCH(bool, repaint);
        const BorritRingPainter before(oldProgress, oldColor, 280);
        QCOMPARE(BorritRingPainter(newProgress, newColor, newSize).shouldRepaint(before), repaint);
    }

    // Pixels on the outline: full colour where time remains, the faint 20 %
    // outline elsewhere, on both sides alike.
    void colouredOutlineCoversTheFaintOne_data()
    {
        QTest::addColumn<double>("progress");
        QTest::newRow("full") << 1.0;
        QTest::newRow("half") << 0.5;
        QTest::newRow("a twentieth") << 0.05;
        QTest::newRow("empty") << 0.0;
        QTest::newRow("clamped below") << -1.0;
    }
    void colouredOutlineCoversTheFaintOne()
    {
        QFETCH(double, progress);
        const int size = 280;
        const QImage image = render(std::clamp(progress, 0.0, 1.0), size, QSize(size, size));
        const QPainterPath head = BorritRingPainter::createBorritHeadPath(QPointF(size / 2.0, size / 2.0), size);
        // Fractions of one side, away from the notch where the ear meets the
        // head (there the stroke passes close to another part of the outline).
        for (double f : {0.02, 0.04, 0.1, 0.2, 0.3, 0.4, 0.6, 0.7, 0.8, 0.9}) {
            if (std::abs(f - progress) < 0.03)
                continue;
            const bool coloured = f < progress;
            for (const QPointF &p : {head.pointAtPercent(f / 2), head.pointAtPercent(1.0 - f / 2)}) {
                const int alpha = qAlpha(image.pixel(p.toPoint()));
                const QByteArray where = QStringLiteral("fraction %1 at (%2, %3): alpha %4")
                                             .arg(f)
                                             .arg(p.x())
                                             .arg(p.y())
                                             .arg(alpha)
                                             .toUtf8();
                if (coloured)
                    QVERIFY2(alpha >= 250, where.constData());
                else
                    QVERIFY2(alpha >= 40 && alpha <= 62, where.constData());
            }
        }
    }

    void nonSquareAreaKeepsTheHeadCentred_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::newRow("wide") << QSize(400, 250);
        QTest::newRow("tall") << QSize(250, 400);
        QTest::newRow("square") << QSize(300, 300);
    }
    void nonSquareAreaKeepsTheHeadCentred()
    {
        QFETCH(QSize, area);
        const double side = std::min(area.width(), area.height());
        const double s = 0.9 * side / 420.0;
        const double stroke = side * 10 / 280;
        const QRect painted = paintedBounds(render(1.0, side, area));
        const QPointF center(area.width() / 2.0, area.height() / 2.0);

        QCOMPARE_LE(std::abs(painted.left() + painted.width() / 2.0 - center.x()), 1.0);
        QCOMPARE_LE(std::abs(painted.width() - (2 * (kDesignRight - 300) * s + stroke)), 2.0);
        QCOMPARE_LE(std::abs(painted.top() - (center.y() + (kDesignTop - 270) * s - stroke / 2)), 1.5);
        QCOMPARE_LE(std::abs(painted.bottom() + 1 - (center.y() + (kDesignChin - 270) * s + stroke / 2)), 1.5);
    }

    // The stroke follows the ring's size, not the area it is drawn in.
    void strokeWidthFollowsTheSize_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<QSize>("area");
        QTest::addColumn<double>("width");
        QTest::newRow("220") << 220.0 << QSize(220, 220) << 7.86;
        QTest::newRow("220 in a larger area") << 220.0 << QSize(400, 330) << 7.86;
        QTest::newRow("450") << 450.0 << QSize(450, 450) << 16.07;
    }
    void strokeWidthFollowsTheSize()
    {
        QFETCH(double, size);
        QFETCH(QSize, area);
        QFETCH(double, width);
        QCOMPARE_LE(std::abs(BorritRingPainter(1.0, Qt::red, size).strokeWidth() - width), 0.005);
        // Measured on the crown, where the outline runs across the centre column.
        const QImage image = render(1.0, size, area);
        const int column = area.width() / 2;
        double covered = 0;
        for (int y = 0; y < area.height() / 2; ++y)
            covered += qAlpha(image.pixel(column, y)) / 255.0;
        QCOMPARE_LE(std::abs(covered - width), 0.6);
    }

    // A render of the screen with unchanged inputs leaves the ring alone; new
    // progress or colour draws it once.
    void ringRedrawsOnlyWhenItsPainterChanges()
    {
        BorritRing ring;
        ring.setSize(220);
        ring.setColor(Qt::red);
        ring.setProgress(0.75);
        ring.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ring));
        QTRY_COMPARE(ring.layerRenders(), 1);
        ring.startPaintStats();

        for (int i = 0; i < 5; ++i) {
            ring.setProgress(0.75);
            ring.setColor(Qt::red);
            QCoreApplication::processEvents();
        }
        QCOMPARE(ring.paintEvents(), 0);

        ring.setProgress(0.7);
        QTRY_COMPARE(ring.layerRenders(), 1);
        ring.setColor(Qt::blue);
        QTRY_COMPARE(ring.layerRenders(), 2);
        ring.setProgress(3.0);
        QTRY_COMPARE(ring.layerRenders(), 3);
        ring.setProgress(1.0); // the same after clamping
        QCoreApplication::processEvents();
        QCOMPARE(ring.layerRenders(), 3);
    }

    // A step of the tip too small to change a pixel is drawn into the layer
    // but sends no frame; a step that changes pixels sends one.
    void aStepThatChangesNoPixelSendsNoFrame()
    {
        BorritRing ring;
        ring.setSize(280);
        ring.setColor(QColor(0x63, 0x66, 0xF1));
        ring.setProgress(0.62);
        ring.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ring));
        QTRY_COMPARE(ring.layerRenders(), 1);
        ring.startPaintStats();

        ring.setProgress(0.62 - 1e-7);
        QCoreApplication::processEvents();
        QCOMPARE(ring.layerRenders(), 1);
        QCOMPARE(ring.paintEvents(), 0);
        ring.setProgress(0.62 - 0.002);
        QCOMPARE(ring.layerRenders(), 2);
        QCOMPARE(ring.paintEvents(), 1);
    }

    // Ticks of a running period redraw only around the ends of the pieces,
    // and what is on screen afterwards is a fresh drawing. (Edge pixels of the
    // piece being shortened may differ slightly: the rasteriser flattens a
    // split curve a little differently each time. A missed area differs by
    // the whole step from full colour to faint.)
    void runningTicksRedrawOnlyTheEndsAndMatchAFreshDrawing_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("step");
        QTest::addColumn<bool>("onlyEnds");
        QTest::newRow("down the cheek") << 0.62 << 0.0015 << true;
        QTest::newRow("through the ear notch") << 0.52 << 0.002 << true;
        QTest::newRow("to nothing") << 0.03 << 0.001 << false;
        QTest::newRow("from the closed outline") << 1.0 << 0.0004 << false;
    }
    void runningTicksRedrawOnlyTheEndsAndMatchAFreshDrawing()
    {
        QFETCH(double, from);
        QFETCH(double, step);
        QFETCH(bool, onlyEnds);
        const int size = 280;
        BorritRing ring;
        ring.setSize(size);
        ring.setColor(QColor(0x63, 0x66, 0xF1));
        ring.setProgress(from);
        ring.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ring));
        QTRY_COMPARE(ring.layerRenders(), 1);
        ring.startPaintStats();

        double progress = from;
        for (int i = 0; i < 30; ++i) {
            progress -= step;
            ring.setProgress(progress);
            QCoreApplication::processEvents();
        }
        QTRY_VERIFY(ring.layerRenders() > 0);
        if (onlyEnds)
            QVERIFY(!ring.paintedRegion().contains(QPoint(size / 2, size / 2)));

        const QImage shown = ring.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage fresh(size, size, QImage::Format_ARGB32_Premultiplied);
        fresh.fill(Qt::transparent);
        {
            QPainter painter(&fresh);
            ring.painter().paint(&painter, QSizeF(size, size));
        }
        int worst = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb a = shown.pixel(x, y), b = fresh.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            }
        QCOMPARE_LE(worst, 48);
    }
};

QTEST_MAIN(BorritRingTest)
#include "test_borrit_ring.moc"
