#pragma once

#include "platform/sync_folder.h"

#include <QMap>
#include <QStringList>
#include <memory>

// A folder held in memory that several fakes can share, as machines share a
// synced one. available false is an unmounted folder, writable false a
// read-only one.
struct FakeSharedFolder {
    bool available = true;
    bool writable = true;
    QMap<QString, QByteArray> files; // in the BorritTimer subfolder
};

// Answers scans on the next turn of the event loop; writes land at once and
// are recorded by name in writes.
class FakeSyncFolder final : public SyncFolder {
    Q_OBJECT
public:
    explicit FakeSyncFolder(std::shared_ptr<FakeSharedFolder> shared = std::make_shared<FakeSharedFolder>())
        : shared(std::move(shared))
    {
    }
    std::shared_ptr<FakeSharedFolder> shared;
    QString folder;
    QStringList writes;
    int scans = 0;

    void setFolder(const QString &f) override
    {
        folder = f;
        rescan();
    }
    void rescan() override
    {
        QMetaObject::invokeMethod(this, [this] { scanNow(); }, Qt::QueuedConnection);
    }
    void scanNow()
    {
        if (folder.isEmpty())
            return;
        ++scans;
        Scan scan{folder, shared->available, {}};
        if (shared->available)
            for (auto it = shared->files.cbegin(); it != shared->files.cend(); ++it)
                scan.files.append({it.key(), it.value()});
        emit scanned(scan);
    }
    void writeOwn(const QString &f, const QString &name, const QByteArray &data) override
    {
        WriteResult result{f, name, shared->available && shared->writable, {}};
        if (result.ok) {
            shared->files.insert(name, data);
            writes << name;
        } else {
            result.error = shared->available ? QStringLiteral("Permission denied") : QStringLiteral("the folder is not there");
        }
        QMetaObject::invokeMethod(this, [this, result] { emit written(result); }, Qt::QueuedConnection);
    }
    void waitUntilIdle() override {}
};
