#pragma once

#include "providers/store.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Assets;
class AudioPlayer;
class AudioPlayerFactory;
class FilePicker;
class PreferenceStore;
class QTimer;
class StandardDirectories;

// One available ambient sound.
struct SoundItem {
    QString id;       // base name, lower-cased, spaces to "_"
    QString name;     // base name with its first character upper-cased; for log lines
    QString filePath; // full path in the sound folder
    QString icon;     // Material Icons ligature, e.g. "water_drop"
    bool isBuiltIn = false;

    bool operator==(const SoundItem &) const = default;
};

// The ambient sound store: the folder of sound files under the
// application-support directory with the built-in sounds kept up to date, the
// remembered choice and volume, the looping ambient player with its fade-out,
// and the end-of-period sound on a second player.
class AudioProvider : public Store {
    Q_OBJECT
public:
    AudioProvider(PreferenceStore &prefs, StandardDirectories &directories, Assets &assets, FilePicker &picker,
                  AudioPlayerFactory &players, QObject *parent = nullptr);
    ~AudioProvider() override;

    const QList<SoundItem> &sounds() const { return m_sounds; }
    std::optional<QString> selectedSoundId() const { return m_selectedSoundId; }
    std::optional<QString> currentSoundId() const { return m_currentSoundId; }
    double volume() const { return m_volume; }
    bool isPlaying() const { return m_isPlaying; }
    bool ambientActive() const { return m_ambientActive; }
    std::optional<QString> soundsDirectory() const { return m_soundsDirectory; }
    bool isFading() const { return m_fadeTimer != nullptr; }

    // Folder, built-in sounds, list and preferences, in this order. Returns
    // at once: the built-in sounds are checked and written one per turn of the
    // event loop, so no frame waits for all of them; initFinished() follows the
    // last step, also after a failure. The root calls it once after the first frame.
    void init();
    // Lets the user pick a sound file, installs it as the one user sound and selects it.
    void addSound();

    // Playback, driven by the timer screen and the sound control.
    void startAmbientSound();
    void pauseAmbientSound();
    void stopAmbientSound();
    void selectSound(const std::optional<QString> &id);
    void setVolume(double value);
    void playFocusCompleteSound();
    void pause();
    void stop();
    void loadAndPlay(const QString &id);
    void playNotificationSound();
    void dispose() override;

    // The glyph for a sound, by keywords in its base name.
    static QString getIconForSound(const QString &baseName);
    // Built-in sound names with their extensions, in manifest order; empty on any error.
    QList<QPair<QString, QString>> loadSoundsManifest() const;

    static const QStringList kAudioExtensions;  // accepted, in order
    static const QStringList kPickerExtensions; // offered by the file picker, in order
    static constexpr int kFadeSteps = 20;
    static constexpr int kFadeStepMs = 50;
    static constexpr double kNotificationVolume = 0.8;

signals:
    void initFinished();

private:
    void setupSoundsDirectory();
    void copyDefaultSounds();
    void installNextDefaultSound();
    void installDefaultSound(const QString &name, const QString &ext);
    void loadSounds();
    void loadPreferences();
    void savePreferences();
    void onSoundPicked(const std::optional<QString> &path);
    void fadeStep();
    void finishFade();
    void onAmbientError(const QString &error);
    void notify();

    PreferenceStore &m_prefs;
    StandardDirectories &m_directories;
    Assets &m_assets;
    FilePicker &m_picker;
    std::unique_ptr<AudioPlayer> m_ambientPlayer;
    std::unique_ptr<AudioPlayer> m_notificationPlayer;

    QList<SoundItem> m_sounds;
    std::optional<QString> m_selectedSoundId;
    std::optional<QString> m_currentSoundId;
    double m_volume = 0.5;
    bool m_isPlaying = false;
    std::optional<QString> m_startingSound; // loaded, not yet heard: its success line is due
    bool m_ambientActive = false;
    std::optional<QString> m_soundsDirectory;
    bool m_initRunning = false;
    QList<QPair<QString, QString>> m_pendingInstalls; // built-in sounds init has still to check

    // The fade-out in progress: the next gain step and the volume it started from.
    QTimer *m_fadeTimer = nullptr;
    int m_fadeStep = 0;
    double m_fadeFrom = 0;
    bool m_disposed = false;
};
