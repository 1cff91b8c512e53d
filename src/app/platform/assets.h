#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>
#include <optional>

// The application's bundled files, by their path under the source tree
// ("assets/sounds/manifest.json").
class Assets {
public:
    Assets() = default;
    virtual ~Assets() = default;
    Assets(const Assets &) = delete;
    Assets &operator=(const Assets &) = delete;

    // All bytes of the asset; nullopt when there is no such asset.
    virtual std::optional<QByteArray> load(const QString &path) const = 0;
    // The asset opened for reading, for streaming to a decoder; nullptr when missing.
    virtual std::unique_ptr<QIODevice> open(const QString &path) const = 0;
    // MD5 of the asset's bytes, 32 lower-case hexadecimal digits; nullopt when
    // missing. By default computed from load().
    virtual std::optional<QString> md5(const QString &path) const;
    // The caller is done with the bytes load() gave for the asset: memory
    // that holds them only for this process is given back. The bytes stay
    // readable (read again when touched). By default nothing happens.
    virtual void release(const QString &path) const { Q_UNUSED(path); }
};

// Assets compiled in as Qt resources under ":/". The ambient loops live in a
// module beside App (BorritSounds), loaded the first time one is read.
class QtAssets final : public Assets {
public:
    std::optional<QByteArray> load(const QString &path) const override;
    std::unique_ptr<QIODevice> open(const QString &path) const override;
    // Taken from a table made at build time, so no asset is read (and the
    // sound module is not loaded) for it.
    std::optional<QString> md5(const QString &path) const override;
    // The loops are used in place in the module's read-only pages, which stay
    // resident once read (19 MB after a first start installs them); their
    // pages are unmapped here, to be read from the file again if needed.
    void release(const QString &path) const override;
};
