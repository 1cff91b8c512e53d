#include "platform/assets.h"

#include "platform/digest.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QResource>
#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcAssets, "borrit.assets")

// Generated at build time (tools/asset_digests.cmake): path under the source
// tree to MD5.
const QHash<QString, QString> &compiledAssetDigests();

namespace {
// The folder App was loaded from: the host loads it by absolute path, tests
// through their run path; the sound module lies beside it in both.
QString appLibraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&appLibraryFolder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

// Loads the module that holds the ambient loops, once per process. It stays
// loaded: load() hands out bytes that point into it.
bool soundModuleLoaded()
{
    static const bool loaded = [] {
        const QString folder = appLibraryFolder();
        QLibrary module(folder + QStringLiteral("/" BORRIT_SOUND_MODULE));
        module.setLoadHints(QLibrary::PreventUnloadHint);
        if (folder.isEmpty() || !module.load()) {
            qCWarning(lcAssets).noquote() << "Error loading the built-in sounds: "
                                                 + (folder.isEmpty() ? QStringLiteral("App's folder is unknown")
                                                                     : module.errorString());
            return false;
        }
        return true;
    }();
    return loaded;
}

// The resource path of an asset; the sound module is loaded first when the
// asset is one of ours that is not registered yet.
QString resourcePath(const QString &path)
{
    QString resource = QStringLiteral(":/") + path;
    if (compiledAssetDigests().contains(path) && !QResource(resource).isValid())
        soundModuleLoaded();
    return resource;
}
} // namespace

std::optional<QString> Assets::md5(const QString &path) const
{
    const std::optional<QByteArray> bytes = load(path);
    if (!bytes)
        return std::nullopt;
    return md5Hex(*bytes);
}

std::optional<QByteArray> QtAssets::load(const QString &path) const
{
    const QResource resource(resourcePath(path));
    if (!resource.isValid() || !QFileInfo(resource.absoluteFilePath()).isFile())
        return std::nullopt;
    // Stored uncompressed (sounds do not compress): the bytes are used in
    // place, without a copy; the resource lives as long as its library, and
    // neither library is unloaded while the program runs.
    if (resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size()));
    return resource.uncompressedData();
}

std::unique_ptr<QIODevice> QtAssets::open(const QString &path) const
{
    auto file = std::make_unique<QFile>(resourcePath(path));
    if (!file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}

std::optional<QString> QtAssets::md5(const QString &path) const
{
    // Any asset built in has its digest in the table, whether or not its
    // library is loaded yet.
    const auto it = compiledAssetDigests().constFind(path);
    if (it != compiledAssetDigests().cend())
        return *it;
    return Assets::md5(path);
}

namespace {
// Whether [begin, end) lies in one file mapping that was never writable.
bool inReadOnlyFileMapping(quintptr begin, quintptr end)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        // "start-end perms offset dev inode path"
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || !fields[5].startsWith('/'))
            continue;
        const QList<QByteArray> range = fields[0].split('-');
        bool ok1 = false, ok2 = false;
        const quintptr from = range.value(0).toULongLong(&ok1, 16), to = range.value(1).toULongLong(&ok2, 16);
        if (ok1 && ok2 && from <= begin && end <= to)
            return fields[1].size() == 4 && fields[1][0] == 'r' && fields[1][1] == '-';
    }
    return false;
}
} // namespace

void QtAssets::release(const QString &path) const
{
    // Not resourcePath(): releasing never loads the module.
    const QResource resource(QStringLiteral(":/") + path);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression || !resource.data())
        return;
    // Only whole pages inside the asset: whatever shares its first and last
    // page stays as it is.
    const auto page = quintptr(sysconf(_SC_PAGESIZE));
    const auto data = reinterpret_cast<quintptr>(resource.data());
    const quintptr begin = (data + page - 1) & ~(page - 1);
    const quintptr end = (data + quintptr(resource.size())) & ~(page - 1);
    // A private mapping loses what was written to it: only never-writable
    // file pages, which come back unchanged from the file.
    if (end <= begin || !inReadOnlyFileMapping(begin, end))
        return;
    if (madvise(reinterpret_cast<void *>(begin), end - begin, MADV_DONTNEED) != 0)
        qCDebug(lcAssets) << "madvise failed for" << path;
}
