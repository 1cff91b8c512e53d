#include "platform/preference_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>
#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

Q_LOGGING_CATEGORY(lcPrefs, "borrit.preferences")

namespace {
// Each value is stored as [type, value]. Integers travel as text because a
// JSON number cannot hold every 64-bit value; non-finite doubles likewise.
constexpr char kBool[] = "b";
constexpr char kInt[] = "i";
constexpr char kDouble[] = "d";
constexpr char kString[] = "s";
constexpr char kList[] = "l";
const int kFormatVersion = 1;

// The JSON form of each ASCII character, padded to 8 bytes so that it is
// copied with one store and no branch: JSON-like text such as the history
// has a quote every few characters, and a branch per character mispredicts.
struct AsciiForm {
    char bytes[7];
    char size;
};
constexpr std::array<AsciiForm, 128> kAsciiForms = [] {
    constexpr char hex[] = "0123456789abcdef";
    std::array<AsciiForm, 128> forms{};
    for (int c = 0; c < 128; ++c) {
        AsciiForm &f = forms[c];
        const char shortForm = c == '"' ? '"' : c == '\\' ? '\\' : c == '\b' ? 'b' : c == '\f' ? 'f'
                             : c == '\n' ? 'n' : c == '\r' ? 'r' : c == '\t' ? 't' : 0;
        if (shortForm) {
            f = {{'\\', shortForm}, 2};
        } else if (c < 0x20) {
            f = {{'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xf]}, 6};
        } else {
            f = {{char(c)}, 1};
        }
    }
    return forms;
}();

// Appends s as a JSON string in UTF-8. Escapes what JSON requires plus U+2028
// and U+2029 (legal JSON, but line breaks to JavaScript). A lone surrogate has
// no UTF-8 form and would make the whole file unreadable: it becomes U+FFFD.
void appendJsonString(QByteArray &out, QStringView s)
{
    const qsizetype start = out.size();
    // The most one UTF-16 unit can take is 6 bytes (\u00XX); the 8-byte copy of
    // the last one may run 2 bytes past that.
    out.resize(start + 2 + s.size() * 6 + 2);
    char *p = out.data() + start;
    *p++ = '"';
    const char16_t *it = s.utf16();
    const char16_t *const end = it + s.size();
    while (it != end) {
        const char16_t c = *it++;
        if (c < 0x80) {
            const AsciiForm &f = kAsciiForms[c];
            std::memcpy(p, &f, sizeof f);
            p += f.size;
        } else if (c < 0x800) {
            *p++ = char(0xc0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3f));
        } else if (QChar::isHighSurrogate(c) && it != end && QChar::isLowSurrogate(*it)) {
            const char32_t u = QChar::surrogateToUcs4(c, *it++);
            *p++ = char(0xf0 | (u >> 18));
            *p++ = char(0x80 | ((u >> 12) & 0x3f));
            *p++ = char(0x80 | ((u >> 6) & 0x3f));
            *p++ = char(0x80 | (u & 0x3f));
        } else if (QChar::isSurrogate(c)) {
            *p++ = char(0xef); // U+FFFD
            *p++ = char(0xbf);
            *p++ = char(0xbd);
        } else if (c == 0x2028 || c == 0x2029) {
            const char *esc = c == 0x2028 ? "\\u2028" : "\\u2029";
            p = std::copy(esc, esc + 6, p);
        } else {
            *p++ = char(0xe0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3f));
            *p++ = char(0x80 | (c & 0x3f));
        }
    }
    *p++ = '"';
    out.resize(p - out.constData());
}

void appendDouble(QByteArray &out, double d)
{
    if (!std::isfinite(d)) {
        out += std::isnan(d) ? "\"nan\"" : d > 0 ? "\"inf\"" : "\"-inf\"";
        return;
    }
    out += QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
}

std::optional<double> decodeDouble(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toDouble();
    if (v.isString()) {
        const QString s = v.toString();
        if (s == QLatin1String("nan"))
            return std::nan("");
        if (s == QLatin1String("inf"))
            return INFINITY;
        if (s == QLatin1String("-inf"))
            return -INFINITY;
    }
    return std::nullopt;
}
} // namespace

JsonPreferenceStore::JsonPreferenceStore(QString filePath, Access access)
    : m_path(std::move(filePath)), m_access(access)
{
    if (!m_path.isEmpty())
        load();
}

JsonPreferenceStore::~JsonPreferenceStore()
{
    flush();
}

QString JsonPreferenceStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/preferences.json");
}

void JsonPreferenceStore::load()
{
    QFile file(m_path);
    if (!file.exists())
        return;
    QString error;
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
    } else {
        QJsonParseError parseError{};
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
        file.close();
        const QJsonObject values = doc.object().value(QStringLiteral("values")).toObject();
        if (parseError.error != QJsonParseError::NoError)
            error = parseError.errorString();
        else if (!doc.isObject() || !doc.object().value(QStringLiteral("values")).isObject())
            error = QStringLiteral("not a preference document");
        for (auto it = values.begin(); error.isEmpty() && it != values.end(); ++it) {
            const QJsonArray pair = it.value().toArray();
            const QString type = pair.at(0).toString();
            const QJsonValue v = pair.at(1);
            if (type == QLatin1String(kBool) && v.isBool()) {
                m_values.insert(it.key(), v.toBool());
            } else if (type == QLatin1String(kInt) && v.isString()) {
                bool ok = false;
                const qint64 n = v.toString().toLongLong(&ok);
                if (ok)
                    m_values.insert(it.key(), n);
                else
                    error = QStringLiteral("bad integer under \"%1\"").arg(it.key());
            } else if (type == QLatin1String(kDouble) && decodeDouble(v)) {
                m_values.insert(it.key(), *decodeDouble(v));
            } else if (type == QLatin1String(kString) && v.isString()) {
                m_values.insert(it.key(), v.toString());
            } else if (type == QLatin1String(kList) && v.isArray()) {
                QStringList list;
                for (const QJsonValue &item : v.toArray())
                    list.append(item.toString());
                m_values.insert(it.key(), list);
            } else {
                error = QStringLiteral("bad value under \"%1\"").arg(it.key());
            }
        }
    }
    if (error.isEmpty())
        return;
    m_values.clear();
    m_loadError = error;
    if (m_access == Access::ReadOnly)
        return;
    // Keep the unreadable file for the user instead of overwriting it at the next save.
    const QString aside = m_path + QStringLiteral(".unreadable-") +
                          QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmsszzz"));
    if (QFile::rename(m_path, aside))
        m_quarantined = aside;
    qCWarning(lcPrefs).noquote() << "Preference file" << m_path << "could not be read (" + error +
                                         "); it was moved to" << (m_quarantined.isEmpty() ? QStringLiteral("(nowhere: rename failed)") : m_quarantined)
                                 << "and the app starts on defaults";
}

QByteArray JsonPreferenceStore::serialize() const
{
    // Written by hand rather than through QJsonDocument: the history keeps years
    // of entries in one string, and building and escaping a whole QJsonObject on
    // every save was most of the save's time. The reader is still QJsonDocument.
    QStringList keys = m_values.keys();
    std::sort(keys.begin(), keys.end()); // a stable file from save to save
    QByteArray out;
    out.reserve(m_lastSize + 256);
    out += "{\"values\":{";
    // Opens the [type,value] pair after a key.
    auto tag = [&out](const char *type) {
        out += ":[\"";
        out += type;
        out += "\",";
    };
    bool first = true;
    for (const QString &key : std::as_const(keys)) {
        if (!first)
            out += ',';
        first = false;
        appendJsonString(out, key);
        std::visit(
            [&](const auto &v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>) {
                    tag(kBool);
                    out += v ? "true" : "false";
                } else if constexpr (std::is_same_v<T, qint64>) {
                    tag(kInt);
                    out += '"';
                    out += QByteArray::number(v);
                    out += '"';
                } else if constexpr (std::is_same_v<T, double>) {
                    tag(kDouble);
                    appendDouble(out, v);
                } else if constexpr (std::is_same_v<T, QString>) {
                    tag(kString);
                    appendJsonString(out, v);
                } else {
                    tag(kList);
                    out += '[';
                    for (qsizetype i = 0; i < v.size(); ++i) {
                        if (i > 0)
                            out += ',';
                        appendJsonString(out, v.at(i));
                    }
                    out += ']';
                }
            },
            *m_values.constFind(key));
        out += ']';
    }
    out += "},\"version\":";
    out += QByteArray::number(kFormatVersion);
    out += '}';
    m_lastSize = out.size();
    return out;
}

void JsonPreferenceStore::flush()
{
    if (!m_dirty || m_path.isEmpty() || m_access == Access::ReadOnly)
        return;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (file.open(QIODevice::WriteOnly) && file.write(serialize()) >= 0 && file.commit()) {
        m_dirty = false;
        return;
    }
    qCWarning(lcPrefs).noquote() << "Could not write preferences to" << m_path << ":" << file.errorString();
}

template <typename T> std::optional<T> JsonPreferenceStore::get(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    if (const T *v = std::get_if<T>(&it.value()))
        return *v;
    return std::nullopt;
}

void JsonPreferenceStore::put(const QString &key, Value value)
{
    const auto it = m_values.constFind(key);
    if (it != m_values.constEnd() && it.value() == value)
        return;
    m_values.insert(key, std::move(value));
    m_dirty = true;
}

bool JsonPreferenceStore::contains(const QString &key) const { return m_values.contains(key); }
std::optional<bool> JsonPreferenceStore::getBool(const QString &key) const { return get<bool>(key); }
std::optional<qint64> JsonPreferenceStore::getInt(const QString &key) const { return get<qint64>(key); }
std::optional<double> JsonPreferenceStore::getDouble(const QString &key) const { return get<double>(key); }
std::optional<QString> JsonPreferenceStore::getString(const QString &key) const { return get<QString>(key); }
std::optional<QStringList> JsonPreferenceStore::getStringList(const QString &key) const
{
    return get<QStringList>(key);
}
void JsonPreferenceStore::setBool(const QString &key, bool value) { put(key, value); }
void JsonPreferenceStore::setInt(const QString &key, qint64 value) { put(key, value); }
void JsonPreferenceStore::setDouble(const QString &key, double value) { put(key, value); }
void JsonPreferenceStore::setString(const QString &key, const QString &value) { put(key, value); }
void JsonPreferenceStore::setStringList(const QString &key, const QStringList &value) { put(key, value); }

void JsonPreferenceStore::remove(const QString &key)
{
    if (m_values.remove(key) > 0)
        m_dirty = true;
}
