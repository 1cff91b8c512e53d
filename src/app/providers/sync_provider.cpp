/*
 * Links the folder service's asynchronous scan and write results to this machine's record and the
 * other machines' records. configure() resets the per-folder state and points the service at the
 * new folder; onScanned() tracks availability and rebuilds others(); both publish() and scans
 * schedule a write. writeSoon() merges requests into one queued writeNow(), which skips content
 * the file is known to hold; onWritten() drops that knowledge on failure.
 */
#include "providers/sync_provider.h"

#include "platform/clock.h"

#include <QDateTime>
#include <QDir>
#include <QLoggingCategory>
#include <QSysInfo>
#include <QTimer>

Q_LOGGING_CATEGORY(lcSync, "borrit.sync")

SyncProvider::SyncProvider(SyncFolder &folder, Clock &clock, QObject *parent)
    : Store(parent), m_folderService(folder), m_clock(clock)
{
    connect(&m_folderService, &SyncFolder::scanned, this, &SyncProvider::onScanned);
    connect(&m_folderService, &SyncFolder::written, this, &SyncProvider::onWritten);
}

void SyncProvider::configure(const QString &folder, const QString &deviceId)
{
    // An unchanged folder and id return early, keeping availability, the written record and the
    // logged skips.
    if (folder == m_folder && deviceId == m_deviceId)
        return;
    m_folder = folder;
    m_deviceId = deviceId;
    // This state belongs to the old folder; it stays cleared until the new folder's first scan.
    m_available = false;
    m_everScanned = false;
    m_written.reset();
    m_writeFailing = false;
    m_toldSkips.clear();
    if (m_folder.isEmpty())
        qCInfo(lcSync).noquote() << "Syncing is off";
    else
        qCInfo(lcSync).noquote() << QStringLiteral("Syncing through %1 as device %2").arg(m_folder, m_deviceId);
    m_folderService.setFolder(m_folder);
    // others() empties at once; a later scan of the new folder fills it.
    setOthers({});
    emit changed();
}

void SyncProvider::publish(const OrderedHistory &history, const QStringList &unlockedAchievements, qint64 totalPomodoros)
{
    DeviceRecord own;
    own.deviceId = m_deviceId;
    own.deviceName = QSysInfo::machineHostName();
    own.history = history;
    own.unlockedAchievements = unlockedAchievements;
    own.totalPomodoros = totalPomodoros;
    m_own = std::move(own);
    writeSoon();
}

void SyncProvider::rescan()
{
    if (isOn())
        m_folderService.rescan();
}

void SyncProvider::writeSoon()
{
    // Several publishes or scans in one turn queue a single write; nothing is queued while
    // inactive or before the first publish().
    if (m_writeQueued || !isActive() || !m_own)
        return;
    m_writeQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_writeQueued = false;
        writeNow();
    });
}

void SyncProvider::writeNow()
{
    // Checked again because the folder can change or vanish between queueing and running; an empty
    // id has no file name.
    if (!isActive() || !m_own || m_deviceId.isEmpty())
        return;
    // configure() may have changed the id after publish() built the record.
    m_own->deviceId = m_deviceId;
    if (m_written && m_written->sameContent(*m_own))
        return;
    // nowMicros() divided by 1000 gives the milliseconds fromMSecsSinceEpoch expects, e.g.
    // 2,500,000 µs becomes 2,500 ms; the ISODate text keeps whole seconds.
    m_own->writtenAt = QDateTime::fromMSecsSinceEpoch(m_clock.nowMicros() / 1000, Qt::UTC).toString(Qt::ISODate);
    m_written = m_own; // a failure forgets it again, so the next change tries anew
    m_folderService.writeOwn(m_folder, DeviceRecord::fileName(m_deviceId), m_own->toJson());
}

void SyncProvider::onWritten(const SyncFolder::WriteResult &result)
{
    // A result for an earlier folder, arriving after configure(), is ignored.
    if (result.folder != m_folder)
        return;
    if (!result.ok) {
        m_written.reset();
        // Logged once per run of failures; m_writeFailing also reports the state through
        // writeFailing().
        if (!m_writeFailing)
            qCWarning(lcSync).noquote() << QStringLiteral("Could not write this machine's file %1 in %2 (%3); "
                                                          "the history on this machine is untouched")
                                               .arg(result.name, m_folder, result.error);
        m_writeFailing = true;
        return;
    }
    if (m_writeFailing)
        qCInfo(lcSync).noquote() << QStringLiteral("This machine's file %1 is written again").arg(result.name);
    m_writeFailing = false;
}

void SyncProvider::onScanned(const SyncFolder::Scan &scan)
{
    // Late scans of a previous folder, or scans after sync was turned off, change nothing.
    if (scan.folder != m_folder || m_folder.isEmpty())
        return;
    if (!scan.available) {
        // Warns on this folder's first scan or when it was just there, not on each repeated
        // missing scan.
        if (m_available || !m_everScanned)
            qCWarning(lcSync).noquote() << QStringLiteral("The sync folder %1 is not there; syncing is off until it is back")
                                               .arg(m_folder);
        m_everScanned = true;
        m_available = false;
        m_written.reset(); // the file may be gone with it
        // changed() fires only when there were records to clear.
        if (!m_others.records.isEmpty()) {
            setOthers({});
            emit changed();
        }
        return;
    }
    if (!m_available && m_everScanned)
        qCInfo(lcSync).noquote() << QStringLiteral("The sync folder %1 is back").arg(m_folder);
    // Becoming active forces setOthers() and changed() below even when the records match, e.g.
    // both empty, so observers see isActive() flip.
    const bool becameActive = !m_available;
    m_everScanned = true;
    m_available = true;

    OtherDevices others = readOtherDevices(m_deviceId, scan.files);
    // One line per file, again only once it has changed.
    QHash<QString, size_t> told;
    for (const OtherDevices::Skipped &s : std::as_const(others.skipped)) {
        // The fingerprint hashes the file's bytes with the reason, so a skip is logged again only
        // when either changes; skips that disappear drop out when m_toldSkips is replaced.
        size_t content = 0;
        for (const DeviceFile &f : scan.files)
            if (f.name == s.name)
                content = qHash(f.bytes) ^ qHash(s.reason);
        told.insert(s.name, content);
        const auto before = m_toldSkips.constFind(s.name);
        if (before == m_toldSkips.constEnd() || *before != content)
            qCWarning(lcSync).noquote() << QStringLiteral("Skipping %1 in the sync folder: %2").arg(s.name, s.reason);
    }
    m_toldSkips = told;

    // Our own file missing (deleted, or the folder came back empty) is written again.
    const QString ownName = DeviceRecord::fileName(m_deviceId);
    const bool ownThere = std::any_of(scan.files.cbegin(), scan.files.cend(), [&](const DeviceFile &f) { return f.name == ownName; });
    // Forgetting m_written keeps writeNow() from skipping, so the writeSoon() below recreates the
    // file.
    if (!ownThere && !m_writeQueued)
        m_written.reset();

    // Records are compared pairwise in order, so a reordering counts as a change.
    bool same = others.records.size() == m_others.records.size();
    for (qsizetype i = 0; same && i < others.records.size(); ++i)
        same = others.records.at(i).sameContent(m_others.records.at(i));
    // The skipped list is updated on every scan without emitting changed().
    m_others.skipped = others.skipped;
    if (!same || becameActive) {
        setOthers(std::move(others));
        emit changed();
    }
    writeSoon();
}

void SyncProvider::setOthers(OtherDevices others)
{
    m_others = std::move(others);
}

void SyncProvider::dispose()
{
    // A pending write runs synchronously here before waiting for the folder service to go idle.
    if (m_writeQueued) {
        m_writeQueued = false;
        writeNow();
    }
    m_folderService.waitUntilIdle();
}
