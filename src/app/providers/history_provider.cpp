#include "providers/history_provider.h"

#include "platform/clock.h"
#include "platform/http_client.h"
#include "platform/preference_store.h"
#include "providers/stored_text_backup.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>

Q_LOGGING_CATEGORY(lcHistory, "borrit.history")

namespace {
const QString kFocusHistory = QStringLiteral("focusHistory");
const QString kCurrentStreak = QStringLiteral("currentStreak");

// A JSON text with only the escapes JSON requires (as the stored form always had).
void appendJsonString(QString &out, const QString &s)
{
    static const char hex[] = "0123456789abcdef";
    auto escapeUnit = [&](char16_t u) {
        out += QLatin1String("\\u");
        for (int shift = 12; shift >= 0; shift -= 4)
            out += QLatin1Char(hex[(u >> shift) & 0xf]);
    };
    out += QLatin1Char('"');
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s.at(i).unicode();
        switch (u) {
        case '"': out += QLatin1String("\\\""); continue;
        case '\\': out += QLatin1String("\\\\"); continue;
        case '\b': out += QLatin1String("\\b"); continue;
        case '\f': out += QLatin1String("\\f"); continue;
        case '\n': out += QLatin1String("\\n"); continue;
        case '\r': out += QLatin1String("\\r"); continue;
        case '\t': out += QLatin1String("\\t"); continue;
        default: break;
        }
        if (u < 0x20) {
            escapeUnit(u);
        } else if (QChar::isHighSurrogate(u) && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            out += s.at(i);
            out += s.at(++i);
        } else if (QChar::isSurrogate(u)) {
            escapeUnit(u); // a lone half cannot be written as UTF-8
        } else {
            out += QChar(u);
        }
    }
    out += QLatin1Char('"');
}

// The member names of a valid JSON object text, in the order written; a
// repeated name counts at its first place (its last value is the one read).
QStringList memberOrder(const QByteArray &json)
{
    QStringList names;
    QSet<QString> seen;
    int depth = 0;
    bool nameNext = false;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json.at(i);
        if (c == '"') {
            qsizetype end = i + 1;
            while (end < json.size() && json.at(end) != '"')
                end += json.at(end) == '\\' ? 2 : 1;
            if (depth == 1 && nameNext) {
                const QByteArray quoted = json.mid(i, end - i + 1);
                QString name = quoted.contains('\\')
                                   ? QJsonDocument::fromJson("[" + quoted + "]").array().at(0).toString()
                                   : QString::fromUtf8(quoted.mid(1, quoted.size() - 2));
                if (!seen.contains(name)) {
                    seen.insert(name);
                    names.append(std::move(name));
                }
                nameNext = false;
            }
            i = end;
        } else if (c == '{' || c == '[') {
            ++depth;
            nameNext = depth == 1;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ',' && depth == 1) {
            nameNext = true;
        }
    }
    return names;
}

// A JSON number without fraction or exponent that fits 64 bits.
std::optional<qint64> jsonInteger(const QJsonValue &v)
{
    const QVariant variant = v.toVariant();
    if (v.isDouble() && variant.typeId() == QMetaType::LongLong)
        return variant.toLongLong();
    return std::nullopt;
}

// An ISO 8601 date-time as milliseconds since the epoch, rounded down. Qt
// rounds fractions past milliseconds, so the extra digits go first.
std::optional<qint64> parseInstantMs(const QString &text)
{
    static const QRegularExpression extraDigits(QStringLiteral("([.,]\\d{3})\\d+"));
    QString trimmed = text;
    trimmed.replace(extraDigits, QStringLiteral("\\1"));
    const QDateTime instant = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (!instant.isValid())
        return std::nullopt;
    return instant.toMSecsSinceEpoch();
}
} // namespace

QString HistoryEntry::toJson() const
{
    QString out;
    out.reserve(64 + date.size() + categories.size() * 12);
    out += QLatin1String("{\"date\":");
    appendJsonString(out, date);
    out += QLatin1String(",\"focusTimeMs\":") + QString::number(focusTimeMs);
    out += QLatin1String(",\"pomodoros\":") + QString::number(pomodoros);
    out += QLatin1String(",\"categories\":[");
    for (qsizetype i = 0; i < categories.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        appendJsonString(out, categories.at(i));
    }
    out += QLatin1String("]}");
    return out;
}

std::optional<HistoryEntry> HistoryEntry::fromJson(const QJsonValue &value, QString *error)
{
    auto fail = [error](const QString &why) -> std::optional<HistoryEntry> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (!value.isObject())
        return fail(QStringLiteral("not an object"));
    const QJsonObject o = value.toObject();
    HistoryEntry entry;
    if (!o.value(QLatin1String("date")).isString())
        return fail(QStringLiteral("\"date\" is not a text"));
    entry.date = o.value(QLatin1String("date")).toString();
    const std::optional<qint64> focus = jsonInteger(o.value(QLatin1String("focusTimeMs")));
    if (!focus)
        return fail(QStringLiteral("\"focusTimeMs\" is not an integer"));
    entry.focusTimeMs = *focus;
    const std::optional<qint64> pomodoros = jsonInteger(o.value(QLatin1String("pomodoros")));
    if (!pomodoros)
        return fail(QStringLiteral("\"pomodoros\" is not an integer"));
    entry.pomodoros = *pomodoros;
    const QJsonValue categories = o.value(QLatin1String("categories"));
    if (categories.isUndefined() || categories.isNull())
        return entry;
    if (!categories.isArray())
        return fail(QStringLiteral("\"categories\" is not a list"));
    const QJsonArray list = categories.toArray();
    entry.categories.reserve(list.size());
    for (const QJsonValue &c : list) {
        if (!c.isString())
            return fail(QStringLiteral("a category is not a text"));
        entry.categories.append(c.toString());
    }
    return entry;
}

HistoryProvider::HistoryProvider(Clock &clock, PreferenceStore &prefs, HttpClient &http, QUrl timeServiceUrl,
                                 QObject *parent)
    : Store(parent), m_clock(clock), m_prefs(prefs), m_http(http), m_timeServiceUrl(std::move(timeServiceUrl))
{
    QMetaObject::invokeMethod(this, &HistoryProvider::loadHistory, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, &HistoryProvider::syncTimeFromInternet, Qt::QueuedConnection);
}

QDateTime HistoryProvider::correctedNow() const
{
    return m_clock.nowLocal().addMSecs(m_timeOffsetMs);
}

QString HistoryProvider::getTodayKey() const
{
    return Clock::dateKey(correctedNow().date());
}

const HistoryEntry *HistoryProvider::find(const QString &key) const
{
    const auto it = m_index.constFind(key);
    return it == m_index.constEnd() ? nullptr : &m_entries.at(*it);
}

void HistoryProvider::file(const QString &key, HistoryEntry entry)
{
    const auto it = m_index.constFind(key);
    if (it != m_index.constEnd()) {
        m_entries[*it] = std::move(entry); // a replaced day keeps its place
        return;
    }
    m_index.insert(key, m_keys.size());
    m_keys.append(key);
    m_entries.append(std::move(entry));
}

void HistoryProvider::addPomodoro(const QString &category)
{
    loadHistory();
    const QString key = getTodayKey();
    HistoryEntry entry;
    if (const HistoryEntry *old = find(key)) {
        entry = *old;
        ++entry.pomodoros;
        if (!entry.categories.contains(category))
            entry.categories.append(category);
    } else {
        entry = HistoryEntry{key, 0, 1, {category}};
    }
    file(key, std::move(entry));
    calculateStreak();
    saveHistory();
    emit changed();
}

void HistoryProvider::addFocusTime(qint64 milliseconds, const QString &category)
{
    loadHistory();
    const QString key = getTodayKey();
    HistoryEntry entry;
    if (const HistoryEntry *old = find(key)) {
        entry = *old;
        entry.focusTimeMs += milliseconds;
        if (!entry.categories.contains(category))
            entry.categories.append(category);
    } else {
        entry = HistoryEntry{key, milliseconds, 0, {category}};
    }
    file(key, std::move(entry));
    saveHistory();
    emit changed();
}

std::optional<HistoryEntry> HistoryProvider::todayEntry() const
{
    if (const HistoryEntry *e = find(getTodayKey()))
        return *e;
    return std::nullopt;
}

qint64 HistoryProvider::todayPomodoros() const
{
    const HistoryEntry *e = find(getTodayKey());
    return e ? e->pomodoros : 0;
}

qint64 HistoryProvider::todayFocusTime() const
{
    const HistoryEntry *e = find(getTodayKey());
    return e ? e->focusTimeMs : 0;
}

qint64 HistoryProvider::totalPomodoros() const
{
    qint64 sum = 0;
    for (const HistoryEntry &e : m_entries)
        sum += e.pomodoros;
    return sum;
}

qint64 HistoryProvider::totalFocusTime() const
{
    qint64 sum = 0;
    for (const HistoryEntry &e : m_entries)
        sum += e.focusTimeMs;
    return sum;
}

// Steps back by calendar days, not by 24 hours: across a daylight-saving
// change 24 hours can land on the same day again or skip one.
void HistoryProvider::calculateStreak()
{
    const QDate today = correctedNow().date();
    const HistoryEntry *todays = find(Clock::dateKey(today));
    int count = todays && todays->pomodoros > 0 ? 1 : 0;
    for (int back = 1; back <= kMaxStreakLookBack; ++back) {
        const HistoryEntry *e = find(Clock::dateKey(today.addDays(-back)));
        if (!e || e->pomodoros < 1)
            break;
        ++count;
    }
    m_currentStreak = count;
}

QList<HistoryEntry> HistoryProvider::getWeekHistory() const
{
    const QDate today = correctedNow().date();
    QList<HistoryEntry> week;
    week.reserve(7);
    for (int back = 6; back >= 0; --back) {
        const QString key = Clock::dateKey(today.addDays(-back));
        const HistoryEntry *e = find(key);
        week.append(e ? *e : HistoryEntry{key, 0, 0, {}});
    }
    return week;
}

CategoryStats HistoryProvider::getCategoryStats() const
{
    CategoryStats stats;
    QHash<QString, qsizetype> position;
    for (const HistoryEntry &e : m_entries) {
        const qsizetype n = e.categories.size();
        if (n == 0)
            continue;
        // Every category of a day gets at least 1, even on a day with fewer pomodoros.
        const qint64 share = std::max<qint64>(1, e.pomodoros / n);
        for (const QString &category : e.categories) {
            const auto it = position.constFind(category);
            if (it == position.constEnd()) {
                position.insert(category, stats.size());
                stats.append({category, share});
            } else {
                stats[*it].second += share;
            }
        }
    }
    return stats;
}

QString HistoryProvider::storedForm() const
{
    QString out;
    out.reserve(m_entries.size() * 96 + 2);
    out += QLatin1Char('{');
    for (qsizetype i = 0; i < m_keys.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        appendJsonString(out, m_keys.at(i));
        out += QLatin1Char(':');
        out += m_entries.at(i).toJson();
    }
    out += QLatin1Char('}');
    return out;
}

void HistoryProvider::saveHistory()
{
    m_prefs.setString(kFocusHistory, storedForm());
    m_prefs.setInt(kCurrentStreak, m_currentStreak);
    m_prefs.flush();
}

void HistoryProvider::loadHistory()
{
    if (m_loaded)
        return;
    m_loaded = true;
    if (const std::optional<QString> stored = m_prefs.getString(kFocusHistory)) {
        const QByteArray utf8 = stored->toUtf8();
        QJsonParseError parseError{};
        const QJsonDocument doc = QJsonDocument::fromJson(utf8, &parseError);
        QString error;
        QStringList keys;
        QList<HistoryEntry> entries;
        if (parseError.error != QJsonParseError::NoError) {
            error = QStringLiteral("not JSON: ") + parseError.errorString();
        } else if (!doc.isObject()) {
            error = QStringLiteral("not a JSON object");
        } else {
            const QJsonObject object = doc.object();
            keys = memberOrder(utf8);
            entries.reserve(keys.size());
            for (const QString &key : std::as_const(keys)) {
                QString why;
                std::optional<HistoryEntry> entry = HistoryEntry::fromJson(object.value(key), &why);
                if (!entry) {
                    error = QStringLiteral("the entry \"%1\": %2").arg(key, why);
                    break;
                }
                entries.append(std::move(*entry));
            }
        }
        if (!error.isEmpty()) {
            // The history stays empty for this run; its text must survive the next save.
            const QString backup = keepUnreadableText(m_prefs, kFocusHistory, *stored);
            qCWarning(lcHistory).noquote() << "Could not read the stored focus history (" + error +
                                                  "); its text is kept under \"" + backup + "\"";
            return;
        }
        m_keys = std::move(keys);
        m_entries = std::move(entries);
        m_index.clear();
        m_index.reserve(m_keys.size());
        for (qsizetype i = 0; i < m_keys.size(); ++i)
            m_index.insert(m_keys.at(i), i);
    }
    calculateStreak();
    emit changed();
}

void HistoryProvider::syncTimeFromInternet()
{
    if (m_timeServiceUrl.isEmpty())
        return;
    m_http.get(m_timeServiceUrl, kTimeSyncTimeout, this, [this](const HttpResponse &r) { onTimeReply(r); });
}

// The new offset takes effect silently at the next query or change.
void HistoryProvider::onTimeReply(const HttpResponse &response)
{
    QString error;
    if (response.failed()) {
        error = response.error;
    } else if (response.status != 200) {
        return;
    } else {
        QJsonParseError parseError{};
        const QJsonDocument doc = QJsonDocument::fromJson(response.body, &parseError);
        const QJsonValue datetime = doc.object().value(QLatin1String("datetime"));
        std::optional<qint64> instantMs;
        if (parseError.error != QJsonParseError::NoError)
            error = QStringLiteral("the reply is not JSON: ") + parseError.errorString();
        else if (!datetime.isString())
            error = QStringLiteral("the reply has no text \"datetime\"");
        else if (!(instantMs = parseInstantMs(datetime.toString())))
            error = QStringLiteral("\"datetime\" is not a date-time: ") + datetime.toString().left(64);
        if (error.isEmpty()) {
            // The local clock is read only now, after the reply has been decoded.
            m_timeOffsetMs = *instantMs - m_clock.nowLocal().toMSecsSinceEpoch();
            qCInfo(lcHistory).noquote() << QStringLiteral("Time synced, offset: %1 ms").arg(m_timeOffsetMs);
            return;
        }
    }
    qCWarning(lcHistory).noquote() << "Could not sync time: " + error;
    m_timeOffsetMs = 0;
}
