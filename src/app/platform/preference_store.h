#pragma once

#include "platform/preference_document.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <memory>
#include <variant>

class PreferenceWriter;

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
    // Called at the end of every store save. Starts making all changes durable
    // without waiting: everything changed in this event-loop turn is written
    // together, once.
    virtual void flush() = 0;
};

// Keeps a stored text that could not be read, so the next save of its key
// cannot destroy it: under key + ".unreadable", or ".unreadable.2", ".3", ...
// when an earlier, different text already sits there. A text kept before is
// not kept twice. Returns the key that holds the text.
QString keepUnreadableText(PreferenceStore &prefs, const QString &key, const QString &text);

// Preferences kept as one typed JSON document. With an empty path it lives in
// memory only. A file that is not a preference document is moved aside (never
// overwritten) and the store starts empty; a single value that cannot be read
// is dropped and its text kept under its key + ".unreadable".
//
// Saves are coalesced: flush() asks for one write after the current
// event-loop turn, made on a writer thread from a snapshot of the values.
// A failed write (a full disk) leaves the file as it was, is logged once and
// is tried again at the next flush() and at sync().
class JsonPreferenceStore : public PreferenceStore {
public:
    using Value = PreferenceValue;
    // ReadOnly never touches the file: no write, and an unreadable file stays
    // where it is (for readers beside a running copy, such as an export).
    enum class Access { ReadWrite, ReadOnly };

    explicit JsonPreferenceStore(QString filePath = {}, Access access = Access::ReadWrite);
    // Writes what is still pending, waiting for it.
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
    // Writes every change now and waits for the disk: for quitting, and for
    // tests that read the file.
    void sync();

    QString filePath() const { return m_path; }
    // Where an unreadable file was moved, or empty.
    QString quarantinedPath() const { return m_quarantined; }
    // Files written so far.
    int writeCount() const;
    // Whether the latest write that finished failed.
    bool writeFailing() const { return m_failing; }
    // Why the file could not be read, or empty.
    QString loadError() const { return m_loadError; }
    // ReadOnly: why the value stored under the key was dropped, or empty.
    QString unreadableReason(const QString &key) const { return m_unreadable.value(key); }

private:
    template <typename T> std::optional<T> get(const QString &key) const;
    void put(const QString &key, Value value);
    void load();
    void startWrite();
    void takeWriteResult();

    QString m_path;
    QString m_quarantined;
    PreferenceValues m_values;
    QString m_loadError;
    QHash<QString, QString> m_unreadable; // ReadOnly: key -> why it was dropped
    Access m_access = Access::ReadWrite;
    bool m_dirty = false;
    bool m_writeQueued = false;
    bool m_failing = false;
    std::unique_ptr<QObject> m_events;        // receives the queued write on the GUI thread
    std::unique_ptr<PreferenceWriter> m_writer; // after m_events: stops before it goes
};
