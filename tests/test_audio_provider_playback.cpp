/*
 * Drives the audio store returned by ready() through fake looping and effect players, then checks
 * the calls each player recorded, the log lines, the stored preferences and the store's change
 * signal. Starting, pausing, resuming, selecting and stopping act on the looping player, while the
 * end-of-period sound uses the effect player. A stop is a timed fade, so those tests wait on the
 * real clock with waitForFade, QTRY or qWait. init and cleanup rebuild the fixture around every
 * test so that recorded state never carries over.
 */
#include "support/audio_provider_fixture.h"

#include <QElapsedTimer>
#include <QSignalSpy>

// Playback through fake players that record every call: start, resume, pause,
// the fade-out, selection, volume, the end-of-period sound and failures.
class AudioProviderPlaybackTest : public QObject, protected AudioProviderFixture {
    Q_OBJECT

private slots:
    // A fresh fixture per test keeps each test's call lists, log and preferences from leaking into
    // the next.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void stopFadesOutInTwentyOneSteps()
    {
        auto a = ready();
        a->setVolume(0.6);
        a->startAmbientSound();
        FakeAudioPlayer &p = *players->looping;
        // The leading setVolume(0.6) comes from the setVolume call above; the rest is one full
        // load: stop, file, looping, volume, play.
        QCOMPARE(p.calls, (QStringList{"setVolume(0.6)", "stop", "setFilePath(" + inFolder("rain.flac") + ")",
                                       "setLoopMode(all)", "setVolume(0.6)", "play"}));
        QCOMPARE(log->texts().mid(0, 2),
                 (QStringList{"Loading audio: " + inFolder("rain.flac"), "Audio playing successfully: Rain"}));
        p.clear();
        log->clear();
        QElapsedTimer clock;
        clock.start();
        a->stopAmbientSound();
        // The sound counts as inactive as soon as stop is asked, while isPlaying only turns false
        // once the fade has finished.
        QVERIFY(!a->ambientActive());
        waitForFade(*a);
        // Twenty-one steps 50 ms apart span twenty intervals, so at least 20 × 50 = 1000 ms must
        // pass.
        QVERIFY(clock.elapsed() >= 1000); // 21 steps 50 ms apart
        // The gain at step k is 0.6 − 0.03k for k = 0..20 (0.03 is 0.6 split into 20 parts). The
        // final 0.6 is the volume put back after the player stops, so the next start plays at the
        // chosen volume.
        const QList<double> gains{0.6, 0.57, 0.54, 0.51, 0.48, 0.45, 0.42, 0.39, 0.36, 0.33, 0.3,
                                  0.27, 0.24, 0.21, 0.18, 0.15, 0.12, 0.09, 0.06, 0.03, 0.0, 0.6};
        QCOMPARE(p.volumes.size(), gains.size());
        for (int i = 0; i < gains.size(); ++i)
            QVERIFY2(qAbs(p.volumes[i] - gains[i]) < 1e-9, qPrintable(QString::number(i)));
        QCOMPARE(p.calls.mid(p.calls.size() - 2), (QStringList{"stop", "setVolume(0.6)"}));
        QCOMPARE(log->texts(), (QStringList{"stopAmbientSound called - _isPlaying: true, _ambientPlayer.playing: true",
                                          "Starting fade out..."}));
        QVERIFY(!a->isPlaying());
        QCOMPARE(a->currentSoundId(), std::nullopt);
    }

    void volumeChangedDuringFadeIsRestoredAtTheEnd()
    {
        auto a = ready();
        a->setVolume(0.6);
        a->startAmbientSound();
        FakeAudioPlayer &p = *players->looping;
        a->stopAmbientSound();
        // Waiting for eight steps puts the volume change well inside the fade.
        QTRY_VERIFY(p.volumes.size() >= 8);
        a->setVolume(0.2);
        const int at = p.volumes.size();
        waitForFade(*a);
        // The entry just before `at` is the direct setVolume(0.2). The next entry is the fade's
        // own next step, still above 0.2 because about eight steps down from 0.6 is near 0.36. The
        // volume restored at the end is the new 0.2, not 0.6.
        QCOMPARE(p.volumes[at - 1], 0.2);
        QVERIFY(p.volumes[at] > 0.2); // the fade goes on from where it started
        QCOMPARE(p.volumes.last(), 0.2);
    }

    void stopWhileSilentForgetsTheSoundWithoutFade()
    {
        auto a = ready();
        a->startAmbientSound();
        a->pauseAmbientSound();
        players->looping->clear();
        log->clear();
        QSignalSpy changed(a.get(), &Store::changed);
        // When paused, nothing is audible, so stop makes no player call and no fade. It only
        // clears the current sound and emits changed once.
        a->stopAmbientSound();
        QVERIFY(!a->isFading());
        QCOMPARE(log->texts(), QStringList{"stopAmbientSound called - _isPlaying: false, _ambientPlayer.playing: false"});
        QCOMPARE(players->looping->calls, QStringList{});
        QCOMPARE(a->currentSoundId(), std::nullopt);
        QCOMPARE(changed.count(), 1);
    }

    void startDuringFadeWins()
    {
        auto a = ready();
        a->startAmbientSound();
        FakeAudioPlayer &p = *players->looping;
        a->stopAmbientSound();
        // 120 ms lets a couple of fade steps run before the new start cuts in.
        QTest::qWait(120);
        p.clear();
        a->startAmbientSound();
        QVERIFY(!a->isFading());
        // The fade's own stop and volume come first; the new start plays after them.
        QCOMPARE(p.calls, (QStringList{"stop", "setVolume(0.5)", "stop", "setFilePath(" + inFolder("rain.flac") + ")",
                                       "setLoopMode(all)", "setVolume(0.5)", "play"}));
        // If the fade's timer were still running, it would add calls or stop the player during
        // this wait. The call count of 7 shows it did neither.
        QTest::qWait(1200); // longer than the fade would have taken
        QVERIFY(p.isPlaying);
        QVERIFY(a->isPlaying());
        QCOMPARE(a->currentSoundId(), QStringLiteral("rain"));
        QCOMPARE(p.calls.size(), 7);
    }

    void pauseAndResumeWithoutReload()
    {
        auto a = ready();
        a->startAmbientSound();
        a->pauseAmbientSound();
        QVERIFY(!a->ambientActive());
        QVERIFY(!a->isPlaying());
        players->looping->clear();
        a->startAmbientSound();
        // A resume after pause reuses the loaded file: the only call is play.
        QCOMPARE(players->looping->calls, QStringList{"play"});
        QVERIFY(a->isPlaying());
    }

    void secondStartWhilePlayingRestarts()
    {
        auto a = ready();
        a->startAmbientSound();
        players->looping->clear();
        a->startAmbientSound();
        // A start while already playing reloads the file from scratch rather than only calling
        // play.
        QCOMPARE(players->looping->calls.mid(0, 2), (QStringList{"stop", "setFilePath(" + inFolder("rain.flac") + ")"}));
    }

    void selection_data()
    {
        QTest::addColumn<QString>("state"); // idle, active or paused
        QTest::addColumn<QVariant>("choice"); // an id, or none
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QVariant>("current");
        // "OCEAN" is a placeholder that the test replaces with the ocean file's setFilePath call
        // once inFolder is available.
        QTest::newRow("active, other sound") << "active" << QVariant("ocean_waves")
                                             << QStringList{"stop", "OCEAN", "setLoopMode(all)", "setVolume(0.5)", "play"}
                                             << QVariant("ocean_waves");
        // Choosing no sound while active stops the player at once, with no fade, and clears the
        // current sound.
        QTest::newRow("active, none stops at once") << "active" << QVariant() << QStringList{"stop"} << QVariant();
        QTest::newRow("idle only stores") << "idle" << QVariant("ocean_waves") << QStringList{} << QVariant();
        // While paused, the new choice is only stored, so the current sound stays rain until the
        // next start.
        QTest::newRow("paused only stores") << "paused" << QVariant("ocean_waves") << QStringList{} << QVariant("rain");
    }
    void selection()
    {
        QFETCH(QString, state);
        QFETCH(QVariant, choice);
        QFETCH(QStringList, calls);
        QFETCH(QVariant, current);
        auto a = ready();
        if (state != "idle")
            a->startAmbientSound();
        if (state == "paused")
            a->pauseAmbientSound();
        players->looping->clear();
        // An invalid QVariant stands for no selection and maps to nullopt.
        const std::optional<QString> id = choice.isValid() ? std::optional(choice.toString()) : std::nullopt;
        a->selectSound(id);
        calls.replaceInStrings("OCEAN", "setFilePath(" + inFolder("ocean_waves.flac") + ")");
        QCOMPARE(players->looping->calls, calls);
        QCOMPARE(a->selectedSoundId(), id);
        // The selection persists under the "selectedSoundId" key, including the empty case.
        QCOMPARE(prefs->getString("selectedSoundId"), id);
        QCOMPARE(a->currentSoundId(), current.isValid() ? std::optional(current.toString()) : std::nullopt);
        if (state == "paused") { // the next start loads the new choice
            players->looping->clear();
            a->startAmbientSound();
            QVERIFY(players->looping->calls.contains("setFilePath(" + inFolder("ocean_waves.flac") + ")"));
        }
    }

    void unknownSelectionPlaysFirstSoundAndEmptyListNothing()
    {
        // A stored id that matches no sound falls back to the first sound, rain.
        auto a = ready(QStringLiteral("no_such_sound"));
        a->startAmbientSound();
        QVERIFY(players->looping->calls.contains("setFilePath(" + inFolder("rain.flac") + ")"));

        assets->files.clear(); // an empty folder and no manifest
        // The second store gets its own support directory, so nothing left by the first store is
        // found.
        dirs->supportPath = tmp->path() + "/other";
        auto empty = make();
        QVERIFY(runInit(*empty));
        empty->selectSound(QStringLiteral("rain"));
        empty->startAmbientSound();
        // With no sounds available, a start makes no player calls. The store still reports itself
        // active with rain as current, but not playing.
        QCOMPARE(players->looping->calls, QStringList{});
        QVERIFY(empty->ambientActive());
        QCOMPARE(empty->currentSoundId(), QStringLiteral("rain"));
        QVERIFY(!empty->isPlaying());
    }

    void playerFailuresAreLoggedAndSilent_data()
    {
        QTest::addColumn<QString>("failOn");
        QTest::addColumn<QString>("logged");
        QTest::newRow("play") << "play" << "Error playing audio: play failed";
        QTest::newRow("load") << "setFilePath" << "Error playing audio: setFilePath failed";
        QTest::newRow("pause") << "pause" << "Error pausing player: pause failed";
        // An empty failOn fails no call up front. The error arrives later through reportError, as
        // a device would report it.
        QTest::newRow("found later") << "" << "Error playing audio: device gone";
    }
    void playerFailuresAreLoggedAndSilent()
    {
        QFETCH(QString, failOn);
        QFETCH(QString, logged);
        auto a = ready();
        FakeAudioPlayer &p = *players->looping;
        p.failOn = failOn;
        a->startAmbientSound();
        if (failOn == "pause")
            a->pauseAmbientSound();
        if (failOn.isEmpty())
            p.reportError("device gone");
        // Each failure logs exactly one Error line and leaves the store not playing.
        QCOMPARE(log->matching("Error"), QStringList{logged});
        QVERIFY(!a->isPlaying());
    }

    // A sound is reported as playing once the player has started it; a file
    // that turns out not to decode is reported as an error only.
    void successIsLoggedOnlyOnceTheSoundPlays()
    {
        auto a = ready();
        FakeAudioPlayer &p = *players->looping;
        // With startLater set, play does not report a start by itself; the test calls
        // reportStarted when it wants one.
        p.startLater = true;
        a->startAmbientSound();
        p.reportError("cannot decode rain.flac");
        QCOMPARE(log->texts(), (QStringList{"Loading audio: " + inFolder("rain.flac"),
                                            "Error playing audio: cannot decode rain.flac"}));
        // The load already failed, so a start reported afterwards must not log success for it.
        p.reportStarted(); // a later start (a resume) claims nothing for that load
        QVERIFY(log->matching("Audio playing successfully").isEmpty());

        log->clear();
        a->selectSound(QStringLiteral("ocean_waves"));
        QCOMPARE(log->matching("Audio playing successfully"), QStringList());
        p.reportStarted();
        // The display name comes from the id "ocean_waves" with its first letter raised and the
        // underscore kept.
        QCOMPARE(log->matching("Audio playing successfully"), QStringList{"Audio playing successfully: Ocean_waves"});
    }

    void endOfPeriodSoundPlaysAtItsOwnVolume()
    {
        auto a = ready();
        a->setVolume(0.2);
        a->playFocusCompleteSound();
        a->playFocusCompleteSound();
        // The effect sound loads its asset and sets its own volume, 0.8, on every play, whatever
        // the ambient volume is.
        const QStringList once{"setAsset(assets/sounds/notification.m4a)", "setVolume(0.8)", "play"};
        QCOMPARE(players->effect->calls, once + once);
        players->effect->failOn = "play";
        a->playFocusCompleteSound();
        // A failed effect play is logged under its own message and does not go through the ambient
        // error text.
        QCOMPARE(log->matching("Error"), QStringList{"Error playing notification sound: play failed"});
    }

    void setVolumeAppliesAndStores()
    {
        auto a = ready();
        QSignalSpy changed(a.get(), &Store::changed);
        a->setVolume(0.25);
        // A new volume reaches the looping player at once, is stored under "soundVolume" and emits
        // changed exactly once.
        QCOMPARE(players->looping->calls, QStringList{"setVolume(0.25)"});
        QCOMPARE(prefs->getDouble("soundVolume"), 0.25);
        QCOMPARE(a->volume(), 0.25);
        QCOMPARE(changed.count(), 1);
    }

    void disposeReleasesBothPlayers()
    {
        auto a = ready();
        a->startAmbientSound();
        a->stopAmbientSound();
        // Disposing while the fade is still running releases both players and ends the fade.
        a->dispose();
        QVERIFY(players->looping->released);
        QVERIFY(players->effect->released);
        QVERIFY(!a->isFading());
    }
};

// The moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(AudioProviderPlaybackTest)
#include "test_audio_provider_playback.moc"
