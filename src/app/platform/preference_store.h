#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

// Typed key-value preferences. Reads of a missing key or of a value of another
// type give nullopt. Writes go to memory at once; flush() makes them durable.
class PreferenceStore {
public:
    PreferenceStore() = default;
    virtual ~PreferenceStore() = default;
    PreferenceStore(const PreferenceStore &) = delete;
    PreferenceStore &operator=(const PreferenceStore &) = delete;

    // Whether any value is stored under key.
    virtual bool contains(const QString &key) const = 0;
    virtual std::optional<bool> getBool(const QString &key) const = 0;
    virtual std::optional<qint64> getInt(const QString &key) const = 0;
    virtual std::optional<double> getDouble(const QString &key) const = 0;
    virtual std::optional<QString> getString(const QString &key) const = 0;
    virtual std::optional<QStringList> getStringList(const QString &key) const = 0;

    virtual void setBool(const QString &key, bool value) = 0;
    virtual void setInt(const QString &key, qint64 value) = 0;
    virtual void setDouble(const QString &key, double value) = 0;
    virtual void setString(const QString &key, const QString &value) = 0;
    virtual void setStringList(const QString &key, const QStringList &value) = 0;
    // Removing a missing key is not an error.
    virtual void remove(const QString &key) = 0;
    // Called at the end of every store save: writes all changes durably.
    virtual void flush() = 0;
};

// Preferences kept as one typed JSON document. With an empty path it lives in
// memory only. A file that cannot be read is moved aside (never overwritten)
// and the store starts empty.
class JsonPreferenceStore : public PreferenceStore {
public:
    using Value = std::variant<bool, qint64, double, QString, QStringList>;
    // ReadOnly never touches the file: no flush, and an unreadable file stays
    // where it is (for readers beside a running copy, such as an export).
    enum class Access { ReadWrite, ReadOnly };

    explicit JsonPreferenceStore(QString filePath = {}, Access access = Access::ReadWrite);
    ~JsonPreferenceStore() override;

    // The standard location: <AppConfigLocation>/preferences.json.
    static QString defaultFilePath();

    bool contains(const QString &key) const override;
    std::optional<bool> getBool(const QString &key) const override;
    std::optional<qint64> getInt(const QString &key) const override;
    std::optional<double> getDouble(const QString &key) const override;
    std::optional<QString> getString(const QString &key) const override;
    std::optional<QStringList> getStringList(const QString &key) const override;
    void setBool(const QString &key, bool value) override;
    void setInt(const QString &key, qint64 value) override;
    void setDouble(const QString &key, double value) override;
    void setString(const QString &key, const QString &value) override;
    void setStringList(const QString &key, const QStringList &value) override;
    void remove(const QString &key) override;
    void flush() override;

    QString filePath() const { return m_path; }
    // Where an unreadable file was moved, or empty.
    QString quarantinedPath() const { return m_quarantined; }
    // Why the file could not be read, or empty.
    QString loadError() const { return m_loadError; }

private:
    template <typename T> std::optional<T> get(const QString &key) const;
    void put(const QString &key, Value value);
    void load();
    QByteArray serialize() const;

    QString m_path;
    QString m_quarantined;
    QString m_loadError;
    Access m_access = Access::ReadWrite;
    QHash<QString, Value> m_values;
    bool m_dirty = false;
    mutable qsizetype m_lastSize = 0; // to reserve the next document at once
};
