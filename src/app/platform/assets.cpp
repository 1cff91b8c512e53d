#include "platform/assets.h"

#include <QFile>
#include <QFileInfo>
#include <QResource>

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
