#include "providers/timer_provider.h"
#include "store_container.h"
#include "support/fake_platform.h"
#include "widgets/borrit_face.h"
#include "widgets/borrit_face_eye.h"
#include "widgets/borrit_face_mouth.h"
#include "widgets/borrit_face_nose.h"
#include "widgets/borrit_ring.h"
#include "widgets/reduced_motion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QStyleHints>
#include <QTest>
#include <QVariantAnimation>
#include <cmath>
#include <memory>

namespace {
const QColor kAccent(0x63, 0x66, 0xF1);
constexpr int kHoldDelayMs = 250; // the press-and-hold delay, shortened for the tests

// The ring and the face stacked in one dial, as the timer screen shows them.
struct Dial {
    QWidget host;
    BorritRing *ring;
    BorritFace *face;
    int taps = 0;
    int longPresses = 0;

    explicit Dial(double size = 280)
    {
        host.resize(int(size) + 40, int(size) + 40);
        ring = new BorritRing(&host);
        ring->setSize(size);
        ring->setColor(kAccent);
        ring->setProgress(0.6);
        ring->move(20, 20);
        face = new BorritFace(&host);
        face->setSize(size);
        face->setColor(kAccent);
        face->setTextColor(Qt::white);
        face->setMinutesText(QStringLiteral("25"));
        face->setSecondsText(QStringLiteral("00"));
        face->setOnTap([this] { ++taps; });
        face->setOnLongPress([this] { ++longPresses; });
        face->move(20, 20 + int(0.05 * size));
    }

    bool show()
    {
        host.show();
        return QTest::qWaitForWindowExposed(&host);
    }
    QWindow *window() { return host.windowHandle(); }
    // A point of a part, in the window's coordinates.
    QPoint at(QWidget *part, const QPointF &local) { return part->mapTo(&host, local.toPoint()); }
    QPoint noseCentre() { return at(face->nose(), face->nose()->contentRect().center()); }
    QList<PaintedLayer *> parts()
    {
        return {ring, face->leftEye(), face->rightEye(), face->mouth(), face->nose()};
    }
    void resetStats()
    {
        for (PaintedLayer *p : parts())
            p->startPaintStats();
    }
};

// Lets every pending paint happen.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(20);
    }
}

QRectF rectIn(QWidget *part, QWidget *other)
{
    return QRectF(part->mapTo(other->window(), QPoint(0, 0)) - other->mapTo(other->window(), QPoint(0, 0)),
                  QSizeF(part->size()));
}
} // namespace

class BorritFaceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QGuiApplication::styleHints()->setMousePressAndHoldInterval(kHoldDelayMs);
    }

    void cleanup()
    {
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    void partsSitWhereTheFaceSizeSays_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("280") << 280.0 << Qt::LeftToRight;
        QTest::newRow("220") << 220.0 << Qt::LeftToRight;
        QTest::newRow("450, right to left") << 450.0 << Qt::RightToLeft;
    }
    void partsSitWhereTheFaceSizeSays()
    {
        QFETCH(double, size);
        QFETCH(Qt::LayoutDirection, direction);
        QApplication::setLayoutDirection(direction);
        const double s = size / 280;
        BorritFace face;
        face.setSize(size);
        face.setMinutesText(QStringLiteral("24"));
        face.setSecondsText(QStringLiteral("59"));
        QCOMPARE(face.size(), QSize(int(std::ceil(size)), int(std::ceil(0.9 * size))));

        auto placed = [](PaintedLayer *part) { return part->contentRect().translated(part->pos()); };
        auto near = [](const QRectF &a, const QRectF &b) {
            return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6
                && std::abs(a.width() - b.width()) < 1e-6 && std::abs(a.height() - b.height()) < 1e-6;
        };
        // 252 high at scale 1: 130 of content, the rest split 6 to 3 above and below.
        const double above = (252 - 130) * s * 2 / 3;
        QVERIFY(near(placed(face.leftEye()), QRectF(70 * s, above, 60 * s, 60 * s)));
        QVERIFY(near(placed(face.rightEye()), QRectF(150 * s, above, 60 * s, 60 * s)));
        QVERIFY(near(placed(face.mouth()), QRectF(120 * s, above + 106 * s, 40 * s, 20 * s)));
        QCOMPARE_LE(std::abs(placed(face.nose()).center().x() - 140 * s), 1e-6);
        QCOMPARE_LE(std::abs(placed(face.nose()).center().y() - (above + 91 * s)), 1e-6);
        // Minutes on the left in every language.
        QCOMPARE(face.leftEye()->displayedText(), QStringLiteral("24"));
        QCOMPARE(face.rightEye()->displayedText(), QStringLiteral("59"));
        if (size == 220) {
            QCOMPARE_LE(std::abs(face.leftEye()->contentRect().width() - 47.14), 0.01);
            const QRectF nose = BorritNose::noseShape(s).boundingRect();
            QCOMPARE_LE(std::abs(nose.width() - 23.57), 0.01);
            QCOMPARE_LE(std::abs(nose.height() - 17.29), 0.01);
        }
    }

    // Driven by explicit time: close, swap while closed, open; a text that
    // arrives while the eye reopens gets a second blink.
    void eyeBlinksToShowEachNewText()
    {
        SimpleEye eye;
        QVariantAnimation *blink = eye.blinkController();
        eye.setText(QStringLiteral("25"));
        QCOMPARE(eye.displayedText(), QStringLiteral("25"));
        QCOMPARE(blink->state(), QAbstractAnimation::Stopped);
        eye.setText(QStringLiteral("25"));
        QCOMPARE(blink->state(), QAbstractAnimation::Stopped);
        QCOMPARE(eye.openness(), 1.0);

        eye.setText(QStringLiteral("24"));
        QVERIFY(eye.isBlinking());
        QCOMPARE(blink->direction(), QAbstractAnimation::Forward);
        QCOMPARE(eye.displayedText(), QStringLiteral("25"));
        blink->setCurrentTime(60);
        QCOMPARE_LE(std::abs(eye.openness() - 0.9478), 1e-3); // eased, not linear
        blink->setCurrentTime(150);
        QCOMPARE_LE(std::abs(eye.openness() - 0.5090), 1e-3);
        QCOMPARE(eye.displayedText(), QStringLiteral("25"));

        blink->setCurrentTime(300); // closed: the text swaps, the eye reopens
        QCOMPARE(eye.displayedText(), QStringLiteral("24"));
        QVERIFY(eye.isBlinking());
        QCOMPARE(blink->direction(), QAbstractAnimation::Backward);
        QCOMPARE_LE(std::abs(eye.openness() - 0.05), 1e-9);

        blink->setCurrentTime(150);
        eye.setText(QStringLiteral("23")); // arrives while reopening
        QCOMPARE(eye.pendingText(), QStringLiteral("23"));
        QCOMPARE(eye.displayedText(), QStringLiteral("24"));
        QCOMPARE(blink->direction(), QAbstractAnimation::Backward);

        blink->setCurrentTime(0); // open: the second blink starts at once
        QVERIFY(eye.isBlinking());
        QCOMPARE(blink->direction(), QAbstractAnimation::Forward);
        QCOMPARE(eye.displayedText(), QStringLiteral("24"));
        blink->setCurrentTime(300);
        QCOMPARE(eye.displayedText(), QStringLiteral("23"));
        blink->setCurrentTime(0);
        QCOMPARE(blink->state(), QAbstractAnimation::Stopped);
        QCOMPARE(eye.openness(), 1.0);

        // Texts that change while the eye closes are swapped in by one blink.
        eye.setText(QStringLiteral("22"));
        blink->setCurrentTime(100);
        eye.setText(QStringLiteral("21"));
        blink->setCurrentTime(300);
        QCOMPARE(eye.displayedText(), QStringLiteral("21"));
        blink->setCurrentTime(0);
        QCOMPARE(blink->state(), QAbstractAnimation::Stopped);
    }

    void eyeBlinkRunsOnTheClock()
    {
        SimpleEye eye;
        eye.setText(QStringLiteral("10"));
        eye.setText(QStringLiteral("09"));
        // Not on Qt's animation driver, which would wake the program on a
        // timer of its own: the eye's clock moves it.
        QCOMPARE(eye.blinkController()->state(), QAbstractAnimation::Paused);
        QVERIFY(eye.frameTimerActive());
        QTRY_COMPARE_WITH_TIMEOUT(eye.displayedText(), QStringLiteral("09"), 2000);
        QTRY_COMPARE_WITH_TIMEOUT(eye.blinkController()->state(), QAbstractAnimation::Stopped, 2000);
        QCOMPARE(eye.openness(), 1.0);
        QVERIFY(!eye.frameTimerActive());
    }

    // While something advances the eyes every 16 ms (the running engine's
    // tick), every blink frame is drawn from there: the eye's own frame timer
    // never adds a wake-up.
    void blinkFramesRideOnTheTick()
    {
        BorritFace face;
        face.setIsRunning(true);
        face.setSecondsText(QStringLiteral("10"));
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(16);
        bool inTick = false;
        connect(&tick, &QTimer::timeout, &face, [&] {
            inTick = true;
            face.advanceBlinks();
            inTick = false;
        });
        tick.start();
        QElapsedTimer clock;
        clock.start();
        face.setSecondsText(QStringLiteral("09"));
        int fromTick = 0;
        int elsewhere = 0;
        connect(face.rightEye()->blinkController(), &QVariantAnimation::valueChanged, &face,
                [&] { ++(inTick ? fromTick : elsewhere); });
        QTRY_VERIFY_WITH_TIMEOUT(!face.rightEye()->isBlinking(), 3000);
        QCOMPARE(elsewhere, 0);
        QCOMPARE_GE(fromTick, 10);
        QCOMPARE_GE(clock.elapsed(), 2 * SimpleEye::kBlinkMs); // a whole close and open
        QCOMPARE(face.rightEye()->displayedText(), QStringLiteral("09"));
        QCOMPARE(face.rightEye()->openness(), 1.0);
    }

    // Frames come on the 16 ms beat, but only where the disc's edge moves a
    // visible step since the last one: the flat ends of each phase skip
    // beats, the steep middle skips none, and the phase's end always comes.
    void blinkFramesSkipOnlyInvisibleSteps_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("closing");
        QTest::newRow("small eye, closing") << 40 << true;
        QTest::newRow("small eye, opening") << 40 << false;
        QTest::newRow("large eye, closing") << 160 << true;
        QTest::newRow("large eye, opening") << 160 << false;
    }
    void blinkFramesSkipOnlyInvisibleSteps()
    {
        QFETCH(int, side);
        QFETCH(bool, closing);
        SimpleEye eye;
        eye.setContentSize(QSizeF(side, side));
        eye.setText(QStringLiteral("10"));
        eye.setText(QStringLiteral("09"));
        if (!closing) {
            eye.blinkController()->setCurrentTime(SimpleEye::kBlinkMs);
            QVERIFY(eye.isBlinking());
            QCOMPARE(eye.blinkController()->direction(), QAbstractAnimation::Backward);
        }
        const double travel = std::abs(eye.edgeAt(SimpleEye::kBlinkMs) - eye.edgeAt(0));
        QVERIFY(travel > 0.4 * side);
        int frames = 0;
        int beats = 0;
        for (int t = 0; t < SimpleEye::kBlinkMs;) {
            const int delay = eye.frameDelayAfter(t);
            QCOMPARE(delay % SimpleEye::kFrameMs, 0);
            // Every beat passed over moves the edge less than the step...
            for (int skipped = t + SimpleEye::kFrameMs; skipped < t + delay; skipped += SimpleEye::kFrameMs)
                QVERIFY2(std::abs(eye.edgeAt(skipped) - eye.edgeAt(t)) < SimpleEye::kMinEdgeStepPx,
                         qPrintable(QStringLiteral("%1 ms after %2").arg(skipped).arg(t)));
            // ...and the beat drawn moves it at least that far, or ends the phase.
            const int next = t + delay;
            QVERIFY(next >= SimpleEye::kBlinkMs
                    || std::abs(eye.edgeAt(next) - eye.edgeAt(t)) >= SimpleEye::kMinEdgeStepPx);
            t = next;
            ++frames;
        }
        for (int t = 0; t < SimpleEye::kBlinkMs; t += SimpleEye::kFrameMs)
            ++beats;
        QVERIFY2(frames < beats, qPrintable(QStringLiteral("%1 of %2 beats").arg(frames).arg(beats)));
        // Mid-phase the edge moves pixels a beat: no beat is skipped there.
        QCOMPARE(eye.frameDelayAfter(SimpleEye::kBlinkMs / 2), SimpleEye::kFrameMs);
    }

    // A blink draws only that eye: nothing under it or beside it paints, not
    // even its cached layer.
    void blinkRepaintsOnlyThatEye()
    {
        Dial dial;
        dial.face->setIsRunning(true); // no idle wiggle
        QVERIFY(dial.show());
        QTRY_COMPARE(dial.face->mouth()->fadeController()->state(), QAbstractAnimation::Stopped);
        settle();
        dial.resetStats();

        dial.face->setMinutesText(QStringLiteral("24"));
        QTRY_COMPARE_WITH_TIMEOUT(dial.face->leftEye()->blinkController()->state(), QAbstractAnimation::Stopped,
                                  2000);
        settle();
        QCOMPARE(dial.face->leftEye()->displayedText(), QStringLiteral("24"));
        QVERIFY(dial.face->leftEye()->layerRenders() >= 3);
        for (PaintedLayer *other : {static_cast<PaintedLayer *>(dial.ring), static_cast<PaintedLayer *>(dial.face->rightEye()),
                                    static_cast<PaintedLayer *>(dial.face->mouth()), static_cast<PaintedLayer *>(dial.face->nose())}) {
            QCOMPARE(other->layerRenders(), 0);
            QVERIFY2(other->paintEvents() == 0, other->metaObject()->className());
        }
    }

    // While the timer is stopped the nose wiggles; the ring is never drawn again.
    void stoppedTimerWigglesTheNoseButNeverRedrawsTheRing()
    {
        Dial dial;
        QVERIFY(dial.show());
        settle();
        dial.resetStats();
        QVariantAnimation *idle = dial.face->animController();
        QVERIFY(dial.face->idleAnimating());
        for (int ms : {400, 600, 900, 1300, 1700, 2100}) {
            idle->setCurrentTime(ms);
            settle();
        }
        QVERIFY(dial.face->nose()->layerRenders() >= 3);
        QCOMPARE(dial.ring->layerRenders(), 0);
        QCOMPARE(dial.face->leftEye()->layerRenders(), 0);
        QCOMPARE(dial.face->rightEye()->layerRenders(), 0);
        QVERIFY(dial.ring->paintedRegion().subtracted(rectIn(dial.face->nose(), dial.ring).toAlignedRect()).isEmpty());
    }

    // At rest the nose is opaque and draws the mouth under it itself: a swing
    // repaints the nose alone, and the face looks as it does with the nose
    // laid over the mouth and the ring (a mouth in mid cross-fade too).
    void restingNoseDrawsTheMouthBeneathIt_data()
    {
        QTest::addColumn<int>("idleMs");
        QTest::addColumn<int>("fadeMs");
        QTest::newRow("at rest") << 0 << -1;
        QTest::newRow("swinging") << 420 << -1;
        QTest::newRow("swinging the other way") << 700 << -1;
        QTest::newRow("mouth cross-fading") << 0 << 150;
    }
    void restingNoseDrawsTheMouthBeneathIt()
    {
        QFETCH(int, idleMs);
        QFETCH(int, fadeMs);
        Dial dial;
        QVERIFY(dial.show());
        settle();
        BorritNose *nose = dial.face->nose();
        BorritMouth *mouth = dial.face->mouth();
        QVERIFY(nose->paintsBackdrop());
        QVERIFY(nose->geometry().intersects(mouth->geometry()));
        if (fadeMs >= 0) {
            dial.face->setIsRunning(true);
            mouth->fadeController()->pause();
            mouth->fadeController()->setCurrentTime(fadeMs);
        }
        QVariantAnimation *idle = dial.face->animController();
        idle->setCurrentTime(idleMs);
        settle();
        dial.resetStats();
        idle->setCurrentTime(idleMs + 33);
        settle();
        if (fadeMs < 0 && idleMs > 0) {
            QVERIFY(nose->paintEvents() > 0);
            for (PaintedLayer *other : dial.parts()) {
                if (other != nose)
                    QVERIFY2(other->paintEvents() == 0, other->metaObject()->className());
            }
        }

        const QImage drawn = dial.host.grab().toImage().convertToFormat(QImage::Format_RGB32);
        nose->setPaintsBackdrop(false);
        const QImage laidOver = dial.host.grab().toImage().convertToFormat(QImage::Format_RGB32);
        nose->setPaintsBackdrop(true);
        QCOMPARE(drawn.size(), laidOver.size());
        const QRect area = rectIn(nose, &dial.host).toAlignedRect();
        int worst = 0, mouthPixels = 0;
        const QRgb background = drawn.pixel(area.topLeft());
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb a = drawn.pixel(x, y), b = laidOver.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
                if (b != background && y - area.top() > nose->visibleShape().boundingRect().bottom() + 2)
                    ++mouthPixels;
            }
        }
        QVERIFY2(worst <= 2, qPrintable(QStringLiteral("differs by %1").arg(worst)));
        QVERIFY(mouthPixels > 10); // the mouth does show inside the nose's widget
    }

    // Any number stays inside its eye with a margin to the rim, open or
    // squashed, at the smallest dial too: one with more digits than fit
    // shrinks, one that fits keeps its size.
    void eyeTextStaysInsideTheDisc_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("openness");
        QTest::newRow("25 at 220") << QStringLiteral("25") << 220.0 << 1.0;
        QTest::newRow("180 at 220") << QStringLiteral("180") << 220.0 << 1.0;
        QTest::newRow("1440 at 220") << QStringLiteral("1440") << 220.0 << 1.0;
        QTest::newRow("1440 at 450, squashed") << QStringLiteral("1440") << 450.0 << 0.5;
    }
    void eyeTextStaysInsideTheDisc()
    {
        QFETCH(QString, text);
        QFETCH(double, size);
        QFETCH(double, openness);
        const double s = size / 280, side = 60 * s, r = 27 * s, c = side / 2;
        QImage image(QSize(int(std::ceil(side)), int(std::ceil(side))), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        EyePainter(text, Qt::blue, Qt::red, openness, s).paint(&p, QSizeF(side, side));
        p.end();

        QRect ink;
        int outside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor px = image.pixelColor(x, y);
                // Any trace of the text beyond nine tenths of the radius.
                const double dx = (x + 0.5 - c) / (0.9 * r + 1), dy = (y + 0.5 - c) / (0.9 * r * openness + 1);
                if (px.red() > 40 && dx * dx + dy * dy > 1)
                    ++outside;
                if (px.red() > 160 && px.blue() < 96)
                    ink |= QRect(x, y, 1, 1);
            }
        QCOMPARE(outside, 0);
        QVERIFY(!ink.isEmpty());
        if (text.size() == 2) {
            QFont font;
            font.setWeight(QFont::DemiBold);
            font.setPointSizeF(24 * s * 72 / image.logicalDpiY());
            const double width = QFontMetricsF(font, &image).tightBoundingRect(text).width();
            QCOMPARE_LE(std::abs(ink.width() - width), 2.0);
        } else {
            QCOMPARE_GE(ink.width(), 1.3 * r); // shrunk to fit, still large
        }
    }

    // The nose rests for the first quarter second of each cycle: nothing is
    // drawn then, and the cycle's clock does not even wake for it.
    void idleWiggleSleepsThroughItsStillPhase()
    {
        Dial dial;
        dial.face->setIsBreak(true); // the smile throughout: no fading mouth behind the nose
        dial.face->setIsRunning(true);
        QVERIFY(dial.show());
        settle();
        dial.face->setIsRunning(false); // the cycle starts again from 0
        QVERIFY(dial.face->idleAnimating());
        QCOMPARE_GT(dial.face->nextIdleFrameInMs(), BorritFace::kIdleFrameMs);
        QCoreApplication::processEvents(); // the nose's new colour
        dial.resetStats();
        for (int ms : {20, 90, 160, 249}) {
            dial.face->animController()->setCurrentTime(ms);
            QCoreApplication::processEvents();
        }
        QCOMPARE(dial.face->nose()->layerRenders(), 0);
        QCOMPARE(dial.face->nose()->paintEvents(), 0);
        dial.face->animController()->setCurrentTime(300); // swinging: drawn
        QTRY_VERIFY(dial.face->nose()->layerRenders() > 0);
    }

    // Near the end of its dying swings the nose moves less than a quarter
    // pixel a frame: the cycle rests from there, at any size.
    void idleWiggleRestsOnceItsSwingIsUnseen_data()
    {
        QTest::addColumn<double>("size");
        QTest::newRow("220") << 220.0;
        QTest::newRow("450") << 450.0;
    }
    void idleWiggleRestsOnceItsSwingIsUnseen()
    {
        QFETCH(double, size);
        BorritNose nose;
        nose.setScale(size / 280);
        const double restFrom = nose.idleRestFrom();
        QVERIFY(restFrom > 0.6 && restFrom < 1.0);
        const double reach = std::hypot(15.0, 11.0) * 1.2 * size / 280;
        for (double u = restFrom; u < 1.0; u += 0.001)
            QCOMPARE_LT(std::abs(BorritNose::idleAngle(u)) * reach, BorritNose::kUnseenPx);
        double before = 0.0; // and just before, it still moves visibly
        for (double u = restFrom - 0.02; u < restFrom; u += 0.0004)
            before = std::max(before, std::abs(BorritNose::idleAngle(u)) * reach);
        QCOMPARE_GE(before, BorritNose::kUnseenPx);
    }

    void noseAngleFollowsTheIdleCycle_data()
    {
        QTest::addColumn<double>("u");
        QTest::addColumn<double>("angle");
        QTest::newRow("still at first") << 0.05 << 0.0;
        QTest::newRow("first swing at its widest") << 0.13125 << 0.25;
        QTest::newRow("swinging back") << 0.2 << -0.237764;
        QTest::newRow("dying away") << 0.65 << 0.141672;
        QTest::newRow("dying away further") << 0.7 << -0.155465;
        QTest::newRow("almost still") << 0.9 << 0.023366;
    }
    void noseAngleFollowsTheIdleCycle()
    {
        QFETCH(double, u);
        QFETCH(double, angle);
        BorritNose nose;
        nose.setIdleValue(u);
        QCOMPARE_LE(std::abs(nose.angle() - angle), 1e-4);
        QCOMPARE(nose.noseScale(), 1.2);
        nose.setIsRunning(true);
        QCOMPARE(nose.angle(), 0.0);
    }

    // The nose's widget holds every pose it takes; at rest it stays clear of
    // the eyes (which then repaint alone) and grows only for a long press.
    void noseStaysInsideItsWidget()
    {
        BorritFace face;
        face.setSize(220);
        BorritNose *nose = face.nose();
        const auto inside = [nose] { return QRectF(nose->rect()).contains(nose->visibleShape().boundingRect()); };
        const QPoint centre = nose->geometry().center();
        for (int ms = 0; ms < BorritFace::kIdlePeriodMs; ms += 10) {
            face.animController()->setCurrentTime(ms);
            QVERIFY2(inside(), qPrintable(QString::number(ms)));
        }
        for (SimpleEye *eye : {face.leftEye(), face.rightEye()})
            QVERIFY(!nose->geometry().intersects(eye->geometry()));
        nose->startLongPress();
        double largest = 0.0;
        for (int ms = 0; ms < BorritNose::kLongPressMs; ms += 25) {
            nose->longPressController()->setCurrentTime(ms);
            largest = std::max(largest, nose->noseScale());
            QVERIFY2(inside(), qPrintable(QString::number(ms)));
        }
        QCOMPARE_GT(largest, 2.9);
        nose->cancelLongPress();
        QVERIFY(inside());
        QCOMPARE(nose->geometry().center(), centre);
        for (SimpleEye *eye : {face.leftEye(), face.rightEye()})
            QVERIFY(!nose->geometry().intersects(eye->geometry()));
    }

    // Start: red nose, no wiggle, and for focus the "X" fading in; pause: the
    // accent nose, the idle cycle from 0 and the smile back.
    void runningStateRecoloursTheNoseAndSwapsTheMouth_data()
    {
        QTest::addColumn<bool>("isBreak");
        QTest::addColumn<QString>("runningMouth");
        QTest::newRow("focus") << false << QStringLiteral("focus_x");
        QTest::newRow("break") << true << QStringLiteral("smile");
    }
    void runningStateRecoloursTheNoseAndSwapsTheMouth()
    {
        QFETCH(bool, isBreak);
        QFETCH(QString, runningMouth);
        BorritFace face;
        face.setColor(kAccent);
        face.setIsBreak(isBreak);
        face.animController()->setCurrentTime(400);
        QVERIFY(face.nose()->angle() != 0.0);

        face.setIsRunning(true);
        QCOMPARE(face.nose()->fillColor(), QColor::fromRgba(0xFFF44336));
        QCOMPARE(face.nose()->angle(), 0.0);
        QVERIFY(!face.idleAnimating());
        QCOMPARE(face.mouth()->identity(), runningMouth);
        if (runningMouth == QStringLiteral("focus_x")) {
            QVariantAnimation *fade = face.mouth()->fadeController();
            QCOMPARE(face.mouth()->xOpacity(), 0.0);
            fade->setCurrentTime(150);
            QCOMPARE_LE(std::abs(face.mouth()->xOpacity() - 0.5), 1e-9);
            QCOMPARE_LE(std::abs(face.mouth()->smileOpacity() - 0.5), 1e-9);
            fade->setCurrentTime(300);
            QCOMPARE(face.mouth()->xOpacity(), 1.0);
        } else {
            QCOMPARE(face.mouth()->smileOpacity(), 1.0);
        }

        face.setIsRunning(false);
        QCOMPARE(face.nose()->fillColor(), kAccent);
        QVERIFY(face.idleAnimating());
        QCOMPARE_LE(face.animController()->currentTime(), 50);
        QCOMPARE(face.mouth()->identity(), QStringLiteral("smile"));
        face.mouth()->fadeController()->setCurrentTime(300);
        QCOMPARE(face.mouth()->smileOpacity(), 1.0);
    }

    void quickTapCallsOnTapOnly()
    {
        Dial dial;
        QVERIFY(dial.show());
        QTest::mouseClick(dial.window(), Qt::LeftButton, {}, dial.noseCentre());
        QCOMPARE(dial.taps, 1);
        QTest::qWait(kHoldDelayMs + 150);
        QVERIFY(!dial.face->nose()->isLongPressing());
        QCOMPARE(dial.face->nose()->longPressController()->state(), QAbstractAnimation::Stopped);
        QCOMPARE(dial.longPresses, 0);
    }

    // Only the nose's visible shape reacts; its widget's empty corners, the
    // eyes and the mouth do not.
    void clicksBesideTheNoseDoNothing()
    {
        Dial dial;
        QVERIFY(dial.show());
        BorritFace *face = dial.face;
        const QList<QPoint> points{dial.at(face->leftEye(), face->leftEye()->contentRect().center()),
                                   dial.at(face->rightEye(), face->rightEye()->contentRect().center()),
                                   dial.at(face->mouth(), face->mouth()->contentRect().center()),
                                   dial.at(face->nose(), QPointF(3, 3)),
                                   dial.noseCentre() + QPoint(int(22 * face->faceSize() / 280), 0)};
        for (const QPoint &p : points)
            QTest::mouseClick(dial.window(), Qt::LeftButton, {}, p);
        QCOMPARE(dial.taps, 0);
        QTest::mouseClick(dial.window(), Qt::LeftButton, {}, dial.noseCentre() + QPoint(int(16 * face->faceSize() / 280), 0));
        QCOMPARE(dial.taps, 1);
    }

    void holdReleasedEarlyCallsNothingAndSnapsBack()
    {
        Dial dial;
        QVERIFY(dial.show());
        BorritNose *nose = dial.face->nose();
        QTest::mousePress(dial.window(), Qt::LeftButton, {}, dial.noseCentre());
        QTRY_VERIFY_WITH_TIMEOUT(nose->isLongPressing(), 2000);
        nose->longPressController()->setCurrentTime(1000);
        QCOMPARE_LE(std::abs(nose->noseScale() - 2.4), 1e-9);
        nose->longPressController()->setCurrentTime(45);
        QCOMPARE_LE(std::abs(nose->angle() - 0.142658), 1e-5);
        nose->longPressController()->setCurrentTime(1000);

        QTest::mouseRelease(dial.window(), Qt::LeftButton, {}, dial.noseCentre());
        QVERIFY(!nose->isLongPressing());
        QCOMPARE(nose->noseScale(), 1.2);
        QCOMPARE(nose->longPressController()->state(), QAbstractAnimation::Stopped);
        QCOMPARE(dial.longPresses, 0);
        QCOMPARE(dial.taps, 0);
    }

    // Held on the real clock: one call 1.5 s after the hold starts, nothing
    // more while the pointer stays down or when it comes up.
    // With motion reduced a long press grows the nose as before, to show
    // how far the hold has come, but does not shake it.
    void heldNoseGrowsWithoutShakingWhenMotionIsReduced()
    {
        ReducedMotion::set(true);
        BorritNose nose;
        nose.startLongPress();
        for (int ms : {40, 310, 760, 1210}) {
            nose.longPressController()->setCurrentTime(ms);
            QCOMPARE(nose.angle(), 0.0);
            QCOMPARE(nose.noseScale(), 1.2 + 1.8 * ms / 1500.0);
        }
        ReducedMotion::set(false);
        nose.longPressController()->setCurrentTime(40);
        QVERIFY(std::abs(nose.angle()) > 0.1);
        nose.cancelLongPress();
    }

    void holdOfOneAndAHalfSecondsCallsOnce()
    {
        Dial dial;
        QVERIFY(dial.show());
        BorritNose *nose = dial.face->nose();
        QTest::mousePress(dial.window(), Qt::LeftButton, {}, dial.noseCentre());
        QTRY_VERIFY_WITH_TIMEOUT(nose->isLongPressing(), 2000);
        QElapsedTimer held;
        held.start();
        QTRY_COMPARE_WITH_TIMEOUT(dial.longPresses, 1, 5000);
        QCOMPARE_GE(held.elapsed(), 1400);
        QVERIFY(!nose->isLongPressing());
        QCOMPARE(nose->noseScale(), 1.2);
        QTest::qWait(200);
        QTest::mouseRelease(dial.window(), Qt::LeftButton, {}, dial.noseCentre());
        QCOMPARE(dial.longPresses, 1);
        QCOMPARE(dial.taps, 0);
    }

    void pointerThatWandersOffIsNeitherTapNorHold()
    {
        Dial dial;
        QVERIFY(dial.show());
        const QPoint start = dial.noseCentre();
        QTest::mousePress(dial.window(), Qt::LeftButton, {}, start);
        QTest::mouseMove(dial.window(), start + QPoint(40, 0));
        QTest::qWait(kHoldDelayMs + 100);
        QVERIFY(!dial.face->nose()->isLongPressing());
        QTest::mouseRelease(dial.window(), Qt::LeftButton, {}, start + QPoint(40, 0));
        QCOMPARE(dial.taps, 0);
        QCOMPARE(dial.longPresses, 0);
    }
};

QTEST_MAIN(BorritFaceTest)
#include "test_borrit_face.moc"
