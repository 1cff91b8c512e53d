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
};

// Assets compiled in as Qt resources under ":/".
class QtAssets final : public Assets {
public:
    std::optional<QByteArray> load(const QString &path) const override;
    std::unique_ptr<QIODevice> open(const QString &path) const override;
};
