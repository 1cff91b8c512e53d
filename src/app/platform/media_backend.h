#pragma once

#include <QString>

// The native media libraries behind the audio players.
class MediaBackend {
public:
    MediaBackend() = default;
    virtual ~MediaBackend() = default;
    MediaBackend(const MediaBackend &) = delete;
    MediaBackend &operator=(const MediaBackend &) = delete;

    // Loads the back-end; only the first call does work. False when it is
    // unusable, with the reason in lastError().
    virtual bool initialize() = 0;
    virtual QString lastError() const = 0;
};

// Qt Multimedia: the back-end counts as present when Qt finds any audio
// output or a media plug-in to decode with.
class QtMediaBackend final : public MediaBackend {
public:
    bool initialize() override;
    QString lastError() const override { return m_error; }

private:
    bool m_done = false;
    bool m_ok = false;
    QString m_error;
};
