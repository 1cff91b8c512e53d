#pragma once

#include "platform/assets.h"
#include "platform/audio_player.h"
#include "platform/digest.h"
#include "platform/file_picker.h"
#include "platform/standard_directories.h"

#include <QBuffer>
#include <QList>
#include <QMap>
#include <QStringList>

// Records every call, e.g. "setFilePath(/tmp/x/rain.flac)", "setVolume(0.57)",
// "play"; setVolume values also go to volumes as numbers. failOn names an
// operation that throws; reportError() stands for a failure found later.
// A play() starts the sound at once, or with startLater only at reportStarted().
class FakeAudioPlayer final : public AudioPlayer {
public:
    QStringList calls;
    QList<double> volumes;
    QString failOn;
    bool isPlaying = false;
    bool hasSource = false;
    std::optional<qint64> length = 30000; // what duration() gives once a source is set
    bool released = false;
    bool startLater = false;

    void stop() override { note(QStringLiteral("stop")); isPlaying = false; }
    void setFilePath(const QString &path) override { note(QStringLiteral("setFilePath"), path); hasSource = true; }
    void setAsset(const QString &path) override { note(QStringLiteral("setAsset"), path); hasSource = true; }
    void setLoopMode(LoopMode mode) override
    {
        note(QStringLiteral("setLoopMode"), mode == LoopMode::All ? QStringLiteral("all") : QStringLiteral("off"));
    }
    void setVolume(double volume) override
    {
        note(QStringLiteral("setVolume"), QString::number(volume));
        volumes << volume;
    }
    void play() override
    {
        note(QStringLiteral("play"));
        isPlaying = true;
        if (!startLater && m_onStarted)
            m_onStarted();
    }
    void pause() override { note(QStringLiteral("pause")); isPlaying = false; }
    bool playing() const override { return isPlaying; }
    std::optional<qint64> duration() const override { return hasSource ? length : std::nullopt; }
    void release() override { note(QStringLiteral("release")); released = true; isPlaying = false; }
    void setErrorHandler(std::function<void(const QString &)> handler) override { m_onError = std::move(handler); }
    void setStartedHandler(std::function<void()> handler) override { m_onStarted = std::move(handler); }

    void reportError(const QString &error)
    {
        isPlaying = false;
        if (m_onError)
            m_onError(error);
    }
    void reportStarted()
    {
        if (m_onStarted)
            m_onStarted();
    }
    void clear() { calls.clear(); volumes.clear(); }

private:
    void note(const QString &op, const QString &arg = {})
    {
        calls << (arg.isNull() ? op : op + QLatin1Char('(') + arg + QLatin1Char(')'));
        if (op == failOn)
            throw AudioPlayerError(QStringLiteral("%1 failed").arg(op));
    }
    std::function<void(const QString &)> m_onError;
    std::function<void()> m_onStarted;
};

// Hands out fake players and keeps them for the test to look at.
class FakeAudioPlayerFactory final : public AudioPlayerFactory {
public:
    FakeAudioPlayer *looping = nullptr;
    FakeAudioPlayer *effect = nullptr;
    std::unique_ptr<AudioPlayer> createLoopingPlayer() override { return make(looping); }
    std::unique_ptr<AudioPlayer> createEffectPlayer() override { return make(effect); }

private:
    static std::unique_ptr<AudioPlayer> make(FakeAudioPlayer *&keep)
    {
        auto player = std::make_unique<FakeAudioPlayer>();
        keep = player.get();
        return player;
    }
};

// Keeps the request; the test answers it with answer().
class FakeFilePicker final : public FilePicker {
public:
    QStringList extensions;
    int picks = 0;
    int clears = 0;
    std::function<void(std::optional<QString>)> pending;

    void pickFile(const QStringList &exts, std::function<void(std::optional<QString>)> done) override
    {
        extensions = exts;
        ++picks;
        pending = std::move(done);
    }
    void clearTemporaryFiles() override { ++clears; }
    // A folder request is kept in pending too, its title in folderTitle.
    QString folderTitle;
    int folderPicks = 0;
    void pickFolder(const QString &title, const QString &, std::function<void(std::optional<QString>)> done) override
    {
        folderTitle = title;
        ++folderPicks;
        pending = std::move(done);
    }
    void answer(const std::optional<QString> &path)
    {
        auto done = std::move(pending);
        pending = nullptr;
        if (done)
            done(path);
    }
};

class FakeStandardDirectories final : public StandardDirectories {
public:
    explicit FakeStandardDirectories(QString path = {}) : supportPath(std::move(path)) {}
    QString supportPath;
    QString applicationSupportDirectory() const override { return supportPath; }
};

// Assets from a map of path to bytes; records which ones were read and released.
class FakeAssets final : public Assets {
public:
    QMap<QString, QByteArray> files;
    mutable QStringList loaded;
    mutable QStringList released;
    void release(const QString &path) const override { released << path; }
    std::optional<QByteArray> load(const QString &path) const override
    {
        const auto it = files.constFind(path);
        if (it == files.cend())
            return std::nullopt;
        loaded << path;
        return *it;
    }
    // Known without reading, as the compiled-in table is.
    std::optional<QString> md5(const QString &path) const override
    {
        const auto it = files.constFind(path);
        if (it == files.cend())
            return std::nullopt;
        return md5Hex(*it);
    }
    std::unique_ptr<QIODevice> open(const QString &path) const override
    {
        const std::optional<QByteArray> bytes = load(path);
        if (!bytes)
            return nullptr;
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(*bytes);
        buffer->open(QIODevice::ReadOnly);
        return buffer;
    }
};
