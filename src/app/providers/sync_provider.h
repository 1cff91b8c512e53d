#pragma once

#include "platform/sync_folder.h"
#include "providers/device_record.h"
#include "providers/store.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

class Clock;

// This machine's side of the sync folder: keeps its own device file up to
// date and reads the other machines' files into others(). Empty others()
// means the local view: sync is off, or its folder is not there (unmounted),
// which turns it off until the folder is back. Nothing here touches the
// history's or the achievements' stored values.
class SyncProvider : public Store {
    Q_OBJECT
public:
    SyncProvider(SyncFolder &folder, Clock &clock, QObject *parent = nullptr);

    // The folder and this profile's device id; an empty folder turns sync off.
    void configure(const QString &folder, const QString &deviceId);
    // This machine's values. Written to its file once per event-loop turn,
    // when they differ from what the file holds, while the folder is there.
    void publish(const OrderedHistory &history, const QStringList &unlockedAchievements, qint64 totalPomodoros);
    // Reads the folder again (the window became active).
    void rescan();

    bool isOn() const { return !m_folder.isEmpty(); }
    // On, and its folder was there at the last look.
    bool isActive() const { return isOn() && m_available; }
    QString folder() const { return m_folder; }
    QString deviceId() const { return m_deviceId; }
    // The other machines' records while active; empty otherwise.
    const QList<DeviceRecord> &others() const { return m_others.records; }
    qint64 othersTotalPomodoros() const { return m_others.totalPomodoros(); }
    QStringList othersUnlockedAchievements() const { return m_others.unlockedAchievements(); }
    // Whether the latest write of this machine's file failed.
    bool writeFailing() const { return m_writeFailing; }

    void dispose() override;

private:
    void onScanned(const SyncFolder::Scan &scan);
    void onWritten(const SyncFolder::WriteResult &result);
    void writeSoon();
    void writeNow();
    void setOthers(OtherDevices others);

    SyncFolder &m_folderService;
    Clock &m_clock;
    QString m_folder;
    QString m_deviceId;
    bool m_available = false;
    bool m_everScanned = false; // of this folder
    std::optional<DeviceRecord> m_own;
    std::optional<DeviceRecord> m_written; // what the file holds, as far as we know
    bool m_writeQueued = false;
    bool m_writeFailing = false;
    OtherDevices m_others;
    QHash<QString, size_t> m_toldSkips; // file name -> content of the skip already logged
};
