#include "l10n/app_localizations.h"
#include "screens/sound_button.h"
#include "screens/volume_panel.h"
#include "support/audio_provider_fixture.h"

#include <QAbstractButton>
#include <QTest>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>

// The sound bar on a real sound store with fake files and players.
class SoundButtonTest : public QObject, public AudioProviderFixture {
    Q_OBJECT

    std::unique_ptr<AudioProvider> audio;

    void startWith(const QStringList &builtIn, const QStringList &userFiles = {})
    {
        setManifest(builtIn);
        for (const QString &f : userFiles)
            writeFile(f, "user");
        audio = std::make_unique<AudioProvider>(*prefs, *dirs, *assets, *picker, *players);
        QVERIFY(runInit(*audio));
    }

private slots:
    void init() { setUp(); }
    void cleanup()
    {
        audio.reset();
        tearDown();
    }

    void onlyTheFirstFourBuiltInSoundsAndOneUserSound()
    {
        startWith({"rain.flac", "ocean.flac", "forest.flac", "fire.flac", "wind.flac", "night.flac"},
                  {"mine.mp3", "yours.mp3"});
        SoundButton button(*audio);
        const QStringList ids = button.buttonIds();
        QCOMPARE(ids.size(), 1 + 4 + 1 + 1);
        QCOMPARE(ids.first(), QString());
        QCOMPARE(ids.last(), QStringLiteral("+"));
        QVERIFY(!ids.contains(QStringLiteral("wind")));
        QCOMPARE(ids.at(5), QStringLiteral("mine")); // the first user sound until another is chosen
        audio->selectSound(QStringLiteral("yours"));
        QCOMPARE(button.buttonIds().at(5), QStringLiteral("yours"));
        QCOMPARE(button.highlightedId(), QStringLiteral("yours"));
    }

    void withoutSoundsOnlyNoSoundAndAdd()
    {
        startWith({});
        SoundButton button(*audio);
        QCOMPARE(button.buttonIds(), (QStringList{QString(), QStringLiteral("+")}));
    }

    void tapsChooseAndShowTheVolume()
    {
        startWith({"rain.flac", "ocean.flac"});
        SoundButton button(*audio);
        button.handleSoundTap(QStringLiteral("ocean"));
        QCOMPARE(audio->selectedSoundId(), QStringLiteral("ocean"));
        QCOMPARE(button.highlightedId(), QStringLiteral("ocean"));
        QVERIFY(button.isVolumeShown());
        button.handleSoundTap(QStringLiteral("ocean")); // the chosen one again: keeps it
        QCOMPARE(audio->selectedSoundId(), QStringLiteral("ocean"));
        button.handleSoundTap(std::nullopt);
        QVERIFY(!audio->selectedSoundId());
        QCOMPARE(button.highlightedId(), QString());
        QVERIFY(!button.isVolumeShown());
    }

    // The panel grows out of the bar as it fades in, over 200 ms with an
    // ease-in-out curve, and takes no room at all while hidden.
    void volumePanelGrowsAndFadesTogether()
    {
        startWith({"rain.flac"});
        SoundButton button(*audio);
        button.resize(300, 200);
        const int bar = button.sizeHint().height();
        button.handleSoundTap(QStringLiteral("rain"));
        QVariantAnimation *grow = button.panelAnimation();
        QCOMPARE(grow->duration(), 200);
        QCOMPARE(grow->easingCurve().type(), QEasingCurve::InOutCubic);
        VolumePanel *panel = button.volumePanel();
        grow->setCurrentTime(100); // halfway on a symmetric curve
        QCOMPARE(button.sizeHint().height(), bar + 19);
        QCOMPARE(panel->height(), VolumePanel::kHeight / 2);
        QCOMPARE(panel->opacity(), 0.5);
        grow->setCurrentTime(200);
        QCOMPARE(button.sizeHint().height(), bar + VolumePanel::kHeight + 6);
        QCOMPARE(panel->opacity(), 1.0);
        button.handleSoundTap(std::nullopt);
        QTRY_COMPARE(button.sizeHint().height(), bar);
        QVERIFY(panel->isHidden());
    }

    // Over the whole panel, glyph included, the pointer keeps it shown; it
    // hides half a second after the pointer leaves.
    void hoverAnywhereOnThePanelKeepsItShown()
    {
        startWith({"rain.flac"});
        QWidget window;
        window.resize(300, 200);
        auto *button = new SoundButton(*audio, &window);
        button->setGeometry(window.rect());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        button->handleSoundTap(QStringLiteral("rain"));
        VolumePanel *panel = button->volumePanel();
        QTRY_COMPARE(panel->height(), VolumePanel::kHeight);
        QTest::mouseMove(window.windowHandle(), panel->mapTo(&window, QPoint(14, panel->height() / 2))); // the glyph
        QTRY_VERIFY(button->isHoveringVolume());
        QTest::qWait(SoundButton::kHideAfterMs + 200);
        QVERIFY(button->isVolumeShown());
        QTest::mouseMove(window.windowHandle(), QPoint(2, 2));
        QTRY_VERIFY(!button->isHoveringVolume());
        QTRY_VERIFY_WITH_TIMEOUT(!button->isVolumeShown(), SoundButton::kHideAfterLeaveMs + 300);
    }

    // A press anywhere on the track sets the volume there and drags on, in
    // the reading direction; the pressed thumb wears a halo.
    void pressOnTheTrackJumpsThere_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<double>("expected"); // pressed three quarters along from the left
        QTest::newRow("left to right") << Qt::LeftToRight << 0.75;
        QTest::newRow("right to left") << Qt::RightToLeft << 0.25;
    }
    void pressOnTheTrackJumpsThere()
    {
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(double, expected);
        startWith({"rain.flac"});
        audio->setVolume(0.5);
        SoundButton button(*audio);
        AppColors colors = AppTheme::getColors(AppThemeType::midnight);
        button.setColors(colors);
        button.setLayoutDirection(direction);
        button.resize(300, 200);
        button.handleSoundTap(QStringLiteral("rain"));
        button.panelAnimation()->setCurrentTime(200);
        VolumePanel *panel = button.volumePanel();
        const QRectF track = panel->trackRect();
        const QPoint at(qRound(track.left() + 0.75 * track.width()), qRound(track.center().y()));
        const QPoint aboveThumb = (panel->thumbCenter() + QPointF(0, -8)).toPoint();
        const QColor bare = panel->grab().toImage().pixelColor(aboveThumb);
        QCOMPARE(bare, colors.surface);

        QTest::mousePress(panel, Qt::LeftButton, {}, at);
        QVERIFY(qAbs(audio->volume() - expected) < 0.01);
        QVERIFY(!button.isHideTimerActive()); // held open while dragging
        // The halo: accent at 20 % over the panel, around the thumb.
        const QPoint inHalo = (panel->thumbCenter() + QPointF(0, -8)).toPoint();
        const QColor halo = panel->grab().toImage().pixelColor(inHalo);
        const auto blend = [](int under, int over) { return qRound(under * 0.8 + over * 0.2); };
        QVERIFY2(qAbs(halo.red() - blend(colors.surface.red(), colors.accent.red())) <= 2 &&
                     qAbs(halo.green() - blend(colors.surface.green(), colors.accent.green())) <= 2 &&
                     qAbs(halo.blue() - blend(colors.surface.blue(), colors.accent.blue())) <= 2,
                 qPrintable(halo.name()));
        QTest::mouseMove(panel, QPoint(qRound(track.center().x()), at.y()));
        QVERIFY(qAbs(audio->volume() - 0.5) < 0.01);
        QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(qRound(track.center().x()), at.y()));
        QVERIFY(!panel->isDragging());
        QVERIFY(button.isHideTimerActive());
    }

    // The wheel steps the volume by 5 % a notch, fine-grained wheels adding
    // up to notches, within 0 to 1.
    void wheelStepsTheVolume()
    {
        startWith({"rain.flac"});
        audio->setVolume(0.5);
        SoundButton button(*audio);
        button.resize(300, 200);
        button.handleSoundTap(QStringLiteral("rain"));
        VolumePanel *panel = button.volumePanel();
        const auto turn = [&](int delta) {
            QWheelEvent wheel(QPointF(90, 16), panel->mapToGlobal(QPointF(90, 16)), QPoint(), QPoint(0, delta),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(panel, &wheel);
        };
        turn(120);
        QCOMPARE(audio->volume(), 0.55);
        turn(-240);
        QCOMPARE(audio->volume(), 0.45);
        turn(60);
        QCOMPARE(audio->volume(), 0.45);
        turn(60);
        QCOMPARE(audio->volume(), 0.5);
        for (int i = 0; i < 12; ++i)
            turn(120);
        QCOMPARE(audio->volume(), 1.0);
    }

    // Every button says what it is, as a tooltip and to assistive
    // technology: a built-in sound by its name in the interface language,
    // the user's own sound by its file name.
    void everyButtonIsNamedInTheInterfaceLanguage_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : supportedLanguages())
            QTest::newRow(qPrintable(language)) << language;
    }
    void everyButtonIsNamedInTheInterfaceLanguage()
    {
        QFETCH(QString, language);
        startWith({"rain.flac", "ocean_waves.flac", "forest_birds.flac", "fireplace.flac", "wind.flac"},
                  {"My Rain Mix.mp3"});
        SoundButton button(*audio);
        button.setLocale(QLocale(language));
        const S &s = lookupS(language);
        const QStringList expected{s.noSound(),         s.soundRain(),     s.soundOceanWaves(),
                                   s.soundForestBirds(), s.soundFireplace(), QStringLiteral("My Rain Mix.mp3"),
                                   s.addSound()};
        const QList<QAbstractButton *> choices = button.choices();
        QCOMPARE(choices.size(), expected.size());
        for (int i = 0; i < choices.size(); ++i) {
            QCOMPARE(choices[i]->toolTip(), expected[i]);
            QCOMPARE(choices[i]->accessibleName(), expected[i]);
        }
        QCOMPARE(button.volumePanel()->accessibleName(), s.volume());
    }

    // Return on a sound chooses it and takes the keyboard into the volume
    // panel, where the arrows step the volume (left and right mirrored in a
    // right-to-left layout) and Tab goes on to the bar in reading order.
    void theVolumePanelWorksFromTheKeyboard_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }
    void theVolumePanelWorksFromTheKeyboard()
    {
        QFETCH(Qt::LayoutDirection, direction);
        startWith({"rain.flac", "ocean_waves.flac"});
        audio->setVolume(0.5);
        QWidget window;
        window.setLayoutDirection(direction);
        window.resize(400, 200);
        auto *button = new SoundButton(*audio, &window);
        button->setGeometry(window.rect());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QAbstractButton *rain = button->choices().at(1);
        rain->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
        QCOMPARE(audio->selectedSoundId(), QStringLiteral("rain"));
        VolumePanel *panel = button->volumePanel();
        QVERIFY(button->isVolumeShown());
        QVERIFY(panel->hasFocus());
        const int louder = direction == Qt::LeftToRight ? Qt::Key_Right : Qt::Key_Left;
        const int softer = direction == Qt::LeftToRight ? Qt::Key_Left : Qt::Key_Right;
        QTest::keyClick(window.windowHandle(), Qt::Key(louder));
        QCOMPARE(audio->volume(), 0.55);
        QTest::keyClick(window.windowHandle(), Qt::Key(softer));
        QTest::keyClick(window.windowHandle(), Qt::Key(softer));
        QCOMPARE(audio->volume(), 0.45);
        QTest::keyClick(window.windowHandle(), Qt::Key_Up);
        QCOMPARE(audio->volume(), 0.5);
        QTest::keyClick(window.windowHandle(), Qt::Key_Home);
        QCOMPARE(audio->volume(), 0.0);
        // While it has the keyboard the panel stays when its time is up.
        QVERIFY(!button->isHoveringVolume());
        auto *hide = button->findChild<QTimer *>();
        QVERIFY(hide && hide->isActive());
        hide->start(0);
        QTRY_VERIFY(!hide->isActive());
        QVERIFY(button->isVolumeShown());
        // The bar follows the panel, in reading order.
        const QList<QWidget *> order = button->focusOrder();
        QList<QWidget *> bar;
        for (QAbstractButton *b : button->choices())
            bar << b;
        QCOMPARE(order.mid(1), bar);
        for (int i = 1; i + 1 < order.size(); ++i)
            QVERIFY((order[i]->x() < order[i + 1]->x()) == (direction == Qt::LeftToRight));
    }

    void aSelectionNamingNoSoundHighlightsNothing()
    {
        startWith({"rain.flac"});
        audio->selectSound(QStringLiteral("gone"));
        SoundButton button(*audio);
        QCOMPARE(button.highlightedId(), QStringLiteral("+")); // i.e. none of the choices
    }
};

QTEST_MAIN(SoundButtonTest)
#include "test_sound_button.moc"
