/*
 * Serializes one machine's shared record (device id, name, achievements, all-time pomodoro count
 * and focus history) to the device-<id>.json text and reads it back with strict checks.
 * readOtherDevices walks the sync folder's files in name order and turns each valid other-machine
 * file into a DeviceRecord. Every conflict copy, broken file or file whose content names the wrong
 * device is reported as skipped with a reason. OtherDevices then sums counters and unites
 * achievements across those records. sharedHistory puts this machine's history among the others in
 * device-id order and hands them to mergeHistories, which adds up each day's figures.
 */
#include "providers/device_record.h"

#include "providers/stored_values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {
const QString kDevicePrefix = QStringLiteral("device-");

QString jsonText(const QString &text)
{
    // QJsonDocument escapes what JSON needs; the brackets come off.
    const QByteArray a = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // Wrapping the text in a one-element array lets QJsonDocument do the escaping. Dropping the
    // first and last byte removes the brackets and leaves the quoted string, e.g. ["a\"b"] becomes
    // "a\"b".
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}

// Names the sync engines give the copies they keep of a file changed on two
// machines at once: Syncthing's "x.sync-conflict-<date>-<time>-<id>.json",
// Dropbox's, Nextcloud's and ownCloud's "x (… conflicted copy …).json" and
// "x_conflict-<date>.json".
bool isConflictCopy(const QString &name)
{
    // Any file matching one of these patterns is set aside before its name is checked as a device
    // file, even if it also looks like one.
    return name.contains(QLatin1String(".sync-conflict-")) || name.contains(QLatin1String("conflicted copy"), Qt::CaseInsensitive) ||
           name.contains(QLatin1String("_conflict-"));
}

const QRegularExpression &deviceFileName()
{
    // The id part allows 1 to 64 letters, digits, '_' or '-'. A name with any extra text (a
    // temporary suffix, a conflict tag) does not match.
    static const QRegularExpression re(QStringLiteral("^device-([A-Za-z0-9_-]{1,64})\\.json$"));
    return re;
}
} // namespace

QString DeviceRecord::fileName(const QString &deviceId)
{
    return kDevicePrefix + deviceId + QStringLiteral(".json");
}

QString DeviceRecord::newDeviceId()
{
    // Two 32-bit system-random values, each written as 8 zero-padded hex digits, give a
    // 16-character id. That id fits the device file name pattern.
    QString id;
    for (int i = 0; i < 2; ++i)
        id += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    return id;
}

bool DeviceRecord::sameContent(const DeviceRecord &o) const
{
    // writtenAt is left out, so two writes of the same figures at different times compare equal.
    return formatVersion == o.formatVersion && deviceId == o.deviceId && deviceName == o.deviceName &&
           history.keys() == o.history.keys() && history.entries() == o.history.entries() &&
           unlockedAchievements == o.unlockedAchievements && totalPomodoros == o.totalPomodoros;
}

QByteArray DeviceRecord::toJson() const
{
    // Written by hand so "focusHistory" is exactly the stored text, members
    // in their stored order; one member per line for people reading it.
    QStringList ids;
    for (const QString &id : unlockedAchievements)
        ids << jsonText(id);
    QString out;
    // Members go out in a fixed order, each followed by a newline. fromJson looks them up by name,
    // so this order is not required for reading back.
    out += QStringLiteral("{\n\"formatVersion\":%1,\n").arg(formatVersion);
    out += QStringLiteral("\"deviceId\":%1,\n").arg(jsonText(deviceId));
    out += QStringLiteral("\"deviceName\":%1,\n").arg(jsonText(deviceName));
    out += QStringLiteral("\"writtenAt\":%1,\n").arg(jsonText(writtenAt));
    out += QStringLiteral("\"unlockedAchievements\":[%1],\n").arg(ids.join(u','));
    out += QStringLiteral("\"totalPomodoros\":%1,\n").arg(totalPomodoros);
    out += QStringLiteral("\"focusHistory\":") + history.toJson() + QStringLiteral("\n}\n");
    return out.toUtf8();
}

std::optional<DeviceRecord> DeviceRecord::fromJson(const QByteArray &json, QString *error)
{
    auto fail = [error](const QString &why) -> std::optional<DeviceRecord> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(QStringLiteral("not complete JSON (%1 at byte %2)").arg(parseError.errorString()).arg(parseError.offset));
    if (!doc.isObject())
        return fail(QStringLiteral("not a JSON object"));
    const QJsonObject o = doc.object();
    const QJsonValue version = o.value(QLatin1String("formatVersion"));
    // The version must be a whole number of at least 1. A value like 1.5 or 0 fails here. A
    // version above kFormatVersion is refused separately, with both numbers in the reason.
    if (!version.isDouble() || version.toDouble() != double(version.toInteger()) || version.toInteger() < 1)
        return fail(QStringLiteral("no format version"));
    if (version.toInteger() > kFormatVersion)
        return fail(QStringLiteral("format version %1, newer than this build reads (%2)")
                        .arg(version.toInteger())
                        .arg(kFormatVersion));
    DeviceRecord r;
    r.formatVersion = int(version.toInteger());
    const QJsonValue id = o.value(QLatin1String("deviceId"));
    if (!id.isString() || id.toString().isEmpty())
        return fail(QStringLiteral("no device id"));
    r.deviceId = id.toString();
    // A missing or non-text name or timestamp reads as an empty string rather than failing the
    // record.
    r.deviceName = o.value(QLatin1String("deviceName")).toString();
    r.writtenAt = o.value(QLatin1String("writtenAt")).toString();
    const QJsonValue ids = o.value(QLatin1String("unlockedAchievements"));
    if (!ids.isArray())
        return fail(QStringLiteral("\"unlockedAchievements\" is not a list"));
    for (const QJsonValue &v : ids.toArray()) {
        if (!v.isString())
            return fail(QStringLiteral("\"unlockedAchievements\" is not a list of texts"));
        r.unlockedAchievements << v.toString();
    }
    const QJsonValue total = o.value(QLatin1String("totalPomodoros"));
    if (!total.isDouble() || total.toDouble() != double(total.toInteger()))
        return fail(QStringLiteral("\"totalPomodoros\" is not an integer"));
    // A negative whole count is read as 0. A fraction such as 3.5 fails the record instead.
    r.totalPomodoros = std::max<qint64>(0, total.toInteger());
    const QJsonValue history = o.value(QLatin1String("focusHistory"));
    if (!history.isObject())
        return fail(QStringLiteral("\"focusHistory\" is not an object"));
    // The entries are read by the same rules as this machine's own history.
    QString historyError;
    // The object is written back to compact text and parsed by OrderedHistory::fromJson. Any entry
    // of the wrong shape therefore rejects the whole record.
    std::optional<OrderedHistory> parsed = OrderedHistory::fromJson(
        QString::fromUtf8(QJsonDocument(history.toObject()).toJson(QJsonDocument::Compact)), &historyError);
    if (!parsed)
        return fail(QStringLiteral("\"focusHistory\": ") + historyError);
    r.history = std::move(*parsed);
    return r;
}

qint64 OtherDevices::totalPomodoros() const
{
    qint64 sum = 0;
    for (const DeviceRecord &r : records)
        sum = saturatingAdd(sum, r.totalPomodoros);
    return sum;
}

QStringList OtherDevices::unlockedAchievements() const
{
    QStringList out;
    for (const DeviceRecord &r : records)
        for (const QString &id : r.unlockedAchievements)
            if (!out.contains(id))
                out << id;
    return out;
}

OtherDevices readOtherDevices(const QString &ownId, const QList<DeviceFile> &files)
{
    OtherDevices out;
    QList<DeviceFile> sorted = files;
    // Sorting by name makes the records, and so achievement and history order, the same whatever
    // order the folder listing came in.
    std::sort(sorted.begin(), sorted.end(), [](const DeviceFile &a, const DeviceFile &b) { return a.name < b.name; });
    const QString ownName = DeviceRecord::fileName(ownId);
    const QString ownStem = kDevicePrefix + ownId;
    for (const DeviceFile &f : std::as_const(sorted)) {
        if (!f.name.startsWith(kDevicePrefix))
            continue;
        if (isConflictCopy(f.name)) {
            // The copy counts as ours only when the character after device-<ownId> is not a
            // letter, digit or '-'. With ownId "ab", "device-ab.sync-conflict-…" is ours, while
            // "device-abc.sync-conflict-…" belongs to another device.
            const bool ours = f.name.startsWith(ownStem) && !ownId.isEmpty() &&
                              !(f.name.size() > ownStem.size() && (f.name.at(ownStem.size()).isLetterOrNumber() || f.name.at(ownStem.size()) == u'-'));
            out.skipped.append({f.name, ours ? QStringLiteral("a conflict copy of this machine's own file")
                                             : QStringLiteral("a conflict copy made by the sync engine")});
            continue;
        }
        const QRegularExpressionMatch m = deviceFileName().match(f.name);
        if (!m.hasMatch() || f.name == ownName)
            continue; // a temporary file, or ours
        QString error;
        std::optional<DeviceRecord> r = DeviceRecord::fromJson(f.bytes, &error);
        if (!r) {
            out.skipped.append({f.name, error});
            continue;
        }
        // The id inside the file must equal the id in its name. The reason quotes at most 64
        // characters of the id found.
        if (r->deviceId != m.captured(1)) {
            out.skipped.append({f.name, QStringLiteral("it holds the device id \"%1\"").arg(r->deviceId.left(64))});
            continue;
        }
        out.records.append(std::move(*r));
    }
    return out;
}

OrderedHistory mergeHistories(const QList<const OrderedHistory *> &histories)
{
    // QMap keeps days sorted by key, which gives the output its date-key order regardless of the
    // input histories' own order.
    QMap<QString, HistoryEntry> days; // ordered by date key
    for (const OrderedHistory *h : histories) {
        for (qsizetype i = 0; i < h->size(); ++i) {
            const QString &key = h->keys().at(i);
            const HistoryEntry &e = h->entries().at(i);
            auto it = days.find(key);
            if (it == days.end())
                it = days.insert(key, HistoryEntry{key, 0, 0, {}});
            // A damaged negative figure counts as 0, as it does locally.
            it->pomodoros = saturatingAdd(it->pomodoros, std::max<qint64>(0, e.pomodoros));
            it->focusTimeMs = saturatingAdd(it->focusTimeMs, std::max<qint64>(0, e.focusTimeMs));
            for (const QString &c : e.categories)
                if (!it->categories.contains(c))
                    it->categories.append(c);
        }
    }
    OrderedHistory out;
    for (auto it = days.cbegin(); it != days.cend(); ++it)
        out.insertOrReplace(it.key(), it.value());
    return out;
}

OrderedHistory sharedHistory(const QString &ownId, const OrderedHistory &own, const QList<DeviceRecord> &others)
{
    QList<std::pair<QString, const OrderedHistory *>> all{{ownId, &own}};
    for (const DeviceRecord &r : others)
        all.append({r.deviceId, &r.history});
    // stable_sort keeps this machine's history ahead of a record with the same device id.
    // Everything else is ordered by id, so category order comes out the same on every machine.
    std::stable_sort(all.begin(), all.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<const OrderedHistory *> inOrder;
    for (const auto &[id, h] : all)
        inOrder.append(h);
    return mergeHistories(inOrder);
}
