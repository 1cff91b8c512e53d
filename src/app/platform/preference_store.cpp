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
#include <cmath>

Q_LOGGING_CATEGORY(lcPrefs, "borrit.preferences")

namespace {
// Each value is stored as [type, value]. Integers travel as text because a
// JSON number cannot hold every 64-bit value; non-finite doubles likewise.
const QString kBool = QStringLiteral("b");
const QString kInt = QStringLiteral("i");
const QString kDouble = QStringLiteral("d");
const QString kString = QStringLiteral("s");
const QString kList = QStringLiteral("l");
const int kFormatVersion = 1;

QJsonValue encodeDouble(double d)
{
    if (std::isfinite(d))
        return d;
    return QString::number(d); // "nan", "inf", "-inf"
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

JsonPreferenceStore::JsonPreferenceStore(QString filePath) : m_path(std::move(filePath))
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
            if (type == kBool && v.isBool()) {
                m_values.insert(it.key(), v.toBool());
            } else if (type == kInt && v.isString()) {
                bool ok = false;
                const qint64 n = v.toString().toLongLong(&ok);
                if (ok)
                    m_values.insert(it.key(), n);
                else
                    error = QStringLiteral("bad integer under \"%1\"").arg(it.key());
            } else if (type == kDouble && decodeDouble(v)) {
                m_values.insert(it.key(), *decodeDouble(v));
            } else if (type == kString && v.isString()) {
                m_values.insert(it.key(), v.toString());
            } else if (type == kList && v.isArray()) {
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
    // Keep the unreadable file for the user instead of overwriting it at the next save.
    m_values.clear();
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
    QJsonObject values;
    for (auto it = m_values.begin(); it != m_values.end(); ++it) {
        QJsonArray pair;
        std::visit(
            [&](const auto &v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>)
                    pair = {kBool, v};
                else if constexpr (std::is_same_v<T, qint64>)
                    pair = {kInt, QString::number(v)};
                else if constexpr (std::is_same_v<T, double>)
                    pair = {kDouble, encodeDouble(v)};
                else if constexpr (std::is_same_v<T, QString>)
                    pair = {kString, v};
                else
                    pair = {kList, QJsonArray::fromStringList(v)};
            },
            it.value());
        values.insert(it.key(), pair);
    }
    QJsonObject root;
    root.insert(QStringLiteral("version"), kFormatVersion);
    root.insert(QStringLiteral("values"), values);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

void JsonPreferenceStore::flush()
{
    if (!m_dirty || m_path.isEmpty())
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
