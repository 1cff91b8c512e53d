/*
 * Builds an AudioProvider over fakes rooted in a fresh temporary directory. setUp() creates the
 * fakes, and make() or ready() then builds a provider on them. The helpers seed the asset
 * manifest, write and read files in the sounds folder, and filter the captured log lines. ready()
 * returns a provider that has finished init and has a sound selected, with the recorded
 * looping-player calls and the log emptied so a test sees only what follows.
 */
#pragma once

#include "providers/audio_provider.h"
#include "support/fake_audio.h"
#include "support/fake_preference_store.h"
#include "support/log_capture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Runs init to its end (it goes on over a few turns of the event loop).
inline bool runInit(AudioProvider &a)
{
    // The spy exists before init() is called, so a signal emitted during the call is counted;
    // otherwise it waits up to ten seconds.
    QSignalSpy done(&a, &AudioProvider::initFinished);
    a.init();
    return done.count() == 1 || done.wait(10000);
}

// An AudioProvider on a temporary support folder with fakes for the rest: small
// test manifests, a picker the test answers, players that record every call,
// and the "borrit.audio" log. setUp() before each test, tearDown() after.
class AudioProviderFixture {
protected:
    std::unique_ptr<QTemporaryDir> tmp;
    std::unique_ptr<FakeStandardDirectories> dirs;
    std::unique_ptr<FakeAssets> assets;
    std::unique_ptr<FakePreferenceStore> prefs;
    std::unique_ptr<FakeFilePicker> picker;
    std::unique_ptr<FakeAudioPlayerFactory> players;
    std::unique_ptr<LogCapture> log;

    QString soundsDir() const { return tmp->path() + QStringLiteral("/support/sounds"); }
    QString inFolder(const QString &name) const { return soundsDir() + QLatin1Char('/') + name; }

    // A manifest of "name.ext" entries, each with its asset bytes "<name> v1".
    void setManifest(const QStringList &entries)
    {
        QStringList items;
        for (const QString &entry : entries) {
            // The entry is split at its first dot: "ocean_waves.flac" gives name "ocean_waves" and
            // ext "flac", while "a.b.c" gives "a" and "b.c".
            const QString name = entry.section(QLatin1Char('.'), 0, 0), ext = entry.section(QLatin1Char('.'), 1);
            items << QStringLiteral("{\"name\": \"%1\", \"ext\": \"%2\"}").arg(name, ext);
            // Asset bytes such as "rain v1" differ from the default "old" that writeFile() puts in
            // the folder, so a test can tell a refreshed copy from a stale one.
            assets->files[QStringLiteral("assets/sounds/") + entry] = (name + QStringLiteral(" v1")).toUtf8();
        }
        // For rain.flac alone this is {"sounds": [{"name": "rain", "ext": "flac"}]}.
        assets->files[QStringLiteral("assets/sounds/manifest.json")] =
            QStringLiteral("{\"sounds\": [%1]}").arg(items.join(QStringLiteral(", "))).toUtf8();
    }

    void writeFile(const QString &name, const QByteArray &bytes = "old")
    {
        QDir().mkpath(soundsDir());
        QFile f(inFolder(name));
        // On failure QVERIFY records it and returns from this function, so nothing is written.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QByteArray readFile(const QString &name) const
    {
        QFile f(inFolder(name));
        // A missing file and an empty file both give an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Hidden files are listed too, and sorting by name keeps comparisons stable.
    QStringList folder() const { return QDir(soundsDir()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    std::unique_ptr<AudioProvider> make()
    {
        // Needs setUp() first, since every fake is dereferenced here.
        return std::make_unique<AudioProvider>(*prefs, *dirs, *assets, *picker, *players);
    }

    std::unique_ptr<AudioProvider> ready(const std::optional<QString> &selected = QStringLiteral("rain"))
    {
        setManifest({QStringLiteral("rain.flac"), QStringLiteral("ocean_waves.flac")});
        auto a = make();
        if (!runInit(*a))
            qFatal("AudioProvider::init did not finish");
        a->selectSound(selected);
        // The factory set looping when the provider created its looping player; clear() empties
        // calls and volumes only.
        players->looping->clear();
        log->clear();
        return a;
    }

    static QStringList ids(const AudioProvider &a)
    {
        QStringList out;
        for (const SoundItem &s : a.sounds())
            out << s.id;
        return out;
    }

    // The library's own log lines about files, in order.
    QStringList fileLog() const
    {
        QStringList out;
        for (const QString &line : log->texts())
            if (line.startsWith(QLatin1String("Removed ")) || line.startsWith(QLatin1String("Updated "))
                || line.startsWith(QLatin1String("Error copying")))
                out << line;
        return out;
    }

    // Polls for up to three seconds and fails the test if the fade is still running.
    static void waitForFade(AudioProvider &a) { QTRY_VERIFY_WITH_TIMEOUT(!a.isFading(), 3000); }

    void setUp()
    {
        tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp->isValid());
        // The support path lies inside the temporary directory, matching soundsDir().
        dirs = std::make_unique<FakeStandardDirectories>(tmp->path() + QStringLiteral("/support"));
        assets = std::make_unique<FakeAssets>();
        prefs = std::make_unique<FakePreferenceStore>();
        picker = std::make_unique<FakeFilePicker>();
        players = std::make_unique<FakeAudioPlayerFactory>();
        log = std::make_unique<LogCapture>("borrit.audio");
    }

    // Only the log capture is dropped; the other fakes stay until the next setUp() replaces them.
    void tearDown() { log.reset(); }
};
