#include "platform/preference_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <unistd.h>

PreferenceWriter::PreferenceWriter(QString path, std::function<void()> written)
    : m_path(std::move(path)), m_written(std::move(written)), m_thread([this] { run(); })
{
}

PreferenceWriter::~PreferenceWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void PreferenceWriter::write(PreferenceValues snapshot)
{
    {
        std::lock_guard lock(m_mutex);
        m_pending = std::move(snapshot);
    }
    m_wake.notify_one();
}

void PreferenceWriter::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_pending && !m_busy; });
}

bool PreferenceWriter::isIdle()
{
    std::lock_guard lock(m_mutex);
    return !m_pending && !m_busy;
}

std::optional<PreferenceWriter::Result> PreferenceWriter::takeResult()
{
    std::lock_guard lock(m_mutex);
    return std::exchange(m_result, std::nullopt);
}

void PreferenceWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_pending || m_stop; });
        if (!m_pending)
            return; // stopping, and nothing left to write
        PreferenceValues snapshot = std::move(*m_pending);
        m_pending.reset();
        m_busy = true;
        lock.unlock();

        const QByteArray data = serializePreferences(snapshot, m_lastSize);
        m_lastSize = data.size();
        snapshot = {}; // the values go back to being the GUI thread's alone
        Result result;
        result.ok = writeAtomically(m_path, data, &result.error);
        if (result.ok)
            ++m_writes;

        lock.lock();
        m_result = result;
        m_busy = false;
        if (!m_pending)
            m_idle.notify_all();
        if (m_written) {
            lock.unlock();
            m_written();
            lock.lock();
        }
    }
}

bool PreferenceWriter::writeAtomically(const QString &path, const QByteArray &data, QString *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const bool exists = QFileInfo::exists(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    // The file holds the user's history. A file that is there already hands
    // its own mode to the one replacing it.
    if (!exists && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        *error = file.errorString();
        file.cancelWriting();
        file.commit();
        return false;
    }
    errno = 0;
    const qint64 written = file.write(data);
    if (written != data.size() || !file.flush()) {
        // A full disk shows as a short write with no error of the file's own:
        // the reason is in errno.
        const int reason = errno;
        if (file.error() != QFileDevice::NoError)
            *error = file.errorString();
        else if (reason != 0)
            *error = QString::fromLocal8Bit(std::strerror(reason));
        else
            *error = QStringLiteral("only %1 of %2 bytes were written").arg(written).arg(data.size());
        file.cancelWriting();
        file.commit();
        return false;
    }
    // QSaveFile syncs before its rename but ignores a failure there, which is
    // where some file systems first report a full disk: a file renamed into
    // place would then be empty.
    if (::fsync(file.handle()) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        file.commit();
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

QStringList PreferenceWriter::removeLeftovers(const QString &path)
{
    // QSaveFile writes beside the file it replaces (the target, for a link),
    // under the file's name and six random letters.
    QStringList files{path};
    const QFileInfo info(path);
    if (info.isSymLink())
        files.append(info.symLinkTarget());
    QStringList removed;
    for (const QString &file : std::as_const(files)) {
        const QFileInfo target(file);
        const QRegularExpression temporary(QLatin1Char('^') + QRegularExpression::escape(target.fileName()) +
                                           QStringLiteral("\\.[A-Za-z0-9]{6}$"));
        const QFileInfoList entries = target.absoluteDir().entryInfoList(
            {target.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
        for (const QFileInfo &entry : entries) {
            if (!temporary.match(entry.fileName()).hasMatch() || entry.ownerId() != ::geteuid())
                continue;
            if (QFile::remove(entry.absoluteFilePath()))
                removed.append(entry.absoluteFilePath());
        }
    }
    return removed;
}
