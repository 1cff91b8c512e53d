#include "borrit_timer_app.h"
#include "providers/achievements_provider.h"
#include "providers/audio_provider.h"
#include "providers/settings_provider.h"
#include "providers/timer_provider.h"
#include "screens/timer_screen.h"
#include "screens/display_picker.h"
#include "widgets/overlay_host.h"
#include "screens/timer_screen_controls.h"
#include "support/app_harness.h"
#include "widgets/borrit_face.h"
#include "widgets/borrit_face_eye.h"
#include "widgets/borrit_face_mouth.h"
#include "widgets/borrit_face_nose.h"
#include "widgets/borrit_ring.h"
#include "widgets/pomodoro_counter.h"

#include <QTest>
#include <QVariantAnimation>
#include <memory>

// The timer screen inside the real root, on fake facilities.
class TimerScreenTest : public QObject, public AppHarness {
    Q_OBJECT

    void start(QSize size = {1440, 900}) { show(size); }
    TimerProvider *timer() { return app->stores().read<TimerProvider>(); }
    SettingsProvider *settings() { return app->stores().read<SettingsProvider>(); }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(screen, Qt::Key(k), mods); }

private slots:
    void init() { initHarness(); }
    void cleanup() { resetHarness(); }

    void dialSideFollowsTheWindowHeight_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("side");
        QTest::newRow("500") << 500 << 220;
        QTest::newRow("800") << 800 << 320;
        QTest::newRow("1500") << 1500 << 450;
    }
    void dialSideFollowsTheWindowHeight()
    {
        QFETCH(int, height);
        QFETCH(int, side);
        QCOMPARE(TimerScreen::dialSide(height), side);
        start(QSize(1000, height));
        QCOMPARE(screen->dial()->size(), QSize(side, side));
    }

    // Each row: the engine state, the key, what must follow.
    void keyboardTable_data()
    {
        QTest::addColumn<bool>("breakPeriod");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("fullscreen");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("expectRunning");
        QTest::addColumn<bool>("expectBreak");
        QTest::addColumn<bool>("expectFullscreen");
        QTest::addColumn<int>("expectRemaining");
        const int mod0 = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
        // focus 25 min in the default category, the break 5 min; 10 s have run
        QTest::newRow("space starts") << false << false << true << int(Qt::Key_Space) << mod0 << true << false << true << 1490;
        QTest::newRow("space pauses") << false << true << true << int(Qt::Key_Space) << mod0 << false << false << true << 1490;
        QTest::newRow("R in running focus: nothing") << false << true << true << int(Qt::Key_R) << mod0 << true << false << true << 1490;
        QTest::newRow("R in paused focus: reset") << false << false << true << int(Qt::Key_R) << mod0 << false << false << true << 1500;
        QTest::newRow("R in running break: reset to focus") << true << true << true << int(Qt::Key_R) << mod0 << false << false << true << 1500;
        QTest::newRow("shift+R acts like R") << true << true << true << int(Qt::Key_R) << shift << false << false << true << 1500;
        QTest::newRow("escape full screen: leave") << false << false << true << int(Qt::Key_Escape) << mod0 << false << false << false << 1490;
        QTest::newRow("escape windowed: reset") << false << false << false << int(Qt::Key_Escape) << mod0 << false << false << false << 1500;
        QTest::newRow("escape windowed, running focus: nothing") << false << true << false << int(Qt::Key_Escape) << mod0 << true << false << false << 1490;
        QTest::newRow("F toggles") << false << false << false << int(Qt::Key_F) << mod0 << false << false << true << 1490;
        QTest::newRow("ctrl+F acts like F") << false << false << true << int(Qt::Key_F) << ctrl << false << false << false << 1490;
        QTest::newRow("other key: nothing") << false << false << true << int(Qt::Key_X) << mod0 << false << false << true << 1490;
    }
    void keyboardTable()
    {
        QFETCH(bool, breakPeriod);
        QFETCH(bool, running);
        QFETCH(bool, fullscreen);
        QFETCH(int, pressed);
        QFETCH(int, modifiers);
        QFETCH(bool, expectRunning);
        QFETCH(bool, expectBreak);
        QFETCH(bool, expectFullscreen);
        QFETCH(int, expectRemaining);
        start();
        if (breakPeriod) {
            timer()->skipSession(25, 5);
            expectRemaining = expectRemaining == 1490 ? 290 : expectRemaining;
        }
        // run 10 s, then leave it running or paused
        timer()->toggleTimer();
        fake->clock.advanceSeconds(10);
        if (!running)
            timer()->toggleTimer();
        if (!fullscreen)
            screen->toggleFullscreen();
        QCOMPARE(screen->isFullscreen(), fullscreen);
        fake->windowManager.ops.clear();

        key(pressed, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(timer()->isRunning(), expectRunning);
        QCOMPARE(timer()->isBreak(), expectBreak);
        QCOMPARE(screen->isFullscreen(), expectFullscreen);
        QCOMPARE(timer()->remainingSeconds(), expectRemaining);
        if (expectFullscreen != fullscreen)
            QCOMPARE(fake->windowManager.ops, QStringList{QStringLiteral("setFullScreen(%1)").arg(expectFullscreen)});
        else
            QVERIFY(fake->windowManager.ops.isEmpty());
    }

    void afterTheFirstFrameTheSoundsAndTrackerStartAndTheHooksAreSet()
    {
        fake->clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(6, 30))); // before seven
        start();
        QTRY_VERIFY(app->stores().isCreated<AchievementsProvider>());
        QVERIFY(app->stores().isCreated<AudioProvider>());
        QVERIFY(app->stores().read<AchievementsProvider>()->earlyBirdTriggered());
        QVERIFY(timer()->onStart && timer()->onPause && timer()->onComplete);
        // the category's durations reach the engine for the periods that follow
        settings()->setBreakDuration(7);
        timer()->toggleTimer();
        fake->clock.advanceSeconds(1500);
        timer()->tick();
        QCOMPARE(timer()->totalSeconds(), 7 * 60);
    }

    void keyRepeatsAreIgnored()
    {
        start();
        QTest::keyEvent(QTest::Press, screen, Qt::Key_Space, Qt::NoModifier);
        QVERIFY(timer()->isRunning());
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(screen, &repeat);
        QVERIFY(timer()->isRunning());
    }

    void categoryChipIsInertWhileRunning()
    {
        start();
        PillChip *chip = screen->categoryChip();
        const auto hasArrow = [&] {
            for (const auto &s : chip->segments())
                if (s.kind == PillChip::Segment::Icon)
                    return true;
            return false;
        };
        QVERIFY(chip->isInteractive());
        QVERIFY(hasArrow());
        timer()->toggleTimer();
        QVERIFY(!chip->isInteractive());
        QVERIFY(!hasArrow());
        int clicks = 0;
        connect(chip, &QAbstractButton::clicked, this, [&] { ++clicks; });
        QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center());
        QCOMPARE(clicks, 0);
        timer()->toggleTimer();
        QVERIFY(chip->isInteractive());
        QVERIFY(hasArrow());
        QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center());
        QCOMPARE(clicks, 1);
    }

    void modeSlotCrossFadesOnlyOnASwitch()
    {
        start();
        CrossFadeSlot *slot = screen->modeSlot();
        QVERIFY(!slot->showsSecond());
        timer()->skipSession(25, 5);
        QVERIFY(slot->showsSecond());
        QCOMPARE(slot->animation()->state(), QAbstractAnimation::Running);
        QCOMPARE(slot->animation()->duration(), 400);
        QTRY_COMPARE(slot->position(), 1.0);
        timer()->toggleTimer(); // a re-render in the same mode does not animate
        QCOMPARE(slot->animation()->state(), QAbstractAnimation::Stopped);
        QTest::keyClick(screen, Qt::Key_R); // a reset brings the sound slot back
        QVERIFY(!slot->showsSecond());
    }

    void counterShowsTheDailyGoalOfTheCategory()
    {
        start();
        settings()->setDailyGoal(11);
        QCOMPARE(screen->counter()->goal(), 11);
        QVERIFY(!screen->counter()->showsDots());
    }

    void displayButtonOnlyWithTwoDisplays()
    {
        start();
        QVERIFY(screen->displayButton()->isHidden());
        fake->displays.list.append(DisplayInfo{QStringLiteral("second"), QSizeF(1280, 1024), QPointF(1920, 0), QSizeF(1280, 1024)});
        screen->checkDisplayCount();
        QVERIFY(!screen->displayButton()->isHidden());
        QCOMPARE(screen->displayCount(), 2);
    }

    // The screen feeds the engine's state into the ring and the face, and the
    // nose drives the engine.
    void ringAndFaceFollowTheEngine()
    {
        start(QSize(800, 600));
        BorritFace *face = screen->face();
        QCOMPARE(screen->ring()->ringSize(), 240.0);
        QCOMPARE(face->leftEye()->displayedText(), QStringLiteral("25"));
        QCOMPARE(face->rightEye()->displayedText(), QStringLiteral("00"));
        QCOMPARE(screen->ring()->progress(), 1.0);

        const QPoint nose = face->nose()->mapTo(frame.get(), face->nose()->contentRect().center().toPoint());
        QTest::mouseClick(frame->windowHandle(), Qt::LeftButton, {}, nose);
        QVERIFY(timer()->isRunning());
        QCOMPARE(face->nose()->fillColor(), QColor::fromRgba(0xFFF44336));
        QCOMPARE(face->mouth()->identity(), QStringLiteral("focus_x"));

        fake->clock.advanceMs(90500);
        timer()->tick();
        QCOMPARE(face->leftEye()->pendingText(), QStringLiteral("23"));
        QCOMPARE(face->rightEye()->pendingText(), QStringLiteral("29"));
        // the ring moves in quarter-pixel steps of its 3.2 × 240 px outline
        QCOMPARE_LE(std::abs(screen->ring()->progress() - (1 - 90.5 / 1500)), 0.5 / (4 * 3.2 * 240));

        // A completed hold in a focus period resets it to the category's length.
        settings()->setFocusDuration(30);
        face->nose()->startLongPress();
        face->nose()->longPressController()->setCurrentTime(1500);
        QVERIFY(!timer()->isRunning());
        QCOMPARE(timer()->remainingSeconds(), 1800);
        QCOMPARE(screen->ring()->progress(), 1.0);

        // During a break the hold skips to focus.
        timer()->skipSession(30, 5);
        face->nose()->startLongPress();
        face->nose()->longPressController()->setCurrentTime(1500);
        QVERIFY(!timer()->isBreak());
        QCOMPARE(timer()->remainingSeconds(), 1800);
    }

    // The engine ticks 60 times a second; only a new number or a new step of
    // the ring may paint anything.
    void ticksWithoutVisibleChangePaintNothing()
    {
        start(QSize(800, 600));
        BorritFace *face = screen->face();
        const QList<PaintedLayer *> layers{screen->ring(), face->leftEye(), face->rightEye(), face->mouth(),
                                           face->nose()};
        key(Qt::Key_Space);
        QVERIFY(timer()->isRunning());
        fake->clock.advanceMs(100); // 24:59, the ring's step still that of 25:00
        timer()->tick();
        QTRY_COMPARE(face->rightEye()->displayedText(), QStringLiteral("59"));
        for (SimpleEye *eye : {face->leftEye(), face->rightEye()})
            QTRY_COMPARE(eye->blinkController()->state(), QAbstractAnimation::Stopped);
        QTRY_COMPARE(face->mouth()->fadeController()->state(), QAbstractAnimation::Stopped);
        QTest::qWait(50);
        for (PaintedLayer *layer : layers)
            layer->startPaintStats();

        for (int i = 0; i < 10; ++i) {
            fake->clock.advanceMs(5);
            timer()->tick();
            QCoreApplication::processEvents();
        }
        for (PaintedLayer *layer : layers)
            QVERIFY2(layer->paintEvents() == 0, layer->metaObject()->className());

        // A new second does change the seconds and the ring.
        fake->clock.advanceMs(1000);
        timer()->tick();
        QCOMPARE(face->rightEye()->pendingText(), QStringLiteral("58"));
        QTRY_VERIFY(screen->ring()->paintEvents() > 0);
        QTRY_VERIFY(face->rightEye()->paintEvents() > 0);
    }

    void displayPickerMovesTheWindowThenGoesFullScreen()
    {
        fake->displays.list.append(
            DisplayInfo{QStringLiteral("second"), QSizeF(1280, 1024), QPointF(1920, 40), QSizeF(1280, 984)});
        start();
        screen->toggleFullscreen(); // windowed: choosing a display makes it full screen again
        fake->windowManager.ops.clear();
        key(Qt::Key_M);
        OverlayLayer *top = screen->overlays()->topOverlay();
        QVERIFY(top);
        auto *picker = qobject_cast<DisplayPicker *>(top->content());
        QVERIFY(picker);
        QCOMPARE(picker->titles(), (QStringList{QStringLiteral("Primary Display"), QStringLiteral("Display 2")}));
        emit picker->chosen(1);
        QTRY_COMPARE(fake->windowManager.ops, (QStringList{QStringLiteral("setBounds"), QStringLiteral("setFullScreen(1)")}));
        QCOMPARE(fake->windowManager.rect, QRect(1920, 40, 1280, 1024));
        QVERIFY(screen->isFullscreen());
    }

    void windowEventsKeepTheFullScreenButtonRight()
    {
        start();
        QCOMPARE(screen->fullscreenButton()->iconName(), QStringLiteral("fullscreen_exit"));
        emit fake->windowManager.leftFullScreen();
        QVERIFY(!screen->isFullscreen());
        QCOMPARE(screen->fullscreenButton()->iconName(), QStringLiteral("fullscreen"));
        key(Qt::Key_Escape); // now a reset, not a window change
        QVERIFY(fake->windowManager.ops.filter(QStringLiteral("setFullScreen")).isEmpty());
        emit fake->windowManager.enteredFullScreen();
        QVERIFY(screen->isFullscreen());
    }
};

QTEST_MAIN(TimerScreenTest)
#include "test_timer_screen.moc"
