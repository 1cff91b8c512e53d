#include "screens/sound_button.h"
#include "support/audio_provider_fixture.h"

#include <QTest>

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
