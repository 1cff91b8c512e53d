#include "platform/sync_folder.h"

#include "platform/preference_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <QSet>
#include <QMutex>
#include <QThread>
#include <QTimer>

QString SyncFolder::subfolder(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("BorritTimer"));
}

// Everything that touches the disk, on the folder's own thread.
class SyncFolderWorker : public QObject {
    Q_OBJECT
public:
    explicit SyncFolderWorker(QtSyncFolder *owner) : m_owner(owner) {}

    void start()
    {
        m_watcher = new QFileSystemWatcher(this);
        m_quiet = new QTimer(this);
        m_quiet->setSingleShot(true);
        m_quiet->setInterval(QtSyncFolder::kQuietMs);
        m_poll = new QTimer(this);
        m_poll->setSingleShot(true);
        connect(m_quiet, &QTimer::timeout, this, &SyncFolderWorker::scan);
        connect(m_poll, &QTimer::timeout, this, &SyncFolderWorker::scan);
        connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_quiet, qOverload<>(&QTimer::start));
        connect(m_watcher, &QFileSystemWatcher::fileChanged, m_quiet, qOverload<>(&QTimer::start));
    }

    void setFolder(const QString &folder)
    {
        m_folder = folder;
        unwatch();
        if (m_folder.isEmpty()) {
            m_quiet->stop();
            m_poll->stop();
            return;
        }
        scan();
    }

    void scan()
    {
        m_quiet->stop();
        if (m_folder.isEmpty())
            return;
        SyncFolder::Scan result;
        result.folder = m_folder;
        result.available = QFileInfo(m_folder).isDir();
        QStringList watch;
        if (result.available) {
            watch << m_folder;
            const QString sub = SyncFolder::subfolder(m_folder);
            if (QFileInfo(sub).isDir()) {
                watch << sub;
                const QFileInfoList entries = QDir(sub).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
                for (const QFileInfo &entry : entries) {
                    if (!entry.fileName().startsWith(QLatin1String("device-")))
                        continue;
                    DeviceFile file{entry.fileName(), {}};
                    QFile f(entry.absoluteFilePath());
                    // One unreadable file is skipped by the reader as not JSON.
                    if (entry.size() <= QtSyncFolder::kMaxFileBytes && f.open(QIODevice::ReadOnly))
                        file.bytes = f.readAll();
                    result.files.append(std::move(file));
                    watch << entry.absoluteFilePath();
                }
            }
        }
        // A folder that came or went changes what can be watched.
        const QStringList watched = m_watcher->directories() + m_watcher->files();
        const QStringList gone = QSet<QString>(watched.begin(), watched.end()).subtract(QSet<QString>(watch.begin(), watch.end())).values();
        if (!gone.isEmpty())
            m_watcher->removePaths(gone);
        QStringList added;
        for (const QString &p : std::as_const(watch))
            if (!watched.contains(p))
                added << p;
        if (!added.isEmpty())
            m_watcher->addPaths(added);
        m_poll->start(result.available ? QtSyncFolder::kPollMs : QtSyncFolder::kMissingRetryMs);
        emit m_owner->scanned(result);
    }

    void write(const QString &folder, const QString &name)
    {
        QByteArray data;
        {
            QMutexLocker lock(&m_pendingMutex);
            const auto it = m_pending.find(folder + u'\n' + name);
            if (it == m_pending.end())
                return; // a newer write of the same file went first
            data = *it;
            m_pending.erase(it);
        }
        SyncFolder::WriteResult result{folder, name, false, {}};
        const QString sub = SyncFolder::subfolder(folder);
        // The sync folder itself is never made: missing, it is unmounted or
        // was removed, and a new empty one would not be synced.
        if (!QFileInfo(folder).isDir())
            result.error = QStringLiteral("the folder is not there");
        // Another copy of the program, or the sync engine, may make it at the
        // same moment: a failed mkdir counts only when the folder is not there.
        else if (!QFileInfo(sub).isDir() && !QDir(folder).mkdir(QStringLiteral("BorritTimer"))
                 && !QFileInfo(sub).isDir())
            result.error = QStringLiteral("could not make the folder %1").arg(sub);
        else
            result.ok = PreferenceWriter::writeAtomically(QDir(sub).filePath(name), data, &result.error);
        emit m_owner->written(result);
    }

    // Hands data in; true when no write of it is queued yet.
    bool put(const QString &folder, const QString &name, const QByteArray &data)
    {
        QMutexLocker lock(&m_pendingMutex);
        const QString key = folder + u'\n' + name;
        const bool queued = m_pending.contains(key);
        m_pending.insert(key, data);
        return !queued;
    }

private:
    void unwatch()
    {
        const QStringList watched = m_watcher->directories() + m_watcher->files();
        if (!watched.isEmpty())
            m_watcher->removePaths(watched);
    }

    QtSyncFolder *m_owner;
    QString m_folder;
    QFileSystemWatcher *m_watcher = nullptr;
    QTimer *m_quiet = nullptr;
    QTimer *m_poll = nullptr;
    QMutex m_pendingMutex;
    QHash<QString, QByteArray> m_pending;
};

QtSyncFolder::QtSyncFolder(QObject *parent) : SyncFolder(parent), m_thread(new QThread), m_worker(new SyncFolderWorker(this))
{
    qRegisterMetaType<SyncFolder::Scan>();
    qRegisterMetaType<SyncFolder::WriteResult>();
    m_thread->setObjectName(QStringLiteral("sync folder"));
    m_worker->moveToThread(m_thread);
    m_thread->start();
    QMetaObject::invokeMethod(m_worker, &SyncFolderWorker::start, Qt::QueuedConnection);
}

QtSyncFolder::~QtSyncFolder()
{
    // What was handed in is written before the thread goes.
    waitUntilIdle();
    QMetaObject::invokeMethod(m_worker, [w = m_worker] { delete w; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

void QtSyncFolder::setFolder(const QString &folder)
{
    QMetaObject::invokeMethod(m_worker, [w = m_worker, folder] { w->setFolder(folder); }, Qt::QueuedConnection);
}

void QtSyncFolder::rescan()
{
    QMetaObject::invokeMethod(m_worker, &SyncFolderWorker::scan, Qt::QueuedConnection);
}

void QtSyncFolder::writeOwn(const QString &folder, const QString &name, const QByteArray &data)
{
    if (m_worker->put(folder, name, data))
        QMetaObject::invokeMethod(m_worker, [w = m_worker, folder, name] { w->write(folder, name); }, Qt::QueuedConnection);
}

void QtSyncFolder::waitUntilIdle()
{
    // Jobs run in order: once this one has run, everything before it has.
    QMetaObject::invokeMethod(m_worker, [] {}, Qt::BlockingQueuedConnection);
}

#include "sync_folder.moc"
