/*
 * Makes a folder's writes fail for lack of space in one of two ways. The first mounts a 64 KiB
 * tmpfs over the folder and fills it with a filler file. The second lowers the process's file size
 * limit. fill picks the way by whether the mount succeeded, and free undoes either one. The
 * destructor calls free and then detaches the mount. The saved limit and signal handler live in
 * file-wide variables shared by every instance.
 */
#include "support/full_disk.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/mount.h>
#include <sys/resource.h>

namespace {
// 8192 bytes: once filled, a file may grow to 8 KiB before further writes fail.
constexpr rlim_t kLimitBytes = 8192;
rlimit g_savedLimit{};
void (*g_savedHandler)(int) = SIG_DFL;
} // namespace

std::unique_ptr<FullDisk> FullDisk::tmpfs(const QString &folder)
{
    std::unique_ptr<FullDisk> disk(new FullDisk);
    disk->folder = folder;
    QDir().mkpath(folder);
    // Mounting needs privilege. On failure why is set and m_mounted stays false, so fill falls
    // back to the size limit.
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") != 0)
        disk->why = QStringLiteral("cannot mount a tmpfs here (") + QString::fromLocal8Bit(std::strerror(errno)) +
                    QStringLiteral("); the file size limit row covers a full disk");
    else
        disk->m_mounted = true;
    return disk;
}

std::unique_ptr<FullDisk> FullDisk::sizeLimit(const QString &folder)
{
    std::unique_ptr<FullDisk> disk(new FullDisk);
    disk->folder = folder;
    QDir().mkpath(folder);
    return disk;
}

FullDisk::~FullDisk()
{
    free();
    if (m_mounted)
        ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
}

bool FullDisk::fill()
{
    if (m_mounted) {
        QFile filler(folder + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const QByteArray chunk(1024, 'f');
        // Writes 1 KiB chunks until a write comes up short or a flush fails, which is when the 64
        // KiB tmpfs has no room left.
        while (filler.write(chunk) == chunk.size() && filler.flush()) {
        }
        return true;
    }
    // A write past the limit fails with EFBIG, as one on a full disk fails
    // with ENOSPC, once the signal that would end the process is ignored.
    g_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &g_savedLimit);
    rlimit limited = g_savedLimit;
    limited.rlim_cur = kLimitBytes;
    m_limited = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    return m_limited;
}

void FullDisk::free()
{
    if (m_mounted)
        QFile::remove(folder + QStringLiteral("/filler"));
    if (m_limited) {
        // Puts back the limit and handler that fill saved, and clears m_limited so a second free
        // or the destructor does nothing more.
        setrlimit(RLIMIT_FSIZE, &g_savedLimit);
        std::signal(SIGXFSZ, g_savedHandler);
        m_limited = false;
    }
}
