#include "borrit_timer_app.h"
#include "l10n/app_localizations.h"
#include "screens/category_picker.h"
#include "screens/duration_picker.h"
#include "screens/theme_picker.h"
#include "widgets/achievements_sheet.h"
#include "widgets/focus_ring.h"
#include "providers/achievements_provider.h"
#include "providers/audio_provider.h"
#include "providers/history_provider.h"
#include "providers/settings_provider.h"
#include "providers/timer_provider.h"
#include "screens/timer_screen.h"
#include "screens/display_picker.h"
#include "screens/sound_button.h"
#include "widgets/message_bar.h"
#include "widgets/overlay_host.h"
#include "screens/timer_screen_controls.h"
#include "support/app_harness.h"
#include "support/full_disk.h"
#include "l10n/app_localizations.h"
#include "screens/language_picker.h"
#include "widgets/borrit_face.h"
#include "widgets/borrit_face_eye.h"
#include "widgets/borrit_face_mouth.h"
#include "widgets/borrit_face_nose.h"
#include "widgets/borrit_ring.h"
#include "widgets/pomodoro_counter.h"
#include "widgets/reduced_motion.h"
#include "widgets/update_banner.h"
#include "theme/filled_button.h"

#include <QAbstractScrollArea>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVariantAnimation>
#include <memory>

Q_DECLARE_METATYPE(RemoteAction)
Q_DECLARE_METATYPE(TimerSnapshot::State)
Q_DECLARE_METATYPE(TimerSnapshot)

// The timer screen inside the real root, on fake facilities.
class TimerScreenTest : public QObject, public AppHarness {
    Q_OBJECT

    void start(QSize size = {1440, 900}) { show(size); }
    TimerProvider *timer() { return app->stores().read<TimerProvider>(); }
    SettingsProvider *settings() { return app->stores().read<SettingsProvider>(); }
    void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(screen, Qt::Key(k), mods); }
    // Keys as the platform delivers them: to the window, which hands them on.
    QWindow *window() { return frame->windowHandle(); }
    IconButton *cornerButton(const QString &icon)
    {
        for (IconButton *b : screen->findChildren<IconButton *>())
            if (b->iconName() == icon)
                return b;
        return nullptr;
    }
    QRect inScreen(QWidget *w) { return QRect(w->mapTo(screen, QPoint(0, 0)), w->size()); }
    // The texts of the toast on screen, emoji first.
    QString toastText()
    {
        QWidget *toast = screen->overlays()->currentToast();
        QStringList texts;
        if (toast)
            for (const QLabel *label : toast->findChildren<QLabel *>())
                texts << label->text();
        return texts.join(QLatin1Char(' '));
    }
    void startFocused(QSize size = {1440, 900})
    {
        start(size);
        QTRY_VERIFY(screen->hasFocus());
    }
    void listSounds()
    {
        fake->assets.files[QStringLiteral("assets/sounds/manifest.json")] =
            R"({"sounds": [{"name": "rain", "ext": "flac"}, {"name": "ocean_waves", "ext": "flac"}]})";
        fake->assets.files[QStringLiteral("assets/sounds/rain.flac")] = "rain";
        fake->assets.files[QStringLiteral("assets/sounds/ocean_waves.flac")] = "ocean";
    }
    // Tab until w has the focus; false when a whole round never reached it.
    bool tabTo(QWidget *w)
    {
        for (int i = 0; i < 20 && !w->hasFocus(); ++i)
            QTest::keyClick(window(), Qt::Key_Tab);
        return w->hasFocus();
    }
    // The visible controls and texts of an overlay that stick out of a
    // parent (a scrolling page may run past its viewport's top and bottom).
    static QStringList cutControls(QWidget *layer)
    {
        QStringList cut;
        for (QWidget *w : layer->findChildren<QWidget *>()) {
            auto *label = qobject_cast<QLabel *>(w);
            if (!w->isVisible() || !(qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) ||
                                     (label && !label->text().isEmpty())))
                continue;
            QRect r(QPoint(0, 0), w->size());
            QWidget *child = w;
            for (QWidget *p = w->parentWidget(); p && !r.isEmpty(); child = p, p = p->parentWidget()) {
                r.translate(child->pos());
                QRect bounds = p->rect();
                auto *area = qobject_cast<QAbstractScrollArea *>(p->parentWidget());
                const bool scrolled = area && area->viewport() == p;
                if (scrolled) {
                    // Scrolled past the top or bottom is fine.
                    bounds.setTop(r.top());
                    bounds.setBottom(r.bottom());
                }
                if (!bounds.contains(r)) {
                    const QString text = label ? label->text()
                                         : qobject_cast<QAbstractButton *>(w) ? static_cast<QAbstractButton *>(w)->text()
                                                                             : QString();
                    cut << QStringLiteral("%1 \"%2\" %3 outside %4 %5")
                               .arg(QString::fromLatin1(w->metaObject()->className()), text,
                                    QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()),
                                    QString::fromLatin1(p->metaObject()->className()),
                                    QStringLiteral("%1x%2").arg(p->width()).arg(p->height()));
                    break;
                }
                if (p->isWindow())
                    break;
                if (scrolled) // from here on only the part in view counts
                    r = r.intersected(p->rect());
            }
        }
        return cut;
    }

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

    // Whatever the screen does behind an open sheet (each row), its own
    // controls stay under the sheet: a click on the trophy button's place
    // hits the sheet's scrim, and a toast stays between the two.
    void controlsStayUnderAnOpenSheet_data()
    {
        QTest::addColumn<QString>("event");
        QTest::newRow("resize") << "resize";
        QTest::newRow("chip size change") << "chip";
        QTest::newRow("audio store notification") << "audio";
        QTest::newRow("left full screen") << "windowed";
        QTest::newRow("period completed behind it") << "completion";
    }
    void controlsStayUnderAnOpenSheet()
    {
        QFETCH(QString, event);
        start(QSize(1000, 700));
        QTRY_VERIFY(timer()->onComplete);
        IconButton *trophy = cornerButton(QStringLiteral("emoji_events"));
        int clicks = 0;
        connect(trophy, &QAbstractButton::clicked, this, [&] { ++clicks; });
        QTest::mouseClick(window(), Qt::LeftButton, {}, trophy->mapTo(frame.get(), trophy->rect().center()));
        QCOMPARE(clicks, 1);
        OverlayHost *overlays = screen->overlays();
        QCOMPARE(overlays->overlayCount(), 1);

        if (event == QLatin1String("resize")) {
            frame->resize(1100, 760);
        } else if (event == QLatin1String("chip")) {
            settings()->setCategory(QStringLiteral("Creative"));
        } else if (event == QLatin1String("audio")) {
            store<AudioProvider>()->setVolume(0.3);
        } else if (event == QLatin1String("windowed")) {
            emit fake->windowManager.leftFullScreen();
            frame->resize(800, 600);
        } else {
            timer()->toggleTimer();
            fake->clock.advanceSeconds(1500);
            timer()->tick();
            QTRY_VERIFY(overlays->currentToast()); // the first achievement
        }
        QCoreApplication::processEvents();
        const QPoint onTrophy = trophy->mapTo(screen, trophy->rect().center());
        QCOMPARE(overlays->overlayOf(screen->childAt(onTrophy)), overlays->topOverlay());
        QTest::mouseClick(window(), Qt::LeftButton, {}, trophy->mapTo(frame.get(), trophy->rect().center()));
        QCOMPARE(clicks, 1);
        QCOMPARE(overlays->overlayCount(), 0); // the click was a tap outside the sheet

        if (auto *toast = screen->findChild<MessageBar *>()) {
            // Once the sheet is gone the toast shows above the sound bar.
            QTRY_VERIFY(overlays->toastRemainingMs() > 0 && !screen->findChild<OverlayLayer *>());
            QWidget *hit = screen->childAt(toast->geometry().center());
            QVERIFY(hit == toast || toast->isAncestorOf(hit));
        }
    }

    // A held key acts once: presses that come while it is down (repeats the
    // platform did not mark as such) do nothing until it is released. Each
    // row holds its key over two presses of a paused period in full screen.
    void aHeldKeyActsOnce_data()
    {
        QTest::addColumn<int>("held");
        QTest::addColumn<bool>("expectRunning");
        QTest::addColumn<bool>("expectFullscreen");
        QTest::addColumn<int>("expectRemaining");
        QTest::addColumn<int>("expectNotifications"); // -1: not counted (ticks run)
        QTest::addColumn<int>("expectOverlays");
        QTest::newRow("space") << int(Qt::Key_Space) << true << true << 1490 << -1 << 0;
        QTest::newRow("R") << int(Qt::Key_R) << false << true << 1500 << 1 << 0;
        QTest::newRow("F") << int(Qt::Key_F) << false << false << 1490 << 0 << 0;
        QTest::newRow("escape") << int(Qt::Key_Escape) << false << false << 1490 << 0 << 0;
        QTest::newRow("M") << int(Qt::Key_M) << false << true << 1490 << 0 << 1;
    }
    void aHeldKeyActsOnce()
    {
        QFETCH(int, held);
        QFETCH(bool, expectRunning);
        QFETCH(bool, expectFullscreen);
        QFETCH(int, expectRemaining);
        QFETCH(int, expectNotifications);
        QFETCH(int, expectOverlays);
        startFocused();
        timer()->toggleTimer();
        fake->clock.advanceSeconds(10);
        timer()->toggleTimer();
        QSignalSpy notifications(timer(), &Store::changed);

        QTest::keyPress(window(), Qt::Key(held));
        QTest::keyPress(window(), Qt::Key(held));
        QTest::keyRelease(window(), Qt::Key(held));
        QCOMPARE(timer()->isRunning(), expectRunning);
        QCOMPARE(screen->isFullscreen(), expectFullscreen);
        QCOMPARE(timer()->remainingSeconds(), expectRemaining);
        if (expectNotifications >= 0)
            QCOMPARE(notifications.size(), expectNotifications);
        QCOMPARE(screen->overlays()->overlayCount(), expectOverlays);
    }

    void aKeyActsAgainOnceReleasedOrWhenTheWindowLostTheKeyboard()
    {
        startFocused();
        QTest::keyPress(window(), Qt::Key_Space);
        QTest::keyRelease(window(), Qt::Key_Space);
        QTest::keyPress(window(), Qt::Key_Space);
        QVERIFY(!timer()->isRunning());
        // The release happened while another window had the keyboard.
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(window(), &out);
        QTest::keyPress(window(), Qt::Key_Space);
        QVERIFY(timer()->isRunning());
    }

    void escapeHeldOverASheetClosesOnlyTheSheet()
    {
        startFocused();
        screen->showMonitorPicker();
        QCOMPARE(screen->overlays()->overlayCount(), 1);
        QTest::keyPress(window(), Qt::Key_Escape);
        QCOMPARE(screen->overlays()->overlayCount(), 0);
        QVERIFY(screen->hasFocus());
        QTest::keyPress(window(), Qt::Key_Escape); // still held: the screen must not leave full screen
        QTest::keyRelease(window(), Qt::Key_Escape);
        QVERIFY(screen->isFullscreen());
    }

    void textFieldsKeepTheirRepeats()
    {
        startFocused();
        auto *field = new QLineEdit;
        screen->overlays()->showDialog(field);
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        QTest::keyPress(window(), 'a');
        QTest::keyPress(window(), 'a');
        QTest::keyRelease(window(), 'a');
        QCOMPARE(field->text(), QStringLiteral("aa"));
    }

    // The engine's hooks call into the screen: they must not outlive it.
    void hooksGoWithTheScreen()
    {
        start();
        QTRY_VERIFY(timer()->onStart && timer()->onPause && timer()->onComplete);
        TimerProvider *engine = timer();
        delete screen;
        screen = nullptr;
        QVERIFY(!engine->onStart && !engine->onPause && !engine->onComplete);
        engine->toggleTimer();
        fake->clock.advanceSeconds(1500);
        engine->tick(); // completes without a screen to report to
        QVERIFY(engine->isBreak());
    }

    // The chips share the room between the corner buttons at any window size
    // and in any language: a long name is cut short with its full text as a
    // tooltip, the flame and the count always show, and nothing overlaps.
    void chipsShareTheRoomBetweenTheCornerButtons_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("displays");
        QTest::addColumn<bool>("expectCut");
        for (const char *lang : {"en", "de", "ru", "ar"}) {
            QTest::addRow("%s 400x500", lang) << QString::fromLatin1(lang) << QSize(400, 500) << 1 << true;
            QTest::addRow("%s 400x500, two displays", lang) << QString::fromLatin1(lang) << QSize(400, 500) << 2 << true;
        }
        QTest::newRow("en 800x600") << QStringLiteral("en") << QSize(800, 600) << 1 << true;
        QTest::newRow("de 1440x900: room for it all") << QStringLiteral("de") << QSize(1440, 900) << 2 << false;
    }
    void chipsShareTheRoomBetweenTheCornerButtons()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(int, displays);
        QFETCH(bool, expectCut);
        const QString name = QStringLiteral("Quarterly planning for the whole design and engineering team");
        for (int i = 1; i < displays; ++i)
            fake->displays.list.append(DisplayInfo{QStringLiteral("more"), QSizeF(1280, 1024), QPointF(1920, 0), QSizeF(1280, 1024), QPointF(1920, 0)});
        start(size);
        settings()->setLocale(language);
        settings()->addCategory(name);
        settings()->setCategory(name);
        QCoreApplication::processEvents();
        QCOMPARE(screen->displayButton()->isVisible(), displays > 1);

        PillChip *streak = screen->streakChip();
        PillChip *category = screen->categoryChip();
        QList<QRect> taken;
        for (IconButton *b : screen->findChildren<IconButton *>())
            if (b->isVisible())
                taken << inScreen(b);
        for (PillChip *chip : {streak, category}) {
            const QRect r = inScreen(chip);
            QVERIFY2(screen->rect().contains(r), qPrintable(language));
            for (const QRect &t : taken)
                QVERIFY2(!r.intersects(t), qPrintable(QStringLiteral("%1 chip over a corner button").arg(language)));
            taken << r;
        }
        QCOMPARE(streak->shownTexts().mid(0, 2), (QStringList{QStringLiteral("🔥"), QStringLiteral("0")}));
        const QString shown = category->shownTexts().first();
        if (expectCut) {
            QVERIFY2(shown.endsWith(QStringLiteral("…")), qPrintable(shown));
            QCOMPARE(category->toolTip(), name.toUpper());
        } else {
            QCOMPARE(shown, name.toUpper());
            QCOMPARE(category->toolTip(), QString());
            QCOMPARE(streak->width(), streak->sizeHint().width());
        }
    }

    // The volume panel is the sound bar's: the break label replaces it, and
    // the next focus period starts with the bar alone.
    void volumePanelIsForgottenDuringABreak()
    {
        fake->assets.files[QStringLiteral("assets/sounds/manifest.json")] = R"({"sounds": [{"name": "rain", "ext": "flac"}]})";
        fake->assets.files[QStringLiteral("assets/sounds/rain.flac")] = "rain";
        start();
        SoundButton *sound = screen->soundButton();
        QTRY_COMPARE(sound->buttonIds().size(), 3); // the built-in sound is listed
        sound->handleSoundTap(sound->buttonIds().at(1));
        QVERIFY(sound->isVolumeShown());
        QVERIFY(sound->isHideTimerActive());
        timer()->skipSession(25, 5);
        QTRY_COMPARE(screen->modeSlot()->position(), 1.0);
        QVERIFY(!sound->isVolumeShown());
        QVERIFY(!sound->isHideTimerActive());
        timer()->skipSession(25, 5);
        QTRY_COMPARE(screen->modeSlot()->position(), 0.0);
        QVERIFY(!sound->isVolumeShown());
        QCOMPARE(sound->sizeHint().height(), sound->height()); // no room kept for the panel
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
        fake->displays.list.append(DisplayInfo{QStringLiteral("second"), QSizeF(1280, 1024), QPointF(1920, 0), QSizeF(1280, 1024), QPointF(1920, 0)});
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
        // the ring moves in one-pixel steps of its 3.2 × 240 px outline
        QCOMPARE_LE(std::abs(screen->ring()->progress() - (1 - 90.5 / 1500)), 0.5 / (3.2 * 240));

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

    // Nobody can see the window: from the moment it is hidden nothing is
    // drawn and nothing moves, the engine wakes once a second at most (for
    // the panel item's countdown, where a panel shows it; else only at the
    // end), and the period still ends at its end instant with its sound and
    // record. A panel that starts meanwhile gets the present at once, then
    // the seconds.
    void anUnseenScreenDrawsNothingAndWakesOnlyOnTheSeconds_data()
    {
        QTest::addColumn<bool>("itemOn");
        QTest::addColumn<bool>("panelRunning");
        QTest::newRow("with a panel item") << true << true;
        QTest::newRow("item on, no panel to show it") << true << false;
        QTest::newRow("without one") << false << true;
    }
    void anUnseenScreenDrawsNothingAndWakesOnlyOnTheSeconds()
    {
        QFETCH(bool, itemOn);
        QFETCH(bool, panelRunning);
        const bool panelShown = itemOn && panelRunning;
        fake->prefs.setBool(QStringLiteral("showInPanel"), itemOn);
        fake->panel.panelRunning = panelRunning;
        start(QSize(800, 600));
        BorritFace *face = screen->face();
        const QList<PaintedLayer *> layers{screen->ring(), face->leftEye(), face->rightEye(), face->mouth(),
                                           face->nose()};
        QTRY_VERIFY(timer()->onComplete);
        key(Qt::Key_Space);
        fake->clock.advanceMs(300);
        timer()->tick();
        QVERIFY(face->rightEye()->isBlinking());
        fake->visibility.setSeen(false);
        for (SimpleEye *eye : {face->leftEye(), face->rightEye()}) {
            QVERIFY(!eye->isBlinking());
            QVERIFY(!eye->frameTimerActive());
        }
        QCoreApplication::processEvents();
        for (PaintedLayer *layer : layers)
            layer->startPaintStats();

        const auto wakeAsAsked = [&] {
            const int wait = timer()->tickInterval();
            fake->clock.advanceMs(wait);
            timer()->tick();
            QCoreApplication::processEvents();
            return wait;
        };
        if (panelShown) {
            int wakes = 0;
            for (qint64 slept = 0; slept < 60'000; ++wakes)
                slept += wakeAsAsked();
            QCOMPARE_LE(wakes, 61);
            for (PaintedLayer *layer : layers)
                QVERIFY2(layer->paintEvents() == 0, layer->metaObject()->className());
            QVERIFY(!face->idleAnimating());
            // What the face says stays current for assistive technology.
            QCOMPARE(face->speech().remainingSeconds, timer()->remainingSeconds());
        } else {
            // Nothing shows the seconds: the engine sleeps until the end.
            QCOMPARE_GE(qint64(timer()->tickInterval()), qint64(timer()->remainingSeconds()) * 1000);
        }
        if (itemOn && !panelRunning) {
            fake->clock.advanceMs(61'000); // the engine asleep, nothing has moved
            fake->panel.setPanelRunning(true);
            QCOMPARE(fake->panel.toolTip, QStringLiteral("Study · Focus · 23:58 left"));
            QCOMPARE_LE(timer()->tickInterval(), 1000);
        }

        const qint64 end = *timer()->endWallMillis();
        while (timer()->isRunning())
            wakeAsAsked();
        QCOMPARE_LE(fake->clock.nowMicros() / 1000 - end, 1);
        QCOMPARE(store<HistoryProvider>()->todayPomodoros(), 1);
        QVERIFY(fake->audio.effect && fake->audio.effect->calls.contains(QStringLiteral("play")));

        // Stopped and unseen, the nose rests too.
        QVERIFY(!face->idleAnimating());
        fake->visibility.setSeen(true);
        QVERIFY(face->idleAnimating());
    }

    // Seen again, the first frame shows the present at once: the numbers of
    // now with both eyes open and the ring in place, then the face moves on.
    void theFirstFrameBackShowsThePresentWithOpenEyes()
    {
        start(QSize(800, 600));
        BorritFace *face = screen->face();
        key(Qt::Key_Space);
        fake->visibility.setSeen(false);
        fake->clock.advanceMs(125'300);
        timer()->tick();
        QCOMPARE(face->rightEye()->displayedText(), QStringLiteral("00")); // nothing drawn meanwhile
        QCoreApplication::processEvents();
        face->leftEye()->startPaintStats();
        face->rightEye()->startPaintStats();

        fake->visibility.setSeen(true);
        QCOMPARE(face->leftEye()->displayedText(), QStringLiteral("22"));
        QCOMPARE(face->rightEye()->displayedText(), QStringLiteral("54"));
        for (SimpleEye *eye : {face->leftEye(), face->rightEye()}) {
            QVERIFY(!eye->isBlinking());
            QCOMPARE(eye->openness(), 1.0);
        }
        QCOMPARE_LE(std::abs(screen->ring()->progress() - 1374.7 / 1500), 0.5 / (3.2 * 240));
        QTRY_VERIFY(face->rightEye()->paintEvents() > 0);
        QVERIFY(!face->rightEye()->isBlinking());

        fake->clock.advanceMs(1000);
        timer()->tick();
        QVERIFY(face->rightEye()->isBlinking());
    }

    // In view with the face moving, the engine wakes only when a number or
    // a step of the ring's tip changes; blinks draw on the eyes' own frames.
    void inViewTheEngineWakesOnlyForAVisibleChange_data()
    {
        QTest::addColumn<bool>("isBreak");
        QTest::addColumn<QSize>("size");
        QTest::newRow("focus, small window") << false << QSize(800, 600);
        QTest::newRow("break, large window") << true << QSize(1920, 1080);
    }
    void inViewTheEngineWakesOnlyForAVisibleChange()
    {
        QFETCH(bool, isBreak);
        QFETCH(QSize, size);
        start(size);
        if (isBreak)
            timer()->skipSession(25, 5);
        timer()->toggleTimer();
        QVERIFY(timer()->isRunning());
        int wakes = 0;
        int idle = 0;
        for (qint64 slept = 0; slept < 20'000; ++wakes) {
            const int wait = timer()->tickInterval();
            const double ring = screen->ring()->progress();
            const QString seconds = screen->face()->rightEye()->pendingText();
            fake->clock.advanceMs(wait);
            slept += wait;
            timer()->tick();
            if (screen->ring()->progress() == ring && screen->face()->rightEye()->pendingText() == seconds)
                ++idle;
        }
        QCOMPARE(idle, 0);
        // The seconds, and the ring's steps of a pixel on its 3.2 × dial outline.
        const double steps = 3.2 * TimerScreen::dialSide(size.height());
        QCOMPARE_LE(wakes, 20 + int(std::ceil(20 * steps / timer()->totalSeconds())) + 1);
    }

    // The second display chosen with a tap, or with the keys alone: the
    // first row has the focus as the sheet opens, the first arrow shows it,
    // the next moves on, Return chooses.
    void displayPickerMovesTheWindowThenGoesFullScreen_data()
    {
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("tap") << false;
        QTest::newRow("keys") << true;
    }
    void displayPickerMovesTheWindowThenGoesFullScreen()
    {
        QFETCH(bool, byKeys);
        fake->displays.list.append(
            DisplayInfo{QStringLiteral("second"), QSizeF(1280, 1024), QPointF(1920, 40), QSizeF(1280, 984), QPointF(1920, 0)});
        startFocused();
        screen->overlays()->setTimings(OverlayTimings{0, 0, 0, 0, 0, 0, 0});
        screen->toggleFullscreen(); // windowed: choosing a display makes it full screen again
        fake->windowManager.ops.clear();
        QTest::keyClick(window(), Qt::Key_M);
        OverlayLayer *top = screen->overlays()->topOverlay();
        QVERIFY(top);
        auto *picker = qobject_cast<DisplayPicker *>(top->content());
        QVERIFY(picker);
        QCOMPARE(picker->titles(), (QStringList{QStringLiteral("Primary Display"), QStringLiteral("Display 2")}));
        const QList<QAbstractButton *> rows = picker->rows();
        QCOMPARE(rows.size(), 2);
        QTRY_VERIFY(rows.at(0)->hasFocus());
        if (byKeys) {
            QTest::keyClick(window(), Qt::Key_Down);
            QVERIFY(rows.at(0)->hasFocus());
            QTest::keyClick(window(), Qt::Key_Down);
            QVERIFY(rows.at(1)->hasFocus());
            QTest::keyClick(window(), Qt::Key_Return);
        } else {
            QTest::mouseClick(window(), Qt::LeftButton, {}, rows.at(1)->mapTo(frame.get(), rows.at(1)->rect().center()));
        }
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

    // Taps on the screen's controls reach them only while no update is
    // announced; the keys reach the screen either way.
    void updateBannerTakesTheClicksButNotTheKeys_data()
    {
        QTest::addColumn<bool>("update");
        QTest::newRow("no update") << false;
        QTest::newRow("update") << true;
    }
    void updateBannerTakesTheClicksButNotTheKeys()
    {
        QFETCH(bool, update);
        fake->updates.available = update;
        start();
        UpdateBanner *banner = screen->updateBanner();
        QTRY_COMPARE(banner->showBanner(), update);
        QCOMPARE(banner->isVisible(), update);
        const auto centreOf = [&](QWidget *w) { return w->mapTo(frame.get(), w->rect().center()); };
        QTest::mouseClick(frame->windowHandle(), Qt::LeftButton, {}, centreOf(screen->fullscreenButton()));
        QCOMPARE(screen->isFullscreen(), update); // pressed only without the banner
        QTest::keyClick(frame->windowHandle(), Qt::Key_Space);
        QVERIFY(timer()->isRunning());
    }

    void updateBannerFadesInOver350Ms()
    {
        fake->updates.available = true;
        start();
        UpdateBanner *banner = screen->updateBanner();
        QTRY_VERIFY(banner->showBanner());
        QCOMPARE(banner->geometry(), screen->rect());
        QVariantAnimation *slide = banner->slideController();
        QCOMPARE(slide->duration(), UpdateBanner::kFadeMs);
        QCOMPARE(UpdateBanner::kFadeMs, 350);
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(banner->graphicsEffect());
        QVERIFY(effect);
        slide->setCurrentTime(0);
        QCOMPARE(effect->opacity(), 0.0);
        // ease-out: well past half-way at half the time
        slide->setCurrentTime(175);
        QCOMPARE_GT(effect->opacity(), 0.6);
        QCOMPARE_LT(effect->opacity(), 0.95);
        QTRY_COMPARE(slide->state(), QAbstractAnimation::Stopped);
        QCOMPARE(banner->fadeAnimation(), 1.0);
        QCOMPARE(effect->opacity(), 1.0);
    }

    // The chips and corner buttons are reached with Tab and act on Return;
    // Space on any of them still starts the timer instead of pressing it.
    void screenControlsWorkFromTheKeyboard_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("streak chip") << QStringLiteral("streak");
        QTest::newRow("category chip") << QStringLiteral("category");
        QTest::newRow("achievements") << QStringLiteral("emoji_events");
        QTest::newRow("settings") << QStringLiteral("settings");
    }
    void screenControlsWorkFromTheKeyboard()
    {
        QFETCH(QString, control);
        startFocused();
        QAbstractButton *target = control == QLatin1String("streak")     ? screen->streakChip()
                                  : control == QLatin1String("category") ? screen->categoryChip()
                                                                         : nullptr;
        for (IconButton *b : screen->findChildren<IconButton *>())
            if (b->iconName() == control)
                target = b;
        QVERIFY(target);
        for (int i = 0; i < 12 && !target->hasFocus(); ++i)
            QTest::keyClick(window(), Qt::Key_Tab);
        QVERIFY(target->hasFocus());

        QTest::keyClick(window(), Qt::Key_Return);
        QTRY_COMPARE(screen->overlays()->overlayCount(), 1);
        QTest::keyClick(window(), Qt::Key_Escape);
        QTRY_COMPARE(screen->overlays()->overlayCount(), 0);

        // Space starts the timer and opens nothing, wherever the focus went back.
        QTest::keyClick(window(), Qt::Key_Space);
        QVERIFY(timer()->isRunning());
        QCOMPARE(screen->overlays()->overlayCount(), 0);
    }

    // The update button is reached with Tab and acts on Enter; Space keeps
    // starting and pausing the timer even there.
    void updateButtonWorksFromTheKeyboard()
    {
        fake->updates.available = true;
        start();
        UpdateBanner *banner = screen->updateBanner();
        QTRY_VERIFY(banner->showBanner());
        for (int i = 0; i < 10 && !banner->updateButton()->hasFocus(); ++i)
            QTest::keyClick(frame->windowHandle(), Qt::Key_Tab);
        QVERIFY(banner->updateButton()->hasFocus());
        QTest::keyClick(frame->windowHandle(), Qt::Key_Space);
        QVERIFY(timer()->isRunning());
        QCOMPARE(fake->updates.storeVisits, 0);
        QTest::keyClick(frame->windowHandle(), Qt::Key_Return);
        QCOMPARE(fake->updates.storeVisits, 1);
        QTest::mouseClick(banner->updateButton(), Qt::LeftButton);
        QCOMPARE(fake->updates.storeVisits, 2);
        QVERIFY(banner->isVisible()); // it stays for the rest of the run
    }

    // Sheets and toasts opened while the notice shows, or shown before it
    // arrived, stay above it and usable.
    void overlaysStackAboveTheUpdateBanner_data()
    {
        QTest::addColumn<bool>("sheetFirst");
        QTest::newRow("banner, then sheet") << false;
        QTest::newRow("sheet, then banner") << true;
    }
    void overlaysStackAboveTheUpdateBanner()
    {
        QFETCH(bool, sheetFirst);
        fake->updates.available = true;
        fake->updates.held = true;
        start();
        screen->overlays()->setTimings(OverlayTimings{0, 0, 0, 0, 0, 0, 0}); // taps land on a sheet at rest
        UpdateBanner *banner = screen->updateBanner();
        if (!sheetFirst)
            fake->updates.answer();
        QTest::keyClick(frame->windowHandle(), Qt::Key_M);
        screen->overlays()->showToast(QStringLiteral("🔥"), QStringLiteral("Heading"), QStringLiteral("Text"));
        if (sheetFirst)
            fake->updates.answer();
        QVERIFY(banner->isVisible());
        OverlayLayer *layer = screen->overlays()->topOverlay();
        QVERIFY(layer);
        QWidget *toast = screen->overlays()->currentToast();
        QVERIFY(toast);
        // stacking order among the screen's children, bottom first
        const auto z = [&](QWidget *w) {
            while (w->parentWidget() != screen)
                w = w->parentWidget();
            return screen->children().indexOf(w);
        };
        QCOMPARE_GT(z(toast), z(banner));
        QCOMPARE_GT(z(layer), z(banner));
        QCOMPARE_GT(z(banner), z(screen->fullscreenButton()));
        // a tap on the sheet reaches the sheet
        QTRY_VERIFY(layer->isAncestorOf(screen->childAt(layer->panel()->geometry().center())));
        // and the sheet answers a tap: choosing the display closes it
        auto *picker = qobject_cast<DisplayPicker *>(layer->content());
        QVERIFY(picker);
        QAbstractButton *row = picker->findChild<QAbstractButton *>();
        QTest::mouseClick(frame->windowHandle(), Qt::LeftButton, {}, row->mapTo(frame.get(), row->rect().center()));
        QTRY_VERIFY(fake->windowManager.ops.contains(QStringLiteral("setBounds")));
    }

    // A period that ends while the user is elsewhere is announced on the
    // desktop, with a button for what comes next, unless notifications are
    // turned off; the panel item asks for attention either way. One that
    // ends in front of them is not announced.
    void aPeriodEndingUnseenIsNotified_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("breakPeriod");
        QTest::addColumn<bool>("notificationsOn");
        QTest::addColumn<QStringList>("posted");
        QTest::addColumn<QString>("button");
        QTest::newRow("focus ends in view") << true << false << true << QStringList{} << "";
        QTest::newRow("focus ends unseen") << false << false << true
                                           << QStringList{"Focus complete|Time for a break."} << "start-break|Start break";
        QTest::newRow("break ends unseen") << false << true << true << QStringList{"Break over|Ready to focus again?"}
                                           << "start-focus|Start focus";
        QTest::newRow("break ends in view") << true << true << true << QStringList{} << "";
        QTest::newRow("focus ends unseen, notifications off") << false << false << false << QStringList{} << "";
        QTest::newRow("break ends unseen, notifications off") << false << true << false << QStringList{} << "";
    }
    void aPeriodEndingUnseenIsNotified()
    {
        QFETCH(bool, active);
        QFETCH(bool, breakPeriod);
        QFETCH(bool, notificationsOn);
        QFETCH(QStringList, posted);
        QFETCH(QString, button);
        fake->prefs.setBool(QStringLiteral("desktopNotifications"), notificationsOn);
        start();
        QTRY_VERIFY(timer()->onComplete);
        QVERIFY(fake->panel.visible);
        if (breakPeriod)
            timer()->skipSession(25, 5);
        fake->windowManager.active = active;
        timer()->toggleTimer();
        fake->clock.advanceSeconds(breakPeriod ? 300 : 1500);
        timer()->tick();
        QCOMPARE(timer()->isBreak(), !breakPeriod);
        QCOMPARE(fake->notifier.posted, posted);
        QStringList buttons;
        for (const NotificationButton &b : std::as_const(fake->notifier.buttons))
            buttons << b.key + u'|' + b.label;
        QCOMPARE(buttons, button.isEmpty() ? QStringList{} : QStringList{button});
        QCOMPARE(fake->panel.look.attention, !active);
        // Until the window is active again.
        fake->windowManager.active = true;
        emit fake->windowManager.focused();
        QVERIFY(!fake->panel.look.attention);
    }

    void activatingTheNotificationRaisesTheWindow()
    {
        start();
        fake->windowManager.ops.clear();
        emit fake->notifier.activated();
        QCOMPARE(fake->windowManager.ops, QStringList{QStringLiteral("show")});
    }

    // The button starts the next period as Space would, without raising the
    // window; a button left on screen for a period that is no longer next,
    // or already running, does nothing.
    void theNotificationButtonStartsTheNextPeriod_data()
    {
        QTest::addColumn<bool>("breakNext");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("startedBefore");
        QTest::addColumn<bool>("running");
        QTest::newRow("start break") << true << "start-break" << false << true;
        QTest::newRow("start focus") << false << "start-focus" << false << true;
        QTest::newRow("start focus when a break is next") << true << "start-focus" << false << false;
        QTest::newRow("start break when focus is next") << false << "start-break" << false << false;
        QTest::newRow("start break, already started") << true << "start-break" << true << true;
        QTest::newRow("unknown key") << true << "snooze" << false << false;
    }
    void theNotificationButtonStartsTheNextPeriod()
    {
        QFETCH(bool, breakNext);
        QFETCH(QString, key);
        QFETCH(bool, startedBefore);
        QFETCH(bool, running);
        start();
        if (breakNext)
            timer()->skipSession(25, 5);
        QCOMPARE(timer()->isBreak(), breakNext);
        if (startedBefore)
            timer()->toggleTimer();
        fake->windowManager.ops.clear();
        emit fake->notifier.buttonInvoked(key);
        QCOMPARE(timer()->isRunning(), running);
        QCOMPARE(timer()->isBreak(), breakNext);
        QCOMPARE(fake->windowManager.ops, QStringList{});
    }

    // The panel item: shown once the first frame is up, unless turned off;
    // its icon, tooltip and menu follow the timer, the theme and the
    // language; its menu and a click act as the keys do; and its countdown
    // moves with the engine's ticks.
    void thePanelItemFollowsTheTimer()
    {
        start();
        FakePanelItem &panel = fake->panel;
        QTRY_VERIFY(panel.visible);
        QCOMPARE(panel.toolTip, QStringLiteral("Study · Focus · 25:00"));
        QCOMPARE(panel.look.glyph, PanelIconLook::Glyph::Stopped);
        QCOMPARE(panel.look.accent, AppTheme::getColors(settings()->currentTheme()).accent);
        QCOMPARE(panel.texts, (PanelMenuTexts{"Start", "Reset", "Show timer", "Quit"}));

        emit panel.triggered(PanelItem::MenuEntry::Toggle);
        QVERIFY(timer()->isRunning());
        QCOMPARE(panel.look.glyph, PanelIconLook::Glyph::Focus);
        QCOMPARE(panel.texts.toggle, QStringLiteral("Pause"));
        QCOMPARE(panel.toolTip, QStringLiteral("Study · Focus · 25:00 left"));
        fake->clock.advanceSeconds(750);
        timer()->tick();
        QCOMPARE(panel.toolTip, QStringLiteral("Study · Focus · 12:30 left"));
        QCOMPARE(panel.look.progress, 0.5);

        emit panel.triggered(PanelItem::MenuEntry::Toggle);
        QCOMPARE(panel.look.glyph, PanelIconLook::Glyph::Paused);
        QCOMPARE(panel.texts.toggle, QStringLiteral("Resume"));
        QCOMPARE(panel.toolTip, QStringLiteral("Study · Focus · Paused · 12:30 left"));

        emit panel.triggered(PanelItem::MenuEntry::Reset);
        QCOMPARE(panel.look, (PanelIconLook{PanelIconLook::Glyph::Stopped, 0.0, panel.look.accent, false}));
        timer()->skipSession(25, 5);
        emit panel.triggered(PanelItem::MenuEntry::Toggle);
        QCOMPARE(panel.look.glyph, PanelIconLook::Glyph::Break);
        QCOMPARE(panel.toolTip, QStringLiteral("Study · Break · 05:00 left"));

        fake->windowManager.ops.clear();
        emit panel.triggered(PanelItem::MenuEntry::Show);
        emit panel.activated();
        QCOMPARE(fake->windowManager.ops, (QStringList{"show", "focus", "show", "focus"}));
        emit panel.triggered(PanelItem::MenuEntry::Quit);
        QCOMPARE(fake->windowManager.ops.last(), QStringLiteral("close"));

        settings()->setTheme(AppThemeType::ocean);
        QCOMPARE(panel.look.accent, AppTheme::getColors(AppThemeType::ocean).accent);
        settings()->setLocale(QStringLiteral("de"));
        QTRY_COMPARE(panel.texts.toggle, QStringLiteral("Anhalten"));
        QVERIFY(panel.toolTip.startsWith(QStringLiteral("Lernen · Pause · ")));

        settings()->setShowInPanel(false);
        QVERIFY(!panel.visible);
        app.reset();
        QVERIFY(!panel.visible);
    }

    void thePanelItemStaysOutWhenTurnedOff()
    {
        fake->prefs.setBool(QStringLiteral("showInPanel"), false);
        startFocused(); // after the first frame
        screen->perform(RemoteAction::Start);
        QVERIFY(!fake->panel.visible);
        settings()->setShowInPanel(true);
        QVERIFY(fake->panel.visible);
        QCOMPARE(fake->panel.look.glyph, PanelIconLook::Glyph::Focus);
    }

    // A display plugged in or out shows or hides the button without
    // waiting for a change of the window.
    void displayButtonFollowsDisplaysComingAndGoing()
    {
        start();
        QVERIFY(screen->displayButton()->isHidden());
        fake->displays.list.append(
            DisplayInfo{QStringLiteral("second"), QSizeF(1280, 1024), QPointF(1920, 0), QSizeF(1280, 1024), QPointF(1920, 0)});
        emit qApp->screenAdded(QGuiApplication::primaryScreen());
        QTRY_VERIFY(!screen->displayButton()->isHidden());
        fake->displays.list.removeLast();
        emit qApp->screenRemoved(QGuiApplication::primaryScreen());
        QTRY_VERIFY(screen->displayButton()->isHidden());
    }

    // A control that goes inert or out of sight while it has the keyboard
    // gives the focus back to the screen, never to its neighbour: Space on
    // the category chip starts the timer, and the next Return must not
    // press the close button beside it.
    void focusOfAControlThatGoesAwayReturnsToTheScreen_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("category chip, Space starts the timer") << QStringLiteral("category");
        QTest::newRow("sound button, a break begins") << QStringLiteral("sound");
    }
    void focusOfAControlThatGoesAwayReturnsToTheScreen()
    {
        QFETCH(QString, control);
        listSounds();
        startFocused();
        QTRY_COMPARE(screen->soundButton()->choices().size(), 4);
        const bool chip = control == QLatin1String("category");
        QWidget *target = chip ? static_cast<QWidget *>(screen->categoryChip()) : screen->soundButton()->choices().at(1);
        QVERIFY(tabTo(target));
        if (chip) {
            QTest::keyClick(window(), Qt::Key_Space);
            QVERIFY(timer()->isRunning());
        } else {
            timer()->skipSession(25, 5);
            QTRY_VERIFY(!screen->soundButton()->isVisible());
        }
        QVERIFY(screen->hasFocus());
        QTest::keyClick(window(), Qt::Key_Return);
        QVERIFY(!fake->windowManager.ops.contains(QStringLiteral("close")));
        QCOMPARE(screen->overlays()->overlayCount(), 0);
    }

    // The close button acts only on a Return pressed while it had the
    // focus: one still held from before, repeating (marked or not) or
    // coming up, does nothing.
    void theCloseButtonIgnoresAKeyPressedBeforeItHadTheFocus()
    {
        startFocused();
        IconButton *close = cornerButton(QStringLiteral("close"));
        QTest::keyPress(window(), Qt::Key_Return);
        close->setFocus(Qt::TabFocusReason);
        QTest::keyPress(window(), Qt::Key_Return);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(window(), &repeat);
        QTest::keyRelease(window(), Qt::Key_Return);
        QVERIFY(!fake->windowManager.ops.contains(QStringLiteral("close")));
        QTest::keyClick(window(), Qt::Key_Return);
        QVERIFY(fake->windowManager.ops.contains(QStringLiteral("close")));
    }

    // Tab visits every control once, the sound bar's too, in the order they
    // are seen: the top row in reading order (right to left in Arabic), then
    // the sound bar; each stop shows a focus ring, and the screen itself is
    // no stop, as it could show none.
    void tabVisitsEveryControlInReadingOrderWithAVisibleRing_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << QStringLiteral("en");
        QTest::newRow("ar") << QStringLiteral("ar");
    }
    void tabVisitsEveryControlInReadingOrderWithAVisibleRing()
    {
        QFETCH(QString, language);
        const bool rtl = language == QLatin1String("ar");
        listSounds();
        fake->displays.list.append(DisplayInfo{QStringLiteral("more"), QSizeF(1280, 1024), QPointF(1920, 0), QSizeF(1280, 1024), QPointF(1920, 0)});
        startFocused();
        settings()->setLocale(language);
        QTRY_COMPARE(screen->soundButton()->choices().size(), 4);
        QCoreApplication::processEvents();
        QCOMPARE(screen->layoutDirection(), rtl ? Qt::RightToLeft : Qt::LeftToRight);

        QList<QWidget *> stops;
        for (int i = 0; i < 30; ++i) {
            QTest::keyClick(window(), Qt::Key_Tab);
            QWidget *now = QApplication::focusWidget();
            if (!stops.isEmpty() && now == stops.first())
                break;
            QVERIFY2(now != screen, "the screen itself is a Tab stop");
            stops << now;
        }
        QList<QWidget *> top;
        for (IconButton *b : screen->findChildren<IconButton *>())
            top << b;
        top << screen->streakChip() << screen->categoryChip();
        const auto x = [this](QWidget *w) { return w->mapTo(screen, QPoint(0, 0)).x(); };
        std::sort(top.begin(), top.end(), [&](QWidget *a, QWidget *b) { return rtl ? x(a) > x(b) : x(a) < x(b); });
        QList<QWidget *> bar; // placed in reading order
        for (QAbstractButton *b : screen->soundButton()->choices())
            bar << b;
        std::sort(bar.begin(), bar.end(), [&](QWidget *a, QWidget *b) { return rtl ? x(a) > x(b) : x(a) < x(b); });
        QCOMPARE(stops, top + bar);

        // Each stop looks different with the keyboard's ring than without.
        for (QWidget *w : std::as_const(stops)) {
            w->setFocus(Qt::TabFocusReason);
            QVERIFY(FocusRing::shown(w));
            const QImage ringed = w->grab().toImage();
            frame->setAttribute(Qt::WA_KeyboardFocusChange, false);
            QVERIFY2(w->grab().toImage() != ringed, w->metaObject()->className());
            frame->setAttribute(Qt::WA_KeyboardFocusChange, true);
        }
    }

    // The icon buttons are named in the interface language, as a tooltip and
    // to assistive technology.
    void iconButtonsAreNamedInTheInterfaceLanguage_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : supportedLanguages())
            QTest::newRow(qPrintable(language)) << language;
    }
    void iconButtonsAreNamedInTheInterfaceLanguage()
    {
        QFETCH(QString, language);
        fake->displays.list.append(DisplayInfo{QStringLiteral("more"), QSizeF(1280, 1024), QPointF(1920, 0), QSizeF(1280, 1024), QPointF(1920, 0)});
        start();
        settings()->setLocale(language);
        QCoreApplication::processEvents();
        const S &s = lookupS(language);
        const QList<std::pair<QString, QString>> expected{
            {QStringLiteral("close"), s.closeWindow()},          {QStringLiteral("emoji_events"), s.achievements()},
            {QStringLiteral("monitor"), s.selectDisplay()},      {QStringLiteral("fullscreen_exit"), s.exitFullScreen()},
            {QStringLiteral("settings"), s.settings()},
        };
        for (const auto &[icon, name] : expected) {
            IconButton *b = cornerButton(icon);
            QVERIFY2(b, qPrintable(icon));
            QCOMPARE(b->toolTip(), name);
            // Read out, the full-screen button is a switch with one name.
            QCOMPARE(b->accessibleName(), b == screen->fullscreenButton() ? s.fullScreen() : name);
        }
        QVERIFY(screen->fullscreenButton()->isChecked());
        screen->toggleFullscreen();
        QCOMPARE(screen->fullscreenButton()->toolTip(), s.fullScreen());
        QCOMPARE(screen->fullscreenButton()->accessibleName(), s.fullScreen());
        QVERIFY(!screen->fullscreenButton()->isChecked());
    }

    // Every dialog and sheet fits the smallest window in every language: no
    // control or text sticks out of what holds it.
    void everyDialogFitsTheSmallestWindow_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : supportedLanguages())
            QTest::newRow(qPrintable(language)) << language;
    }
    void everyDialogFitsTheSmallestWindow()
    {
        QFETCH(QString, language);
        fake->displays.list.append(DisplayInfo{QStringLiteral("more"), QSizeF(1280, 1024), QPointF(1920, 0), QSizeF(1280, 1024), QPointF(1920, 0)});
        start(QSize(400, 500));
        settings()->setLocale(language);
        QCoreApplication::processEvents();
        OverlayHost *overlays = screen->overlays();
        overlays->setTimings(OverlayTimings{0, 0, 0, 0, 0, 0, 0});
        const S &s = lookupS(language);
        const AppColors c = AppTheme::getColors(settings()->currentTheme());
        const QList<std::pair<const char *, std::function<void()>>> dialogs{
            {"focus length", [&] { showDurationPicker(*overlays, s.focusDuration(), 25, [](int) {}, c); }},
            {"daily goal", [&] { showDurationPicker(*overlays, s.dailyGoalTimes(), 4, [](int) {}, c, QList<int>{2, 4, 6, 8, 10, 12}, 50); }},
            {"settings", [&] { screen->openSettings(); }},
            {"theme", [&] { showThemePicker(*overlays, *settings()); }},
            {"language", [&] { screen->showLanguagePickerDialog(c); }},
            {"first-launch language", [&] { screen->showFirstLaunchLanguagePicker(); }},
            {"categories", [&] { screen->openCategoryPicker(); }},
            {"new category", [&] { showAddDialog(*overlays, *settings(), c); }},
            {"remove category", [&] { confirmDelete(*overlays, *settings(), c, QStringLiteral("work")); }},
            {"statistics", [&] { screen->openStatistics(); }},
            {"achievements", [&] { AchievementsSheet::show(*overlays, *store<AchievementsProvider>(), c); }},
            {"displays", [&] { screen->showMonitorPicker(); }},
            {"rating", [&] { screen->showRateDialog(); }},
        };
        for (const auto &[name, open] : dialogs) {
            open();
            QTRY_VERIFY2(overlays->overlayCount() == 1, name);
            QCoreApplication::processEvents();
            OverlayLayer *layer = overlays->topOverlay();
            const QStringList cut = cutControls(layer);
            QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(name), cut.join(QStringLiteral("; ")))));
            layer->close();
            QTRY_COMPARE(overlays->overlayCount(), 0);
        }
    }

    // What the preference store tells about its file reaches the user as a
    // toast. One told at start waits for the first-launch question to be
    // answered: its dark scrim would hide it.
    void preferenceNoticesShowAsToasts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("firstLaunch");
        QTest::addColumn<QString>("expected");
        const S &s = lookupS(QStringLiteral("en"));
        const QString reason = QStringLiteral("No space left on device");
        QTest::newRow("not opened") << int(PreferenceNotice::Kind::NotOpened) << false << s.settingsNotOpened();
        QTest::newRow("not opened, first launch")
            << int(PreferenceNotice::Kind::NotOpened) << true << s.settingsNotOpened();
        QTest::newRow("saves failing") << int(PreferenceNotice::Kind::SaveFailing) << false
                                       << s.cannotSaveProgress(reason);
        QTest::newRow("saves work again") << int(PreferenceNotice::Kind::SaveWorks) << false << s.savingWorksAgain();
    }
    void preferenceNoticesShowAsToasts()
    {
        QFETCH(int, kind);
        QFETCH(bool, firstLaunch);
        QFETCH(QString, expected);
        fake->prefs.setString(QStringLiteral("locale"), QStringLiteral("en"));
        if (firstLaunch)
            fake->prefs.remove(QStringLiteral("isFirstLaunch"));
        fake->prefs.tell({PreferenceNotice::Kind(kind), QStringLiteral("No space left on device")});
        start();
        QTRY_VERIFY(app->stores().isCreated<AchievementsProvider>()); // the first frame is drawn
        if (firstLaunch) {
            FirstLaunchLanguagePicker *picker = nullptr;
            QTRY_VERIFY((picker = screen->findChild<FirstLaunchLanguagePicker *>()));
            QVERIFY(!screen->overlays()->currentToast());
            QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
        }
        QTRY_VERIFY(screen->overlays()->currentToast());
        // the catalogue's text, with the reason where it puts it
        for (const QString &part : expected.split(QStringLiteral("No space left on device")))
            QVERIFY2(toastText().contains(part.trimmed()), qPrintable(toastText()));
        QCOMPARE(toastText().contains(QStringLiteral("No space left on device")), kind == int(PreferenceNotice::Kind::SaveFailing));
        // the system's reason starts a line of its own, with no space ending
        // the line above (Qt shifts a right-to-left line by it)
        if (kind == int(PreferenceNotice::Kind::SaveFailing))
            QVERIFY(toastText().contains(QRegularExpression(QStringLiteral("\\S\u2028No space left on device$"))));
        QCOMPARE(screen->overlays()->pendingToastCount(), 0);
    }

    // Saves failing on a full disk show once however many fail, and once
    // more when saving works again.
    void failingSavesShowOnceAndAgainWhenSavingWorks()
    {
        QTemporaryDir tmp;
        std::unique_ptr<FullDisk> disk = FullDisk::sizeLimit(tmp.filePath(QStringLiteral("disk")));
        filePrefs = std::make_unique<JsonPreferenceStore>(disk->folder + QStringLiteral("/preferences.json"));
        filePrefs->setBool(QStringLiteral("isFirstLaunch"), false);
        filePrefs->setString(QStringLiteral("locale"), QStringLiteral("en"));
        filePrefs->setString(QStringLiteral("padding"), QString(10000, QLatin1Char('p'))); // more than a full disk takes
        filePrefs->sync();
        start();
        QTRY_VERIFY(app->stores().isCreated<AchievementsProvider>());
        OverlayHost *overlays = screen->overlays();
        QVERIFY(!overlays->currentToast());

        QVERIFY(disk->fill());
        for (int goal = 3; goal < 6; ++goal) {
            settings()->setDailyGoal(goal); // a save
            filePrefs->sync();
            QVERIFY(filePrefs->writeFailing());
        }
        QTRY_VERIFY(overlays->currentToast());
        const QString before = lookupS(QStringLiteral("en")).cannotSaveProgress(QStringLiteral("\x01")).section(QChar(1), 0, 0).trimmed();
        QVERIFY2(toastText().contains(before) && !toastText().endsWith(before), qPrintable(toastText()));
        QCOMPARE(overlays->pendingToastCount(), 0);

        disk->free();
        settings()->setDailyGoal(9);
        filePrefs->sync();
        QVERIFY(!filePrefs->writeFailing());
        QCOMPARE(overlays->pendingToastCount(), 1); // "saving works again", after the one shown
        settings()->setDailyGoal(10);
        filePrefs->sync();
        QCOMPARE(overlays->pendingToastCount(), 1);
        resetHarness(); // before the disk goes
    }

    // Asked from outside, each action does what its key does, in every state;
    // the snapshot says what came of it.
    void remoteActionsInEveryState_data()
    {
        QTest::addColumn<int>("before"); // 0 stopped, 1 running, 2 paused, 3 break running
        QTest::addColumn<RemoteAction>("action");
        QTest::addColumn<TimerSnapshot::State>("after");
        QTest::addColumn<int>("remaining");
        using St = TimerSnapshot::State;
        QTest::newRow("start stopped") << 0 << RemoteAction::Start << St::Running << 1500;
        QTest::newRow("start running") << 1 << RemoteAction::Start << St::Running << 1440;
        QTest::newRow("start paused") << 2 << RemoteAction::Start << St::Running << 1440;
        QTest::newRow("pause stopped") << 0 << RemoteAction::Pause << St::Stopped << 1500;
        QTest::newRow("pause running") << 1 << RemoteAction::Pause << St::Paused << 1440;
        QTest::newRow("pause paused") << 2 << RemoteAction::Pause << St::Paused << 1440;
        QTest::newRow("toggle stopped") << 0 << RemoteAction::Toggle << St::Running << 1500;
        QTest::newRow("toggle running") << 1 << RemoteAction::Toggle << St::Paused << 1440;
        QTest::newRow("reset running focus") << 1 << RemoteAction::Reset << St::Stopped << 1500;
        QTest::newRow("reset paused") << 2 << RemoteAction::Reset << St::Stopped << 1500;
        QTest::newRow("reset break") << 3 << RemoteAction::Reset << St::Stopped << 1500;
        QTest::newRow("show running") << 1 << RemoteAction::Show << St::Running << 1440;
    }
    void remoteActionsInEveryState()
    {
        QFETCH(int, before);
        QFETCH(RemoteAction, action);
        QFETCH(TimerSnapshot::State, after);
        QFETCH(int, remaining);
        start();
        if (before == 3)
            timer()->skipSession(25, 5);
        if (before != 0) {
            timer()->toggleTimer();
            fake->clock.advanceSeconds(before == 3 ? 1 : 60);
            timer()->tick();
        }
        if (before == 2)
            timer()->toggleTimer();
        fake->windowManager.ops.clear();
        screen->perform(action);
        const TimerSnapshot s = screen->snapshot();
        QCOMPARE(s.state, after);
        QCOMPARE(s.remainingSeconds, remaining);
        QCOMPARE(s.isBreak, before == 3 && action != RemoteAction::Reset);
        QCOMPARE(s.endTimeMs != 0, after == TimerSnapshot::State::Running);
        if (after == TimerSnapshot::State::Running)
            QCOMPARE(s.endTimeMs, fake->clock.nowMicros() / 1000 + remaining * 1000);
        QCOMPARE(fake->windowManager.ops,
                 action == RemoteAction::Show ? QStringList({"show", "focus"}) : QStringList());
    }

    // Outside listeners hear of starts, pauses, completions and category
    // changes, never of a period that simply runs.
    void snapshotChangesOnlyWithTheShapeOfTheTimer()
    {
        start();
        QSignalSpy spy(screen, &TimerScreen::snapshotChanged);
        screen->perform(RemoteAction::Start);
        QCOMPARE(spy.count(), 1);
        for (int i = 0; i < 600; ++i) {
            fake->clock.advanceMs(100);
            timer()->tick();
        }
        QCOMPARE(spy.count(), 1);
        // A wall-clock change moves the stated end, so listeners hear of it.
        fake->clock.jumpWall(qint64(3600) * 1000000);
        timer()->tick();
        QCOMPARE(spy.count(), 2);
        fake->clock.advanceSeconds(1500);
        timer()->tick(); // the focus period ends: a break, one more today
        QCOMPARE(spy.count(), 3);
        const TimerSnapshot s = spy.last().first().value<TimerSnapshot>();
        QVERIFY(s.isBreak);
        QCOMPARE(s.todayPomodoros, 1);
        settings()->setDailyGoal(6);
        QCOMPARE(spy.count(), 4);
        QCOMPARE(spy.last().first().value<TimerSnapshot>().dailyGoal, 6);
    }

    // With the desktop asking for less motion, a new number is drawn in place
    // of the old one: one repaint of that eye, and its blink never starts.
    // The stopped nose rests, and starts wiggling again once the desktop
    // allows motion.
    void reducedMotionRedrawsANumberOnceAndStillsTheNose()
    {
        fake->motion.set(MotionPreference::Answer::Reduce);
        start(QSize(800, 600));
        BorritFace *face = screen->face();
        QVERIFY(!face->idleAnimating());
        QCOMPARE(face->animController()->state(), QAbstractAnimation::Stopped);
        QCOMPARE(face->nose()->angle(), 0.0);

        key(Qt::Key_Space);
        QVERIFY(timer()->isRunning());
        QVERIFY(timer()->wholeSecondTicks()); // nothing moves between seconds
        // The mouth turns to the X at once as well.
        QCOMPARE(face->mouth()->fadeController()->state(), QAbstractAnimation::Stopped);
        QCOMPARE(face->mouth()->xOpacity(), 1.0);
        QTest::qWait(50);
        SimpleEye *seconds = face->rightEye();
        QSignalSpy blinkStates(seconds->blinkController(), &QAbstractAnimation::stateChanged);
        QSignalSpy minuteBlinkStates(face->leftEye()->blinkController(), &QAbstractAnimation::stateChanged);
        seconds->startPaintStats();
        face->leftEye()->startPaintStats();

        fake->clock.advanceMs(100); // 24:59
        timer()->tick();
        QCOMPARE(seconds->displayedText(), QStringLiteral("59"));
        QCOMPARE(seconds->openness(), 1.0);
        QCOMPARE(face->leftEye()->displayedText(), QStringLiteral("24"));
        QTRY_COMPARE(seconds->paintEvents(), 1);
        QTRY_COMPARE(face->leftEye()->paintEvents(), 1);
        // Within the second nothing is drawn, not even the ring's tip: it
        // moves with the next number.
        screen->ring()->startPaintStats();
        for (int i = 0; i < 50; ++i) {
            fake->clock.advanceMs(16);
            timer()->tick();
            QCoreApplication::processEvents();
        }
        QCOMPARE(seconds->paintEvents(), 1);
        QCOMPARE(face->leftEye()->paintEvents(), 1);
        QCOMPARE(screen->ring()->paintEvents(), 0);
        QCOMPARE(blinkStates.count(), 0);
        QVERIFY(!seconds->frameTimerActive());
        fake->clock.advanceMs(200); // 24:58
        timer()->tick();
        QCOMPARE(seconds->displayedText(), QStringLiteral("58"));
        QTRY_COMPARE(seconds->paintEvents(), 2);
        QTRY_VERIFY(screen->ring()->paintEvents() > 0);
        QCOMPARE(blinkStates.count(), 0);
        QCOMPARE(minuteBlinkStates.count(), 0);

        key(Qt::Key_Space); // stopped again: still no wiggle
        QVERIFY(!timer()->isRunning());
        QVERIFY(!face->idleAnimating());
        fake->motion.set(MotionPreference::Answer::Full);
        QVERIFY(face->idleAnimating());
        face->animController()->setCurrentTime(400);
        QVERIFY(face->nose()->angle() != 0.0);
        fake->motion.set(MotionPreference::Answer::Reduce);
        QVERIFY(!face->idleAnimating());
        QCOMPARE(face->nose()->angle(), 0.0);
    }

    // With motion reduced, sheets, dialogs and toasts are at their final
    // place the moment they open, and the mode slot swaps without a fade;
    // the time a toast stays is unchanged.
    void reducedMotionShowsOverlaysInPlaceAtOnce()
    {
        fake->motion.set(MotionPreference::Answer::Reduce);
        start(QSize(800, 600));
        OverlayHost *overlays = screen->overlays();
        QCOMPARE(overlays->timings().sheetEnterMs, OverlayTimings{}.sheetEnterMs); // the real lengths

        screen->openSettings();
        OverlayLayer *sheet = overlays->topOverlay();
        QVERIFY(sheet);
        QCOMPARE(sheet->panel()->geometry().bottom(), screen->rect().bottom());
        QTest::keyClick(window(), Qt::Key_Escape);
        QCOMPARE(overlays->overlayCount(), 0);
        QTRY_VERIFY(!screen->findChild<OverlayLayer *>()); // gone without an exit

        screen->showRateDialog();
        OverlayLayer *dialog = overlays->topOverlay();
        QVERIFY(dialog);
        QCOMPARE_LE(std::abs(dialog->panel()->geometry().center().y() - screen->rect().center().y()), 1);
        QVERIFY(!dialog->panel()->graphicsEffect()); // no fade in between
        QTest::keyClick(window(), Qt::Key_Escape);

        overlays->showToast(QString(), QString(), QStringLiteral("Saved"));
        auto *bar = qobject_cast<MessageBar *>(overlays->currentToast()->parentWidget());
        QVERIFY(bar);
        const QRect first = bar->geometry();
        QVERIFY(!bar->graphicsEffect());
        QTRY_VERIFY(overlays->toastRemainingMs() >= 0);
        QCOMPARE(bar->geometry(), first);
        QCOMPARE_GT(overlays->toastRemainingMs(), ToastOptions{}.durationMs - 1000);

        timer()->skipSession(25, 5);
        QCOMPARE(screen->modeSlot()->position(), 1.0);
        QCOMPARE(screen->modeSlot()->animation()->state(), QAbstractAnimation::Stopped);
    }

    // The first-launch question holds the timer for actions from outside as
    // it does for the keys; the window can still be shown.
    void remoteActionsWaitForTheFirstLaunchQuestion()
    {
        fake->prefs.remove(QStringLiteral("isFirstLaunch"));
        start();
        FirstLaunchLanguagePicker *picker = nullptr;
        QTRY_VERIFY((picker = screen->findChild<FirstLaunchLanguagePicker *>()));
        fake->windowManager.ops.clear();
        for (RemoteAction action : {RemoteAction::Start, RemoteAction::Toggle}) {
            screen->perform(action);
            QVERIFY(!timer()->isRunning());
        }
        screen->perform(RemoteAction::Show);
        QCOMPARE(fake->windowManager.ops, QStringList({"show", "focus"}));
        QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
        QTRY_VERIFY(!screen->findChild<FirstLaunchLanguagePicker *>());
        screen->perform(RemoteAction::Start);
        QVERIFY(timer()->isRunning());
    }
};

QTEST_MAIN(TimerScreenTest)
#include "test_timer_screen.moc"
