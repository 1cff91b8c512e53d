#include "platform/assets.h"

#include <QFile>

std::optional<QByteArray> QtAssets::load(const QString &path) const
{
    QFile file(QStringLiteral(":/") + path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

std::unique_ptr<QIODevice> QtAssets::open(const QString &path) const
{
    auto file = std::make_unique<QFile>(QStringLiteral(":/") + path);
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}
