#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

// A file found in the sync folder's BorritTimer subfolder, as read.
struct DeviceFile {
    QString name;
    QByteArray bytes;
};

class QThread;
class SyncFolderWorker;

// A folder that a sync engine (Syncthing, a cloud client, a network share)
// carries between machines. Everything that touches it runs off the GUI
// thread; the answers come back as signals on the thread that owns it.
// Only <folder>/BorritTimer/ is read, and only the one file handed to
// writeOwn() is ever written there.
class SyncFolder : public QObject {
    Q_OBJECT
public:
    struct Scan {
        QString folder;          // the folder that was read
        bool available = false;  // it exists and is a folder
        QList<DeviceFile> files; // the files of its BorritTimer subfolder
    };
    struct WriteResult {
        QString folder;
        QString name;
        bool ok = false;
        QString error;
    };

    using QObject::QObject;
    ~SyncFolder() override = default;

    // The folder to read and watch; empty stops. A scan follows.
    virtual void setFolder(const QString &folder) = 0;
    // Reads the folder again now (the window became active, say).
    virtual void rescan() = 0;
    // Replaces <folder>/BorritTimer/<name> atomically with data. Writes
    // coalesce: one still waiting is replaced by a newer one. A folder that
    // is not there is not made.
    virtual void writeOwn(const QString &folder, const QString &name, const QByteArray &data) = 0;
    // Waits until what was handed in is written: for quitting and tests.
    virtual void waitUntilIdle() = 0;

    // The subfolder the files live in.
    static QString subfolder(const QString &folder);

signals:
    // After setFolder(), rescan(), and whenever the folder changes on disk.
    void scanned(const SyncFolder::Scan &scan);
    void written(const SyncFolder::WriteResult &result);
};

// Reads and writes on a thread of its own. A QFileSystemWatcher there
// watches the folder, its subfolder and the files in it; changes arrive in
// bursts (a sync engine writes, then renames), so a scan waits for a short
// quiet spell. While the folder is missing it is looked for again every few
// seconds, and every minute a scan catches what a watcher cannot see
// (network file systems).
class QtSyncFolder final : public SyncFolder {
    Q_OBJECT
public:
    explicit QtSyncFolder(QObject *parent = nullptr);
    ~QtSyncFolder() override;

    void setFolder(const QString &folder) override;
    void rescan() override;
    void writeOwn(const QString &folder, const QString &name, const QByteArray &data) override;
    void waitUntilIdle() override;

    static constexpr int kQuietMs = 250;
    static constexpr int kMissingRetryMs = 3000;
    static constexpr int kPollMs = 60000;
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

private:
    QThread *m_thread;
    SyncFolderWorker *m_worker; // lives on m_thread
};

Q_DECLARE_METATYPE(SyncFolder::Scan)
Q_DECLARE_METATYPE(SyncFolder::WriteResult)
