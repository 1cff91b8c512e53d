#include "platform/assets.h"

#include "platform/digest.h"

#include <QFile>
#include <QFileInfo>
#include <QResource>

// Generated at build time (tools/asset_digests.cmake): path under the source
// tree to MD5.
const QHash<QString, QString> &compiledAssetDigests();

std::optional<QString> Assets::md5(const QString &path) const
{
    const std::optional<QByteArray> bytes = load(path);
    if (!bytes)
        return std::nullopt;
    return md5Hex(*bytes);
}

std::optional<QByteArray> QtAssets::load(const QString &path) const
{
    const QResource resource(QStringLiteral(":/") + path);
    if (!resource.isValid() || !QFileInfo(resource.absoluteFilePath()).isFile())
        return std::nullopt;
    // Stored uncompressed (sounds do not compress): the bytes are used in
    // place, without a copy; the resource lives as long as the library.
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size()));
    return resource.uncompressedData();
}

std::unique_ptr<QIODevice> QtAssets::open(const QString &path) const
{
    auto file = std::make_unique<QFile>(QStringLiteral(":/") + path);
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}

std::optional<QString> QtAssets::md5(const QString &path) const
{
    const auto it = compiledAssetDigests().constFind(path);
    if (it != compiledAssetDigests().cend() && QResource(QStringLiteral(":/") + path).isValid())
        return *it;
    return Assets::md5(path);
}
