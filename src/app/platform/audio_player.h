#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

// What an audio player operation throws when it fails; what() names the cause.
class AudioPlayerError : public std::runtime_error {
public:
    explicit AudioPlayerError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// One audio output with one source at a time. Operations return once the
// request has been made; a failure known at once is thrown as AudioPlayerError,
// one found later (a file that does not decode, an output that fails) goes to
// the error handler.
class AudioPlayer {
public:
    enum class LoopMode { Off, All };

    AudioPlayer() = default;
    virtual ~AudioPlayer() = default;
    AudioPlayer(const AudioPlayer &) = delete;
    AudioPlayer &operator=(const AudioPlayer &) = delete;

    // Stops playback and goes back to the start; the source stays loaded.
    virtual void stop() = 0;
    // Sets a local audio file as the source and starts loading it.
    virtual void setFilePath(const QString &path) = 0;
    // Sets an application asset ("assets/sounds/x.m4a") as the source.
    virtual void setAsset(const QString &assetPath) = 0;
    // All repeats the source endlessly; Off plays it once.
    virtual void setLoopMode(LoopMode mode) = 0;
    // Linear gain from 0.0 to 1.0; applies to what plays next, also while playing.
    virtual void setVolume(double volume) = 0;
    // Starts, or resumes after pause, playback of the source.
    virtual void play() = 0;
    // Pauses at the current position.
    virtual void pause() = 0;
    // Whether it was told to play and has not paused, stopped, ended or failed since.
    virtual bool playing() const = 0;
    // Length of the loaded source in milliseconds, once known.
    virtual std::optional<qint64> duration() const = 0;
    // Frees the source and the output; every later operation fails.
    virtual void release() = 0;
    // Receives failures found after the call that caused them, on the GUI thread.
    virtual void setErrorHandler(std::function<void(const QString &)> handler) = 0;
    // Receives the moment a play() has really started the sound (the output
    // runs), on the GUI thread; a sound that fails to decode never gets there.
    virtual void setStartedHandler(std::function<void()> handler) = 0;
};

// Makes the two kinds of player the app uses.
class AudioPlayerFactory {
public:
    AudioPlayerFactory() = default;
    virtual ~AudioPlayerFactory() = default;
    AudioPlayerFactory(const AudioPlayerFactory &) = delete;
    AudioPlayerFactory &operator=(const AudioPlayerFactory &) = delete;

    // A player whose loop has no gap at the seam, for the ambient sound.
    virtual std::unique_ptr<AudioPlayer> createLoopingPlayer() = 0;
    // A player for short one-shot sounds.
    virtual std::unique_ptr<AudioPlayer> createEffectPlayer() = 0;
};

class Assets;
class MediaBackend;

// Qt Multimedia players: a gapless decoder-fed sink for loops, QMediaPlayer
// for one-shot sounds.
class QtAudioPlayerFactory final : public AudioPlayerFactory {
public:
    QtAudioPlayerFactory(MediaBackend &backend, Assets &assets) : m_backend(backend), m_assets(assets) {}
    std::unique_ptr<AudioPlayer> createLoopingPlayer() override;
    std::unique_ptr<AudioPlayer> createEffectPlayer() override;

private:
    MediaBackend &m_backend;
    Assets &m_assets;
};
