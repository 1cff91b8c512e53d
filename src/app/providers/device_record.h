#pragma once

#include "platform/sync_folder.h"

#include "providers/history_entry.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What one machine shares through the sync folder: its own history in the
// stored "focusHistory" form, its unlocked achievements and its all-time
// counters. Each machine writes only its own file, device-<id>.json, and
// reads everyone's; the shared view is their sum.
struct DeviceRecord {
    static constexpr int kFormatVersion = 1;

    int formatVersion = kFormatVersion;
    QString deviceId;
    QString deviceName;
    QString writtenAt; // ISO 8601, UTC; for people reading the file
    OrderedHistory history;
    QStringList unlockedAchievements;
    qint64 totalPomodoros = 0;

    // The file's text: one JSON object, "focusHistory" in its stored form.
    QByteArray toJson() const;
    // nullopt, with the reason, for anything but a complete file of a format
    // this build reads (a newer version included).
    static std::optional<DeviceRecord> fromJson(const QByteArray &json, QString *error = nullptr);

    // The file name a device owns.
    static QString fileName(const QString &deviceId);
    // A fresh random device id.
    static QString newDeviceId();

    // The same figures, whenever and wherever written.
    bool sameContent(const DeviceRecord &other) const;
};

// What the other machines' files add up to, and the files left out.
struct OtherDevices {
    QList<DeviceRecord> records; // by device id
    struct Skipped {
        QString name;
        QString reason;
    };
    QList<Skipped> skipped;

    qint64 totalPomodoros() const;
    QStringList unlockedAchievements() const; // each once, in order of first appearance
};

// Reads the other machines' files among files. Our own file (ownId) is left
// out silently: this machine's live values stand in for it. Conflict copies
// (of anyone's file, ours included), files that are not complete records of
// a known version, and files whose content names another device than their
// name are skipped with the reason. Names that are not device files (the
// sync engine's temporary files, ours) are ignored.
OtherDevices readOtherDevices(const QString &ownId, const QList<DeviceFile> &files);

// The sum of histories, in the order given: per day, pomodoros and focus
// time add up and the categories are united in order of first appearance.
// Days come out in order of their date keys.
OrderedHistory mergeHistories(const QList<const OrderedHistory *> &histories);

// This machine's history and the others' together, the records taken in
// order of device id so every machine sees the same category order.
OrderedHistory sharedHistory(const QString &ownId, const OrderedHistory &own, const QList<DeviceRecord> &others);
