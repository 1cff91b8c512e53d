// The sound library half of AudioProvider: the sound folder, the built-in
// sounds kept equal to the assets by digest, the list, the user's own sound
// and the preferences. Playback is in audio_provider_playback.cpp.
#include "providers/audio_provider.h"

#include "platform/assets.h"
#include "platform/audio_player.h"
#include "platform/file_picker.h"
#include "platform/preference_store.h"
#include "platform/standard_directories.h"
#include "providers/audio_provider_log.h"
#include "providers/stored_values.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcAudio, "borrit.audio")

const QStringList AudioProvider::kAudioExtensions = {QStringLiteral("mp3"), QStringLiteral("wav"), QStringLiteral("m4a"),
                                                     QStringLiteral("aac"), QStringLiteral("ogg"), QStringLiteral("flac")};
// The same six extensions as kAudioExtensions. This list is offered to the picker, while
// kAudioExtensions decides what is listed and accepted.
const QStringList AudioProvider::kPickerExtensions = {QStringLiteral("mp3"), QStringLiteral("wav"), QStringLiteral("aac"),
                                                      QStringLiteral("m4a"), QStringLiteral("ogg"), QStringLiteral("flac")};

namespace {
const QString kManifestAsset = QStringLiteral("assets/sounds/manifest.json");
const QString kSelectedSoundId = QStringLiteral("selectedSoundId");
const QString kSoundVolume = QStringLiteral("soundVolume");
// Followed by a sound's lower-case base name, this key holds the digest of the built-in file
// installed under that name. Its presence marks a file as once built-in.
const QString kSoundHashPrefix = QStringLiteral("soundHash_");
// Used when no volume is stored or the stored one is unreadable.
constexpr double kDefaultVolume = 0.5;

// Failures of file steps carry their message up to the step's guard.
[[noreturn]] void fail(const QString &message) { throw std::runtime_error(message.toStdString()); }

QString fileNameOf(const QString &path)
{
    // Splits on both / and \, so a backslash-separated path still gives the bare file name.
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    return path.split(separators).last();
}

QString baseNameOf(const QString &fileName)
{
    // Removes only the last extension: "rain.old.mp3" gives "rain.old", and ".mp3" gives empty
    // text.
    static const QRegularExpression finalExtension(QStringLiteral("\\.[^.]+$"));
    return QString(fileName).remove(finalExtension);
}

// The text after the last "."; a name without one is its own extension.
QString extensionOf(const QString &fileName)
{
    // For example, "Rain.MP3" gives "mp3". Without a dot, lastIndexOf gives -1, so the whole name
    // is taken.
    return fileName.mid(fileName.lastIndexOf(QLatin1Char('.')) + 1).toLower();
}

QString soundIdOf(const QString &fileName)
{
    // "Ocean Waves.mp3" gives "ocean_waves". Manifest names match an id only when written in that
    // form.
    return baseNameOf(fileName).toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
}

// The folder's direct entries that are files, hidden ones included.
QFileInfoList filesIn(const QString &dir)
{
    // Sorted by name, which sets the order of the user's files before loadSounds sorts them.
    return QDir(dir).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

void removeFile(const QString &path)
{
    QFile file(path);
    // Throws through fail(), so a caller's catch logs the message and the rest of that step is
    // skipped.
    if (!file.remove())
        fail(QStringLiteral("could not delete %1: %2").arg(path, file.errorString()));
}

QStringList namesOf(const QList<QPair<QString, QString>> &manifest)
{
    QStringList names;
    for (const auto &entry : manifest)
        names << entry.first;
    return names;
}
} // namespace

AudioProvider::AudioProvider(PreferenceStore &prefs, StandardDirectories &directories, Assets &assets,
                             FilePicker &picker, AudioPlayerFactory &players, QObject *parent)
    : Store(parent), m_prefs(prefs), m_directories(directories), m_assets(assets), m_picker(picker),
      m_ambientPlayer(players.createLoopingPlayer()), m_notificationPlayer(players.createEffectPlayer())
{
    // Failures found while a sound plays arrive later than the call that caused them.
    QPointer<AudioProvider> self(this);
    // Handlers can fire after the provider is destroyed; the QPointer turns them into no-ops then.
    m_ambientPlayer->setErrorHandler([self](const QString &error) {
        if (self)
            self->onAmbientError(error);
    });
    // A sound is reported as playing once it really plays, not when asked to.
    m_ambientPlayer->setStartedHandler([self] {
        // Cleared after logging, so only the first started report for the requested sound is
        // logged.
        if (self && self->m_startingSound) {
            qCDebug(lcAudio).noquote() << "Audio playing successfully: " + *self->m_startingSound;
            self->m_startingSound.reset();
        }
    });
    m_notificationPlayer->setErrorHandler([](const QString &error) {
        qCWarning(lcAudio).noquote() << "Error playing notification sound: " + error;
    });
}

AudioProvider::~AudioProvider()
{
    // Disposes only if that has not happened yet, so an explicit dispose() followed by destruction
    // runs it once.
    if (!m_disposed)
        dispose();
}

void AudioProvider::init()
{
    // A second call while the install queue is still draining is ignored.
    if (m_initRunning)
        return;
    m_initRunning = true;
    // Setting up the folder and removing retired sounds run at once. A failure in either skips the
    // installs, the listing and the preferences, yet still emits initFinished.
    try {
        setupSoundsDirectory();
        copyDefaultSounds();
    } catch (const std::exception &e) {
        qCWarning(lcAudio).noquote() << "Error initialising sounds: " + QString::fromStdString(e.what());
        m_pendingInstalls.clear();
        m_initRunning = false;
        emit initFinished();
        return;
    }
    // Installs then run one per event-loop turn, so the event loop keeps running between asset
    // copies.
    QTimer::singleShot(0, this, &AudioProvider::installNextDefaultSound);
}

void AudioProvider::installNextDefaultSound()
{
    // Disposal stops the chain; initFinished is then never emitted and m_initRunning stays set.
    if (m_disposed)
        return;
    if (!m_pendingInstalls.isEmpty()) {
        const auto [name, ext] = m_pendingInstalls.takeFirst();
        // Catches and logs its own failures, so one bad sound does not stop the rest of the queue.
        installDefaultSound(name, ext);
        QTimer::singleShot(0, this, &AudioProvider::installNextDefaultSound);
        return;
    }
    // The folder is listed and the preferences read only after the last install.
    loadSounds();
    loadPreferences();
    m_initRunning = false;
    emit initFinished();
}

void AudioProvider::setupSoundsDirectory()
{
    const QString support = m_directories.applicationSupportDirectory();
    if (support.isEmpty())
        fail(QStringLiteral("no application-support directory"));
    // Assigned before the folder is made, so it stays set even when mkpath fails below.
    m_soundsDirectory = support + QStringLiteral("/sounds");
    if (!QDir().mkpath(*m_soundsDirectory))
        fail(QStringLiteral("could not create %1").arg(*m_soundsDirectory));
}

QList<QPair<QString, QString>> AudioProvider::loadSoundsManifest() const
{
    QList<QPair<QString, QString>> manifest;
    try {
        const std::optional<QByteArray> text = m_assets.load(kManifestAsset);
        if (!text)
            fail(QStringLiteral("asset %1 not found").arg(kManifestAsset));
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(*text, &parseError);
        if (parseError.error != QJsonParseError::NoError)
            fail(parseError.errorString());
        if (!doc.isObject())
            fail(QStringLiteral("the manifest is not an object"));
        const QJsonValue sounds = doc.object().value(QStringLiteral("sounds"));
        if (!sounds.isArray())
            fail(QStringLiteral("\"sounds\" is not an array"));
        for (const QJsonValue &item : sounds.toArray()) {
            const QJsonValue name = item.toObject().value(QStringLiteral("name"));
            const QJsonValue ext = item.toObject().value(QStringLiteral("ext"));
            if (!name.isString() || !ext.isString())
                fail(QStringLiteral("a sound without a text \"name\" and \"ext\""));
            // A repeated name keeps its first position but takes the last ext: "rain"/"wav"
            // followed by "rain"/"mp3" gives one entry, "rain"/"mp3".
            const auto same = [&](const auto &entry) { return entry.first == name.toString(); };
            const auto it = std::find_if(manifest.begin(), manifest.end(), same);
            if (it != manifest.end())
                it->second = ext.toString();
            else
                manifest.append({name.toString(), ext.toString()});
        }
    } catch (const std::exception &e) {
        qCWarning(lcAudio).noquote() << "Error loading sounds manifest: " + QString::fromStdString(e.what());
        // Any problem empties the whole manifest, which callers treat as having no built-in
        // sounds.
        return {};
    }
    return manifest;
}

// Removes retired built-in sounds now and queues the manifest's entries for
// installDefaultSound; a failed removal ends init.
void AudioProvider::copyDefaultSounds()
{
    // Cleared first, so a call that returns early queues nothing.
    m_pendingInstalls.clear();
    if (!m_soundsDirectory)
        return;
    const QString dir = *m_soundsDirectory;
    const QList<QPair<QString, QString>> manifest = loadSoundsManifest();
    // Without a manifest, no file is removed, since none can be shown to be retired.
    if (manifest.isEmpty()) {
        qCDebug(lcAudio).noquote() << "No sounds in manifest";
        return;
    }
    const QStringList names = namesOf(manifest);

    // A file that once was installed as a built-in sound, and no longer is one.
    if (QFileInfo(dir).isDir()) {
        for (const QFileInfo &file : filesIn(dir)) {
            const QString base = baseNameOf(file.fileName()).toLower();
            // A file is removed only when a digest is stored for its lower-case base name and the
            // manifest no longer names it. The user's own files have no digest and stay.
            if (!m_prefs.getString(kSoundHashPrefix + base) || names.contains(base))
                continue;
            removeFile(file.filePath());
            // The digest goes only after the file is gone, so a failed delete is tried again at
            // the next init.
            m_prefs.remove(kSoundHashPrefix + base);
            m_prefs.flush();
            qCDebug(lcAudio).noquote() << "Removed old default sound: " + file.fileName();
        }
    }

    m_pendingInstalls = manifest;
}

// One manifest entry: old formats go, and the asset is written unless the
// folder already holds it under the digest stored for it.
void AudioProvider::installDefaultSound(const QString &name, const QString &ext)
{
    if (!m_soundsDirectory)
        return;
    const QString dir = *m_soundsDirectory;
    try {
        // Every other known extension of the same name goes. For example, "rain"/"mp3" removes a
        // leftover rain.wav; other names are left alone.
        for (const QString &other : kAudioExtensions) {
            const QString old = dir + QLatin1Char('/') + name + QLatin1Char('.') + other;
            if (other == ext || !QFileInfo::exists(old))
                continue;
            removeFile(old);
            qCDebug(lcAudio).noquote() << "Removed old format: " + name + QLatin1Char('.') + other;
        }
        const QString asset = QStringLiteral("assets/sounds/") + name + QLatin1Char('.') + ext;
        // The digest alone tells whether the installed file is current; the
        // sound itself is read only to write it.
        const std::optional<QString> digest = m_assets.md5(asset);
        // Thrown to the catch below: this sound is logged and skipped, and the queue carries on.
        if (!digest)
            fail(QStringLiteral("asset %1 not found").arg(asset));
        const QString target = dir + QLatin1Char('/') + name + QLatin1Char('.') + ext;
        // A missing file or a changed asset digest both lead to the asset being written again.
        if (QFileInfo::exists(target) && m_prefs.getString(kSoundHashPrefix + name).value_or(QString()) == *digest)
            return;
        const std::optional<QByteArray> bytes = m_assets.load(asset);
        if (!bytes)
            fail(QStringLiteral("asset %1 not found").arg(asset));
        // Written aside and renamed, so a failed write leaves no half file.
        QSaveFile out(target);
        const bool written = out.open(QIODevice::WriteOnly) && out.write(*bytes) == bytes->size() && out.commit();
        // Released whether or not the write worked.
        m_assets.release(asset);
        if (!written)
            fail(QStringLiteral("could not write %1: %2").arg(target, out.errorString()));
        // The digest is stored only after a successful commit, so a failed write is retried at the
        // next init.
        m_prefs.setString(kSoundHashPrefix + name, *digest);
        m_prefs.flush();
        qCDebug(lcAudio).noquote() << "Updated default sound: " + name + QLatin1Char('.') + ext;
    } catch (const std::exception &e) {
        qCWarning(lcAudio).noquote() << "Error copying default sound " + name + ": " + QString::fromStdString(e.what());
    }
}

void AudioProvider::loadSounds()
{
    // Cleared first. A missing folder leaves the list empty and returns without emitting
    // changed().
    m_sounds.clear();
    if (!m_soundsDirectory || !QFileInfo(*m_soundsDirectory).isDir())
        return;
    const QStringList builtIn = namesOf(loadSoundsManifest());
    for (const QFileInfo &file : filesIn(*m_soundsDirectory)) {
        const QString fileName = file.fileName();
        if (!kAudioExtensions.contains(extensionOf(fileName)))
            continue;
        const QString base = baseNameOf(fileName);
        SoundItem item;
        item.id = soundIdOf(fileName);
        // Only the first letter is upper-cased: "ocean waves" becomes "Ocean waves", and the rest
        // keeps its case.
        item.name = base.isEmpty() ? base : base.left(1).toUpper() + base.mid(1);
        item.filePath = file.filePath();
        item.icon = getIconForSound(base);
        // Compares the lower-case, underscored id with the manifest's names.
        item.isBuiltIn = builtIn.contains(item.id);
        m_sounds.append(item);
    }
    // Built-in sounds come first in manifest order, then the user's by name. The sort is stable,
    // so equal names keep the folder's order.
    std::stable_sort(m_sounds.begin(), m_sounds.end(), [&builtIn](const SoundItem &a, const SoundItem &b) {
        if (a.isBuiltIn && b.isBuiltIn)
            return builtIn.indexOf(a.id) < builtIn.indexOf(b.id);
        if (a.isBuiltIn != b.isBuiltIn)
            return a.isBuiltIn;
        return a.name < b.name; // UTF-16 code units, case-sensitive
    });
    qCDebug(lcAudio).noquote() << QStringLiteral("Loaded %1 sounds from storage").arg(m_sounds.size());
    notify();
}

QString AudioProvider::getIconForSound(const QString &baseName)
{
    static const QList<QPair<QStringList, QString>> table = {
        {{QStringLiteral("rain")}, QStringLiteral("thunderstorm")},
        {{QStringLiteral("water"), QStringLiteral("ocean"), QStringLiteral("wave")}, QStringLiteral("water_drop")},
        {{QStringLiteral("fire"), QStringLiteral("campfire")}, QStringLiteral("local_fire_department")},
        {{QStringLiteral("forest"), QStringLiteral("nature"), QStringLiteral("bird")}, QStringLiteral("park")},
        {{QStringLiteral("wind")}, QStringLiteral("air")},
        {{QStringLiteral("thunder"), QStringLiteral("storm")}, QStringLiteral("flash_on")},
        {{QStringLiteral("cafe"), QStringLiteral("coffee")}, QStringLiteral("coffee")},
        {{QStringLiteral("night"), QStringLiteral("cricket")}, QStringLiteral("nights_stay")},
    };
    const QString name = baseName.toLower();
    // The first match in table order wins: "rain_thunder" gets "thunderstorm" because the rain row
    // comes before the thunder row.
    for (const auto &[keywords, glyph] : table)
        for (const QString &keyword : keywords)
            if (name.contains(keyword))
                return glyph;
    return QStringLiteral("music_note");
}

void AudioProvider::addSound()
{
    qCDebug(lcAudio).noquote() << "Opening file picker for new sound...";
    QPointer<AudioProvider> self(this);
    // The answer may arrive after destruction or disposal; it is dropped then.
    m_picker.pickFile(kPickerExtensions, [self](std::optional<QString> path) {
        if (self && !self->m_disposed)
            self->onSoundPicked(path);
    });
}

void AudioProvider::onSoundPicked(const std::optional<QString> &path)
{
    // A cancelled or empty pick does nothing.
    if (!path || path->isEmpty())
        return;
    const QString fileName = fileNameOf(*path);
    qCDebug(lcAudio).noquote() << "Selected file: " + fileName + ", path: " + *path;
    // Without a sound folder, set by init, the pick is ignored.
    if (!m_soundsDirectory)
        return;
    const QString dir = *m_soundsDirectory;
    try {
        // Checked before anything is deleted, so a bad pick costs the user nothing.
        if (!kAudioExtensions.contains(extensionOf(fileName)))
            fail(QStringLiteral("%1 is not a supported audio file").arg(fileName));
        const QFileInfo source(*path);
        if (!source.isFile() || !source.isReadable())
            fail(QStringLiteral("%1 cannot be read").arg(*path));
        const QString destination = dir + QLatin1Char('/') + fileName;
        // The user may pick the file that is already installed: it must survive.
        const bool alreadyInstalled = source.canonicalFilePath() == QFileInfo(destination).canonicalFilePath();

        const QStringList builtIn = namesOf(loadSoundsManifest());
        if (QFileInfo(dir).isDir()) {
            // Every file whose base name is not built-in goes, whatever its extension, so at most
            // one custom sound stays. A failure partway leaves the earlier removals done.
            for (const QFileInfo &file : filesIn(dir)) {
                if (builtIn.contains(baseNameOf(file.fileName()).toLower()))
                    continue;
                if (alreadyInstalled && file.fileName() == fileName)
                    continue;
                removeFile(file.filePath());
                qCDebug(lcAudio).noquote() << "Removed old custom sound: " + file.fileName();
            }
        }
        if (!alreadyInstalled) {
            // A pick named like a built-in sound replaces that built-in file here, since the loop
            // above spares built-in names.
            if (QFileInfo::exists(destination))
                removeFile(destination);
            QFile in(*path);
            if (!in.copy(destination))
                fail(QStringLiteral("could not copy %1 to %2: %3").arg(*path, destination, in.errorString()));
        }
        qCDebug(lcAudio).noquote() << "Copied sound to: " + destination;
        // Reached only after a successful copy.
        m_picker.clearTemporaryFiles();
        qCDebug(lcAudio).noquote() << "Cleared file picker temporary cache";
        loadSounds();
        // Selected by the id derived from the file name, the same id loadSounds gave the copied
        // file.
        selectSound(soundIdOf(fileName));
    } catch (const std::exception &e) {
        qCWarning(lcAudio).noquote() << "Error adding sound: " + QString::fromStdString(e.what());
    }
}

void AudioProvider::loadPreferences()
{
    // A missing or unreadable value leaves no sound selected.
    m_selectedSoundId = storedString(m_prefs, kSelectedSoundId, lcAudio());
    // The slider only sets 0..1: a value beyond it was edited by hand and
    // goes to the nearer end.
    m_volume = storedDoubleIn(m_prefs, kSoundVolume, 0.0, 1.0, lcAudio()).value_or(kDefaultVolume);
    notify();
}

void AudioProvider::savePreferences()
{
    // With no selection, the key is removed, so loading it back gives no selection.
    if (m_selectedSoundId)
        m_prefs.setString(kSelectedSoundId, *m_selectedSoundId);
    else
        m_prefs.remove(kSelectedSoundId);
    m_prefs.setDouble(kSoundVolume, m_volume);
    m_prefs.flush();
}

void AudioProvider::notify()
{
    // After dispose(), no further changed() signals are emitted.
    if (!m_disposed)
        emit changed();
}
