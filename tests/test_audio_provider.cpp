/*
 * Qt Test suite for the sound library. Most slots build a provider over the fixture's temporary
 * support folder and its fake assets, preferences, directories, file picker and players, run its
 * init, then check the folder, file bytes, stored digests, log lines and the listed sounds.
 * Data-driven slots pair a _data function, whose rows are read with QFETCH, with the slot of the
 * same name. The last two groups drive the real Qt chooser: they find the visible QFileDialog
 * among the top-level widgets and accept or reject it by hand.
 */
#include "platform/digest.h"
#include "support/audio_provider_fixture.h"

#include <QApplication>
#include <QFileDialog>
#include <QScopeGuard>
#include <QSignalSpy>
#include <cmath>

// The sound library: install, update and retirement of the built-in sounds on
// a temporary folder, the list, the user's own sound and the preferences.
class AudioProviderTest : public QObject, protected AudioProviderFixture {
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after every test slot, so the fixture's setUp and
    // tearDown wrap each slot.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void firstStartInstallsAndListsBuiltInSounds()
    {
        // Manifest order is rain then ocean_waves. The expected folder below is in name order,
        // while the log, the released list and sounds() keep manifest order.
        setManifest({QStringLiteral("rain.mp3"), QStringLiteral("ocean_waves.flac")});
        auto a = make();
        QSignalSpy changed(a.get(), &Store::changed);
        QVERIFY(a->sounds().isEmpty());
        QVERIFY(runInit(*a));
        QCOMPARE(a->soundsDirectory(), soundsDir());
        QCOMPARE(folder(), (QStringList{"ocean_waves.flac", "rain.mp3"}));
        QCOMPARE(readFile("rain.mp3"), QByteArray("rain v1"));
        // The digest key is "soundHash_" plus the name without its extension, holding md5Hex of
        // the bytes written, here the asset content "rain v1".
        QCOMPARE(prefs->getString("soundHash_rain"), md5Hex("rain v1"));
        QCOMPARE(prefs->getString("soundHash_ocean_waves"), md5Hex("ocean_waves v1"));
        QCOMPARE(fileLog(), (QStringList{"Updated default sound: rain.mp3", "Updated default sound: ocean_waves.flac"}));
        // Each sound read to be written is given back once written.
        QCOMPARE(assets->released, (QStringList{"assets/sounds/rain.mp3", "assets/sounds/ocean_waves.flac"}));
        QVERIFY(log->texts().contains("Loaded 2 sounds from storage"));
        // The display name is the id with its first letter upper-cased and underscores kept, so
        // "ocean_waves" becomes "Ocean_waves".
        const QList<SoundItem> expected{
            {"rain", "Rain", inFolder("rain.mp3"), "thunderstorm", true},
            {"ocean_waves", "Ocean_waves", inFolder("ocean_waves.flac"), "water_drop", true},
        };
        QCOMPARE(a->sounds(), expected);
        // With no stored preferences nothing is selected and the volume starts at 0.5.
        QCOMPARE(a->selectedSoundId(), std::nullopt);
        QCOMPARE(a->volume(), 0.5);
        // The count is only bounded below, because how often changed fires during init is not
        // fixed here.
        QVERIFY(changed.count() >= 1);
    }

    // No frame waits for the whole library: init returns before the first
    // sound is written, and a store disposed meanwhile writes nothing more.
    void initGoesOnAfterItReturns()
    {
        setManifest({QStringLiteral("rain.mp3"), QStringLiteral("wind.mp3")});
        auto a = make();
        QSignalSpy done(a.get(), &AudioProvider::initFinished);
        // init is called directly, not through runInit, so the next two checks see the state just
        // after it returns: nothing written and nothing listed.
        a->init();
        QCOMPARE(folder(), QStringList{});
        QVERIFY(a->sounds().isEmpty());
        // QSignalSpy::wait runs the event loop until initFinished arrives or its default timeout
        // passes.
        QVERIFY(done.wait());
        QCOMPARE(folder(), (QStringList{"rain.mp3", "wind.mp3"}));
        QCOMPARE(ids(*a), (QStringList{"rain", "wind"}));

        // The second store gets its own support path, so its folder cannot be confused with the
        // files a wrote.
        dirs->supportPath = tmp->path() + "/other";
        auto b = make();
        QSignalSpy bDone(b.get(), &AudioProvider::initFinished);
        b->init();
        // Disposing right after init, then letting the event loop run for 100 ms, must leave b's
        // folder empty and never emit initFinished.
        b->dispose();
        QTest::qWait(100);
        QCOMPARE(QDir(tmp->path() + "/other/sounds").entryList(QDir::Files), QStringList{});
        QCOMPARE(bDone.count(), 0);
    }

    // Each row: the folder and digests left by an earlier version, then one start.
    void startKeepsBuiltInsEqualToAssets_data()
    {
        QTest::addColumn<QStringList>("before");       // files in the folder, content "old"
        QTest::addColumn<QStringList>("assetDigests"); // names whose stored digest is the asset's
        QTest::addColumn<QStringList>("staleDigests"); // names with some other stored digest
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("fileLog");
        QTest::addColumn<QStringList>("rewritten"); // files that now hold the asset bytes
        // In this row the stored digest equals the asset's, so the file is not rewritten even
        // though it holds "old": the check compares stored and asset digests, not the file's
        // bytes.
        QTest::newRow("unchanged asset writes nothing")
            << QStringList{"rain.mp3"} << QStringList{"rain"} << QStringList{} << QStringList{"rain.mp3"}
            << QStringList{} << QStringList{};
        QTest::newRow("digest mismatch rewritten")
            << QStringList{"rain.mp3"} << QStringList{} << QStringList{"rain"} << QStringList{"rain.mp3"}
            << QStringList{"Updated default sound: rain.mp3"} << QStringList{"rain.mp3"};
        QTest::newRow("missing file written again")
            << QStringList{} << QStringList{"rain"} << QStringList{} << QStringList{"rain.mp3"}
            << QStringList{"Updated default sound: rain.mp3"} << QStringList{"rain.mp3"};
        // rain.wav shares the name of a manifest entry but not its extension, so it is removed
        // while rain.mp3, whose digest is current, is left alone.
        QTest::newRow("old format removed")
            << QStringList{"rain.wav", "rain.mp3"} << QStringList{"rain"} << QStringList{} << QStringList{"rain.mp3"}
            << QStringList{"Removed old format: rain.wav"} << QStringList{};
        // Old_Sound.ogg has a digest under the lower-cased key old_sound but is absent from the
        // manifest, so both the file and its digest are removed (checked below).
        QTest::newRow("retired sound with a digest removed")
            << QStringList{"rain.mp3", "Old_Sound.ogg"} << QStringList{"rain", "old_sound"} << QStringList{}
            << QStringList{"rain.mp3"} << QStringList{"Removed old default sound: Old_Sound.ogg"} << QStringList{};
        // Files with no stored digest count as the user's own and survive, whatever their
        // extension.
        QTest::newRow("file without a digest kept")
            << QStringList{"rain.mp3", "mine.ogg", "notes.txt"} << QStringList{"rain"} << QStringList{}
            << QStringList{"mine.ogg", "notes.txt", "rain.mp3"} << QStringList{} << QStringList{};
    }
    void startKeepsBuiltInsEqualToAssets()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, assetDigests);
        QFETCH(QStringList, staleDigests);
        QFETCH(QStringList, after);
        QFETCH(QStringList, fileLog);
        QFETCH(QStringList, rewritten);
        // setManifest gives each asset the content name plus " v1", so the asset digest written
        // below for "rain" is md5Hex("rain v1").
        setManifest({QStringLiteral("rain.mp3")});
        QDir().mkpath(soundsDir());
        for (const QString &f : before)
            writeFile(f);
        for (const QString &n : assetDigests)
            prefs->setString("soundHash_" + n, md5Hex(n.toUtf8() + " v1"));
        for (const QString &n : staleDigests)
            prefs->setString("soundHash_" + n, md5Hex("something else"));
        // Clearing the log first makes writes() below report only what init itself stored.
        prefs->clearLog();
        auto a = make();
        QVERIFY(runInit(*a));
        QCOMPARE(folder(), after);
        QCOMPARE(this->fileLog(), fileLog);
        for (const QString &f : after)
            QCOMPARE(readFile(f), rewritten.contains(f) ? QByteArray("rain v1") : QByteArray("old"));
        QCOMPARE(prefs->getString("soundHash_rain"), md5Hex("rain v1"));
        QCOMPARE(prefs->contains("soundHash_old_sound"), false);
        // The sound is read only to be written: a start with current files
        // keeps the compiled-in sounds out of memory.
        QCOMPARE(assets->loaded.count("assets/sounds/rain.mp3"), rewritten.isEmpty() ? 0 : 1);
        // The retired-sound row is excluded because removing its digest is itself a preferences
        // write.
        if (rewritten.isEmpty() && !before.contains("Old_Sound.ogg"))
            QCOMPARE(prefs->writes(), QStringList{}); // nothing to do: nothing written
    }

    void brokenManifestCountsAsEmpty_data()
    {
        QTest::addColumn<QByteArray>("manifest");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not JSON") << QByteArray("{\"sounds\": [");
        QTest::newRow("not an object") << QByteArray("[]");
        QTest::newRow("sounds not an array") << QByteArray("{\"sounds\": {}}");
        QTest::newRow("ext not a text") << QByteArray("{\"sounds\": [{\"name\": \"rain\", \"ext\": 3}]}");
    }
    void brokenManifestCountsAsEmpty()
    {
        QFETCH(QByteArray, manifest);
        // A null row leaves the manifest asset absent altogether.
        if (!manifest.isNull())
            assets->files["assets/sounds/manifest.json"] = manifest;
        // A stale digest is stored, so a manifest that had been read would rewrite rain.mp3; the
        // check below shows it is left untouched.
        assets->files["assets/sounds/rain.mp3"] = "rain v1";
        writeFile("rain.mp3");
        prefs->setString("soundHash_rain", md5Hex("old"));
        auto a = make();
        QVERIFY(runInit(*a));
        QVERIFY(!log->matching("Error loading sounds manifest: ").isEmpty());
        QVERIFY(log->texts().contains("No sounds in manifest"));
        QCOMPARE(readFile("rain.mp3"), QByteArray("old")); // neither updated nor removed
        // With no manifest entries nothing counts as built-in, so the file is listed as a user
        // sound.
        QCOMPARE(a->sounds().size(), 1);
        QVERIFY(!a->sounds().first().isBuiltIn);
    }

    void repeatedManifestNameKeepsFirstPlaceAndLastExtension()
    {
        // rain appears twice: the result keeps rain in its first place but takes flac from its
        // later entry, and wind stays second.
        assets->files["assets/sounds/manifest.json"] =
            R"({"sounds": [{"name": "rain", "ext": "wav"}, {"name": "wind", "ext": "mp3"}, {"name": "rain", "ext": "flac"}]})";
        auto a = make();
        const QList<QPair<QString, QString>> expected{{"rain", "flac"}, {"wind", "mp3"}};
        QCOMPARE(a->loadSoundsManifest(), expected);
    }

    void oneFailedInstallDoesNotStopTheOthers()
    {
        setManifest({QStringLiteral("rain.mp3"), QStringLiteral("ghost.mp3"), QStringLiteral("wind.mp3")});
        // ghost is listed in the manifest but has no asset, so copying it fails. That failure is
        // logged once, and rain and wind are still written and listed.
        assets->files.remove("assets/sounds/ghost.mp3");
        auto a = make();
        QVERIFY(runInit(*a));
        QCOMPARE(folder(), (QStringList{"rain.mp3", "wind.mp3"}));
        QCOMPARE(log->matching("Error copying default sound ghost: ").size(), 1);
        QCOMPARE(ids(*a), (QStringList{"rain", "wind"}));
    }

    // The digests made at build time must be those of the sounds compiled in,
    // or every start would rewrite them (or never update them).
    void compiledDigestsAreThoseOfTheCompiledSounds()
    {
        // QtAssets reads the sounds really compiled in; the manifest is parsed by handing its
        // bytes to a FakeAssets and a throwaway provider built on the fixture's other fakes.
        QtAssets compiled;
        const QList<QPair<QString, QString>> manifest = [&] {
            FakeAssets real;
            real.files["assets/sounds/manifest.json"] = *compiled.load("assets/sounds/manifest.json");
            return AudioProvider(*prefs, *dirs, real, *picker, *players).loadSoundsManifest();
        }();
        QVERIFY(!manifest.isEmpty());
        for (const auto &[name, ext] : manifest) {
            const QString path = "assets/sounds/" + name + "." + ext;
            const std::optional<QByteArray> bytes = compiled.load(path);
            QVERIFY2(bytes, qPrintable(path));
            // compiled.md5 gives the digest recorded at build time, which must match md5Hex of the
            // bytes actually loaded.
            QCOMPARE(compiled.md5(path), std::optional<QString>(md5Hex(*bytes)));
        }
        // A path with no compiled sound has no recorded digest.
        QCOMPARE(compiled.md5("assets/sounds/none.flac"), std::nullopt);
    }

    void folderThatCannotBeMadeStopsInit()
    {
        setManifest({QStringLiteral("rain.mp3")});
        // A plain file at the support path makes the sounds folder below it impossible to create.
        QFile blocker(tmp->path() + "/support");
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should go
        blocker.close();
        prefs->setDouble("soundVolume", 0.3);
        auto a = make();
        QVERIFY(runInit(*a));
        QCOMPARE(log->matching("Error initialising sounds: ").size(), 1);
        QVERIFY(a->sounds().isEmpty());
        // The stored 0.3 is not read back, which shows init stops before the preferences are
        // loaded.
        QCOMPARE(a->volume(), 0.5); // preferences never loaded
    }

    void listHoldsAudioFilesInOrder()
    {
        setManifest({QStringLiteral("wind.mp3"), QStringLiteral("rain.mp3")});
        // notes.txt and README are not audio and the folder.mp3 directory is not a file, so none
        // of the three is listed.
        for (const char *f : {"Ocean Waves.mp3", "brown_noise.flac", "a.b.MP3", "notes.txt", "bZ.wav", "ba.ogg", "README"})
            writeFile(f);
        QDir().mkpath(inFolder("folder.mp3"));
        auto a = make();
        QVERIFY(runInit(*a));
        // Built-in in manifest order, then the rest by name, code unit by code unit.
        QCOMPARE(ids(*a), (QStringList{"wind", "rain", "a.b", "bz", "ba", "brown_noise", "ocean_waves"}));
        const SoundItem &ocean = a->sounds().last();
        // The display name keeps the space while the id lower-cases it and turns the space into an
        // underscore.
        QCOMPARE(ocean.name, QStringLiteral("Ocean Waves"));
        QCOMPARE(ocean.icon, QStringLiteral("water_drop"));
        QCOMPARE(ocean.isBuiltIn, false);
        QCOMPARE(a->sounds()[5].name, QStringLiteral("Brown_noise"));
        QCOMPARE(a->sounds()[5].icon, QStringLiteral("music_note"));
        // The extension is matched without regard to case, and only the part after the last dot is
        // dropped, so a.b.MP3 is listed as "A.b".
        QCOMPARE(a->sounds()[2].name, QStringLiteral("A.b"));
        QCOMPARE(a->sounds()[2].filePath, inFolder("a.b.MP3"));
    }

    void iconFollowsKeywordOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("icon");
        // Keywords are checked in a fixed order without regard to case: "rain and thunder" stops
        // at rain, while "thunderstorm", which contains no "rain", reaches the thunder keyword.
        QTest::newRow("rain") << "Soft Rain" << "thunderstorm";
        QTest::newRow("rain before thunder") << "rain and thunder" << "thunderstorm";
        QTest::newRow("thunderstorm") << "thunderstorm" << "flash_on";
        QTest::newRow("waves") << "WAVES" << "water_drop";
        QTest::newRow("campfire") << "campfire" << "local_fire_department";
        QTest::newRow("birds") << "morning_birds" << "park";
        QTest::newRow("wind") << "windy hill" << "air";
        QTest::newRow("coffee") << "coffee shop" << "coffee";
        QTest::newRow("crickets") << "night_crickets" << "nights_stay";
        QTest::newRow("nothing") << "brown_noise" << "music_note";
    }
    void iconFollowsKeywordOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, icon);
        QCOMPARE(AudioProvider::getIconForSound(name), icon);
    }

    void preferencesLoadWithDefaults_data()
    {
        QTest::addColumn<QVariant>("storedVolume");
        QTest::addColumn<double>("volume");
        QTest::newRow("absent") << QVariant() << 0.5;
        QTest::newRow("stored") << QVariant(0.3) << 0.3;
        // hand-edited values: the nearer end of 0..1, and the default for no number at all
        QTest::newRow("above one") << QVariant(7.0) << 1.0;
        QTest::newRow("far above one") << QVariant(1e308) << 1.0;
        QTest::newRow("negative") << QVariant(-3.5) << 0.0;
        QTest::newRow("infinite") << QVariant(double(INFINITY)) << 1.0;
        QTest::newRow("negative infinite") << QVariant(-double(INFINITY)) << 0.0;
        // NaN is no number at all, so the default 0.5 is used.
        QTest::newRow("not a number") << QVariant(std::nan("")) << 0.5;
    }
    void preferencesLoadWithDefaults()
    {
        QFETCH(QVariant, storedVolume);
        QFETCH(double, volume);
        setManifest({QStringLiteral("rain.mp3")});
        if (storedVolume.isValid()) {
            prefs->setDouble("soundVolume", storedVolume.toDouble());
            // The selected id is read back as stored, even though no sound has that id.
            prefs->setString("selectedSoundId", "gone_sound"); // not checked against the list
        }
        auto a = make();
        QVERIFY(runInit(*a));
        QCOMPARE(a->volume(), volume);
        QCOMPARE(a->selectedSoundId(), storedVolume.isValid() ? std::optional<QString>("gone_sound") : std::nullopt);
    }

    void addSoundReplacesTheUserSoundAndSelectsIt()
    {
        setManifest({QStringLiteral("rain.mp3")});
        auto a = make();
        QVERIFY(runInit(*a));
        writeFile("old one.mp3");
        // The picked file lies outside the sounds folder and has an upper-case extension.
        const QString picked = tmp->path() + "/My Song.MP3";
        QFile(picked).open(QIODevice::WriteOnly);
        // Starting playback before addSound leaves the provider active with no selection, which is
        // why the new sound must start playing.
        a->startAmbientSound(); // active, nothing selected yet
        log->clear();
        a->addSound();
        // The picker is asked for exactly these six extensions, in this order.
        QCOMPARE(picker->extensions, (QStringList{"mp3", "wav", "aac", "m4a", "ogg", "flac"}));
        picker->answer(picked);
        // The order is: the previous user sound (no digest) is removed, the new one is copied, the
        // picker cache is cleared, and the list is reloaded. Only the first six lines are
        // compared.
        QCOMPARE(log->texts().mid(0, 6), (QStringList{
                                            "Opening file picker for new sound...",
                                            "Selected file: My Song.MP3, path: " + picked,
                                            "Removed old custom sound: old one.mp3",
                                            "Copied sound to: " + inFolder("My Song.MP3"),
                                            "Cleared file picker temporary cache",
                                            "Loaded 2 sounds from storage",
                                        }));
        QCOMPARE(folder(), (QStringList{"My Song.MP3", "rain.mp3"}));
        QCOMPARE(picker->clears, 1);
        // The id comes from "My Song": lower-cased with the space turned into an underscore.
        QCOMPARE(a->selectedSoundId(), QStringLiteral("my_song"));
        QCOMPARE(prefs->getString("selectedSoundId"), QStringLiteral("my_song"));
        // Active, so the new sound plays at once.
        QVERIFY(players->looping->calls.contains("setFilePath(" + inFolder("My Song.MP3") + ")"));
        QVERIFY(a->isPlaying());
    }

    void addSoundKeepsEverythingOnABadPick_data()
    {
        QTest::addColumn<QString>("pickedName");
        QTest::addColumn<bool>("create");
        // One row picks a non-audio extension and the other a path that does not exist. Each must
        // log one error, keep mine.mp3 and leave nothing selected.
        QTest::newRow("not audio") << "notes.txt" << true;
        QTest::newRow("missing file") << "gone.mp3" << false;
    }
    void addSoundKeepsEverythingOnABadPick()
    {
        QFETCH(QString, pickedName);
        QFETCH(bool, create);
        setManifest({QStringLiteral("rain.mp3")});
        auto a = make();
        QVERIFY(runInit(*a));
        writeFile("mine.mp3");
        const QString picked = tmp->path() + QLatin1Char('/') + pickedName;
        if (create)
            QFile(picked).open(QIODevice::WriteOnly);
        a->addSound();
        picker->answer(picked);
        QCOMPARE(log->matching("Error adding sound: ").size(), 1);
        QCOMPARE(folder(), (QStringList{"mine.mp3", "rain.mp3"}));
        QCOMPARE(a->selectedSoundId(), std::nullopt);
    }

    void addSoundOfTheInstalledFileKeepsIt()
    {
        setManifest({QStringLiteral("rain.mp3")});
        auto a = make();
        QVERIFY(runInit(*a));
        writeFile("mine.mp3", "my bytes");
        a->addSound();
        // Picking the file already in the folder must not delete it while clearing out the old
        // user sound: its bytes stay and it is selected with no error logged.
        picker->answer(inFolder("mine.mp3"));
        QCOMPARE(readFile("mine.mp3"), QByteArray("my bytes"));
        QCOMPARE(a->selectedSoundId(), QStringLiteral("mine"));
        QVERIFY(log->matching("Error").isEmpty());
    }

    void cancelledPickChangesNothing()
    {
        setManifest({QStringLiteral("rain.mp3")});
        auto a = make();
        QVERIFY(runInit(*a));
        writeFile("mine.mp3");
        a->addSound();
        // A cancelled pick removes nothing and does not clear the picker's cache.
        picker->answer(std::nullopt);
        QCOMPARE(folder(), (QStringList{"mine.mp3", "rain.mp3"}));
        QCOMPARE(picker->clears, 0);
    }

    // The chooser opens in the user's music folder, or at home where there
    // is none, never in whatever folder the program was started from.
    void qtFilePickerOpensInTheMusicFolder_data()
    {
        QTest::addColumn<bool>("haveMusic");
        QTest::newRow("a music folder") << true;
        QTest::newRow("none") << false;
    }
    void qtFilePickerOpensInTheMusicFolder()
    {
        QFETCH(bool, haveMusic);
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        // HOME is pointed at a temporary folder so the music folder is under the test's control.
        // The scope guard restores it even when a QVERIFY returns early.
        qputenv("HOME", home.path().toUtf8());
        const auto restore = qScopeGuard([&] { qputenv("HOME", oldHome); });
        if (haveMusic)
            QVERIFY(QDir(home.path()).mkdir("Music"));
        QtFilePicker qtPicker(nullptr);
        int answers = 0;
        // pickFile returns with the dialog still open, so the dialog is found afterwards among the
        // visible top-level widgets.
        qtPicker.pickFile({"mp3"}, [&](std::optional<QString>) { ++answers; });
        QFileDialog *dialog = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible())
                dialog = d;
        QVERIFY(dialog);
        const QString opened = dialog->directory().absolutePath();
        // Rejecting the dialog must call back exactly once.
        dialog->reject();
        QCOMPARE(answers, 1);
        QCOMPARE(opened, haveMusic ? home.filePath("Music") : home.path());
    }

    void qtFilePickerHandsBackTheChoice_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }
    void qtFilePickerHandsBackTheChoice()
    {
        QFETCH(bool, accept);
        const QString file = tmp->path() + "/chosen.mp3";
        QFile(file).open(QIODevice::WriteOnly);
        QtFilePicker qtPicker(nullptr);
        QList<std::optional<QString>> answers;
        qtPicker.pickFile({"mp3", "wav"}, [&](std::optional<QString> path) { answers << path; });
        QFileDialog *dialog = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible())
                dialog = d;
        QVERIFY(dialog);
        // The filter is built from the extensions passed to pickFile.
        QCOMPARE(dialog->nameFilters(), QStringList{"Audio (*.mp3 *.wav)"});
        QVERIFY(answers.isEmpty()); // nothing until the user answers
        if (accept) {
            dialog->selectFile(file);
            static_cast<QDialog *>(dialog)->accept(); // as the Open button does
        } else {
            dialog->reject();
        }
        // Each way of closing the dialog yields exactly one answer: the chosen path, or nullopt on
        // cancel.
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.first(), accept ? std::optional<QString>(file) : std::nullopt);
    }

};

// QTEST_MAIN supplies main and creates the application object the QFileDialog slots need before
// running every slot.
QTEST_MAIN(AudioProviderTest)
#include "test_audio_provider.moc"
