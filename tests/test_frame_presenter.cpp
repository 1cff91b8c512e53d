#include "platform/frame_presenter.h"
#include "platform/windowing_system.h"
#include "support/app_harness.h"
#include "support/fake_platform.h"
#include "support/virtual_display.h"
#include "widgets/borrit_face.h"
#include "widgets/borrit_face_eye.h"

#include <QApplication>
#include <QExposeEvent>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QVariantAnimation>
#include <QWindow>

// Blink frames put on screen past Qt's backing store: which frames go that
// way, what is handed over, and on a real X server that the window shows the
// same pixels as through Qt's paint and flush.
namespace {
const QColor kAccent(0x63, 0x66, 0xF1);

// A window holding the face, its seconds eye (the right one) showing "10".
struct FaceWindow {
    QWidget host;
    BorritFace *face;

    explicit FaceWindow(double size = 280)
    {
        host.resize(int(size) + 40, int(size) + 40);
        host.setWindowTitle(QStringLiteral("frames"));
        face = new BorritFace(&host);
        face->setSize(size);
        face->setColor(kAccent);
        face->setTextColor(Qt::white);
        face->setMinutesText(QStringLiteral("25"));
        face->setSecondsText(QStringLiteral("10"));
        face->move(20, 20 + int(0.05 * size));
    }
    SimpleEye *eye() const { return face->rightEye(); }
    QVariantAnimation *blink() const { return eye()->blinkController(); }
    bool show()
    {
        host.show();
        if (!QTest::qWaitForWindowExposed(&host))
            return false;
        settle();
        return true;
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(20);
        }
    }
    // Starts a blink to `text` and takes its controller off the clock: the
    // eye's frame timer no longer moves it, setCurrentTime() alone does.
    void startBlinkHeld(const QString &text)
    {
        face->setSecondsText(text);
        blink()->stop();
    }
};

// The frames a presenter put, counted, on the way to the real one.
class CountingPresenter final : public FramePresenter {
public:
    explicit CountingPresenter(FramePresenter &real) : m_real(real) {}
    int presented = 0;
    QImage::Format format(const QWidget *widget) const override { return m_real.format(widget); }
    bool present(QWidget *widget, const QRect &rect, const QImage &pixels) override
    {
        const bool put = m_real.present(widget, rect, pixels);
        presented += put ? 1 : 0;
        return put;
    }

private:
    FramePresenter &m_real;
};
} // namespace

class FramePresenterTest : public QObject, public AppHarness {
    Q_OBJECT

private slots:
    void init() { initHarness(); }
    void cleanup() { resetHarness(); }

    // The timer screen hands its platform's presenter to the face, and
    // nothing of the screen at rest lies over the eyes.
    void theTimerScreensEyesUseThePlatformsPresenter()
    {
        fake->frames.answer = QImage::Format_RGB32;
        show({1440, 900});
        auto *face = screen->findChild<BorritFace *>();
        QVERIFY(face);
        // Offscreen, the first layout runs before the scroll area's viewport
        // has its size; a resize lays the screen out at its final one.
        frame->resize(1400, 880);
        FaceWindow::settle();
        for (SimpleEye *eye : {face->leftEye(), face->rightEye()}) {
            fake->frames.frames.clear();
            eye->setText(QStringLiteral("42"));
            eye->blinkController()->stop();
            eye->blinkController()->setCurrentTime(60);
            eye->blinkController()->setCurrentTime(150);
            QCOMPARE(fake->frames.frames.size(), 1);
            QCOMPARE(fake->frames.frames.constFirst().widget, eye);
        }
    }

    // Inside a blink each frame goes to the presenter, drawn as Qt would
    // paint it; the frames that leave and reach the open eye go through Qt,
    // which then holds the eye at rest; a text swap (a whole repaint waiting)
    // keeps the next frame on Qt's path.
    void onlyFramesInsideABlinkArePresented()
    {
        FakeFramePresenter presenter;
        presenter.answer = QImage::Format_RGB32;
        FaceWindow w;
        w.face->setFramePresenter(&presenter);
        QVERIFY(w.show());
        SimpleEye *eye = w.eye();
        eye->startPaintStats();

        w.face->setSecondsText(QStringLiteral("09"));
        w.blink()->setCurrentTime(60); // leaves the open eye
        QCOMPARE(presenter.frames.size(), 0);
        QCOMPARE(eye->paintEvents(), 1);

        w.blink()->setCurrentTime(150);
        QCOMPARE(presenter.frames.size(), 1);
        QCOMPARE(eye->paintEvents(), 1);
        const FakeFramePresenter::Frame frame = presenter.frames.constLast();
        QCOMPARE(frame.widget, eye);
        QCOMPARE(frame.pixels.size(), frame.rect.size());
        QVERIFY(eye->rect().contains(frame.rect));
        QVERIFY(frame.rect.height() < eye->height()); // a band, not the whole eye
        // What Qt's paint of that band draws now.
        QCOMPARE(frame.pixels, eye->grab(frame.rect).toImage().convertToFormat(QImage::Format_RGB32));

        // Closed: the frame, then the new number squashed inside the band,
        // both past Qt.
        const int paintsOpen = eye->paintEvents(); // the grab above paints too
        w.blink()->setCurrentTime(300);
        QCOMPARE(presenter.frames.size(), 3);
        QCOMPARE(eye->displayedText(), QStringLiteral("09"));
        QVERIFY(!eye->updatePending(eye->rect()));
        QCOMPARE(eye->paintEvents(), paintsOpen);
        const FakeFramePresenter::Frame swapped = presenter.frames.constLast();
        QCOMPARE(swapped.pixels, eye->grab(swapped.rect).toImage().convertToFormat(QImage::Format_RGB32));
        QVERIFY(swapped.pixels != presenter.frames.at(1).pixels);
        w.blink()->setCurrentTime(200);
        QCOMPARE(presenter.frames.size(), 4);
        const int paintsBefore = eye->paintEvents();
        w.blink()->setCurrentTime(0); // open again
        QCOMPARE(presenter.frames.size(), 4);
        QCOMPARE(eye->paintEvents(), paintsBefore + 1);
        QCOMPARE(w.blink()->state(), QAbstractAnimation::Stopped);
    }

    // About the closed eye the curve is flat: a frame whose pixels are those
    // of the last frame sent is not sent again.
    void aFrameLikeTheLastIsNotSentAgain()
    {
        FakeFramePresenter presenter;
        presenter.answer = QImage::Format_RGB32;
        FaceWindow w;
        w.face->setFramePresenter(&presenter);
        QVERIFY(w.show());
        w.face->setSecondsText(QStringLiteral("09"));
        w.blink()->setCurrentTime(60); // leaves the open eye, through Qt
        w.blink()->setCurrentTime(150);
        const qsizetype first = presenter.frames.size();
        QCOMPARE(first, 1);
        for (int t = 280; t < 300; ++t)
            w.blink()->setCurrentTime(t);
        QCOMPARE_LT(presenter.frames.size() - first, 20);
        for (qsizetype i = first; i < presenter.frames.size(); ++i)
            QVERIFY2(presenter.frames.at(i).pixels != presenter.frames.at(i - 1).pixels
                         || presenter.frames.at(i).rect != presenter.frames.at(i - 1).rect,
                     qPrintable(QStringLiteral("frame %1 repeats the one before").arg(i)));
    }

    // An exposure is flushed from Qt's backing store, which holds an older
    // frame of the eye while frames go past it: the eye is then drawn again,
    // and only then.
    void anExposureRedrawsAnEyeQtHoldsOlder()
    {
        FakeFramePresenter presenter;
        presenter.answer = QImage::Format_RGB32;
        FaceWindow w;
        w.face->setFramePresenter(&presenter);
        QVERIFY(w.show());
        SimpleEye *eye = w.eye();
        const auto expose = [&] {
            QExposeEvent event{QRegion(w.host.rect())};
            QCoreApplication::sendEvent(w.host.windowHandle(), &event);
        };
        // Qt draws what is dirty before it flushes an exposure.
        const auto paintsOnExposure = [&] {
            eye->startPaintStats();
            expose();
            QCoreApplication::sendPostedEvents(&w.host, QEvent::UpdateRequest);
            return eye->paintEvents();
        };
        w.startBlinkHeld(QStringLiteral("09"));
        w.blink()->setCurrentTime(60);
        QCOMPARE(paintsOnExposure(), 0);
        w.blink()->setCurrentTime(150);
        QCOMPARE(presenter.frames.size(), 1);
        QCOMPARE(paintsOnExposure(), 1);
        w.blink()->setCurrentTime(0); // open: through Qt, which holds the eye at rest
        QCoreApplication::sendPostedEvents(&w.host, QEvent::UpdateRequest);
        QCOMPARE(paintsOnExposure(), 0);
    }

    // Whatever stops a direct frame, the frame is painted by Qt instead.
    void qtPaintsTheFrameWhen_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("presented");
        QTest::newRow("nothing in the way") << QStringLiteral("none") << true;
        QTest::newRow("window of another kind") << QStringLiteral("declines") << false;
        QTest::newRow("present refused") << QStringLiteral("refuses") << false;
        QTest::newRow("overlay over the band") << QStringLiteral("overlay") << false;
        QTest::newRow("overlay beside the face") << QStringLiteral("overlay elsewhere") << true;
        QTest::newRow("overlay under the face") << QStringLiteral("overlay below") << true;
        QTest::newRow("focus ring inside the face") << QStringLiteral("sibling") << false;
        QTest::newRow("hidden overlay") << QStringLiteral("hidden overlay") << true;
        QTest::newRow("band partly outside the window") << QStringLiteral("clipped") << false;
        QTest::newRow("no presenter") << QStringLiteral("no presenter") << false;
    }
    void qtPaintsTheFrameWhen()
    {
        QFETCH(QString, setting);
        QFETCH(bool, presented);
        FakeFramePresenter presenter;
        presenter.answer = setting == QLatin1String("declines") ? QImage::Format_Invalid : QImage::Format_RGB32;
        presenter.accepts = setting != QLatin1String("refuses");
        FaceWindow w;
        if (setting != QLatin1String("no presenter"))
            w.face->setFramePresenter(&presenter);
        SimpleEye *eye = w.eye();
        const QRect eyeInHost(eye->mapTo(&w.host, QPoint(0, 0)), eye->size());
        // Translucent, as sheets, toasts and focus rings are.
        auto overlay = [&](QWidget *parent, const QRect &geometry) {
            auto *o = new QWidget(parent);
            o->setAttribute(Qt::WA_TranslucentBackground);
            o->setGeometry(geometry);
            return o;
        };
        if (setting == QLatin1String("overlay"))
            overlay(&w.host, QRect(eyeInHost.center() - QPoint(5, 5), QSize(10, 10)));
        if (setting == QLatin1String("overlay elsewhere"))
            overlay(&w.host, QRect(0, 0, 15, 15));
        if (setting == QLatin1String("overlay below"))
            overlay(&w.host, eyeInHost)->lower();
        if (setting == QLatin1String("sibling"))
            overlay(w.face, eye->geometry().adjusted(-2, -2, 2, 2));
        if (setting == QLatin1String("hidden overlay"))
            overlay(&w.host, eyeInHost)->hide();
        QVERIFY(w.show());
        if (setting == QLatin1String("clipped"))
            w.face->move(w.face->x(), w.host.height() - eye->mapTo(&w.host, eye->rect().center()).y() + w.face->y());
        FaceWindow::settle();
        eye->startPaintStats();

        w.face->setSecondsText(QStringLiteral("09"));
        w.blink()->setCurrentTime(60);
        const int paintsBefore = eye->paintEvents();
        w.blink()->setCurrentTime(150);
        QCOMPARE(presenter.frames.size(), presented ? 1 : 0);
        QCOMPARE(eye->paintEvents(), paintsBefore + (presented ? 0 : 1));
    }

    // A hidden window shows nothing: neither path draws.
    void aHiddenWindowGetsNoFrames()
    {
        FakeFramePresenter presenter;
        presenter.answer = QImage::Format_RGB32;
        FaceWindow w;
        w.face->setFramePresenter(&presenter);
        QVERIFY(w.show());
        w.face->setSecondsText(QStringLiteral("09"));
        w.blink()->setCurrentTime(60);
        w.host.hide();
        w.blink()->setCurrentTime(150);
        QCOMPARE(presenter.frames.size(), 0);
    }

    // Run in a child on an X display by screenShowsTheSamePixelsOnX11: a
    // frame from one point of the closing eye to another (either way).
    void sameWindowPixelsEitherWay_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("fromMs");
        QTest::addColumn<int>("toMs");
        QTest::newRow("early") << 1.0 << 60 << 76;
        QTest::newRow("half") << 1.0 << 134 << 150;
        QTest::newRow("nearly shut") << 1.0 << 270 << 286;
        QTest::newRow("widening") << 1.0 << 166 << 150;
        QTest::newRow("small face, half") << 0.7857 << 134 << 150;
        QTest::newRow("small face, widening") << 0.7857 << 90 << 74;
    }
    void sameWindowPixelsEitherWay()
    {
        if (!isX11())
            QSKIP("needs an X display; screenShowsTheSamePixelsOnX11 runs it on one");
        QFETCH(double, scale);
        QFETCH(int, fromMs);
        QFETCH(int, toMs);
        QtFramePresenter real;
        CountingPresenter presenter(real);
        FaceWindow w(280 * scale);
        QVERIFY(w.show());
        SimpleEye *eye = w.eye();
        QCOMPARE(real.format(eye), QImage::Format_RGB32);

        // The frame from `fromMs` to `toMs`, after one more frame inside the
        // blink (so a direct frame follows another), and what the window then
        // holds where the eye is.
        const int leadMs = fromMs < toMs ? fromMs - 30 : fromMs + 30;
        const auto frameOnScreen = [&](const QString &text) {
            w.startBlinkHeld(text);
            w.blink()->setCurrentTime(leadMs);
            FaceWindow::settle();
            w.blink()->setCurrentTime(fromMs);
            QCoreApplication::processEvents();
            w.blink()->setCurrentTime(toMs);
            QCoreApplication::processEvents();
            const QRect r(eye->mapTo(&w.host, QPoint(0, 0)), eye->size());
            const QImage shown = w.host.screen()
                                     ->grabWindow(w.host.winId(), r.x(), r.y(), r.width(), r.height())
                                     .toImage()
                                     .convertToFormat(QImage::Format_RGB32);
            w.blink()->setCurrentTime(0);
            FaceWindow::settle();
            return shown;
        };
        const QImage throughQt = frameOnScreen(QStringLiteral("11"));
        w.face->setFramePresenter(&presenter);
        const QImage direct = frameOnScreen(QStringLiteral("12"));
        QCOMPARE(presenter.presented, 2);
        QCOMPARE(direct.size(), eye->size());
        QCOMPARE(direct, throughQt);
    }

    void screenShowsTheSamePixelsOnX11()
    {
        if (isX11())
            QSKIP("the child's part");
        VirtualDisplay display;
        QString why;
        if (!display.start(QStringLiteral("800x600"), &why))
            QSKIP(qPrintable(why));
        QProcess child;
        child.setProcessEnvironment(display.environment());
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("sameWindowPixelsEitherWay")});
        QVERIFY(child.waitForFinished(60000));
        const QString output = QString::fromUtf8(child.readAll());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
        QVERIFY2(!output.contains(QLatin1String("SKIP")) && output.count(QLatin1String("PASS   : ")) >= 6,
                 qPrintable(output));
    }
};

QTEST_MAIN(FramePresenterTest)
#include "test_frame_presenter.moc"
