#pragma once

#include "platform/preference_document.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <memory>
#include <variant>

class PreferenceWriter;

// What the user should hear about the file behind the preferences.
struct PreferenceNotice {
    enum class Kind {
        NotOpened,   // the file is there but could not be opened: nothing of this run is saved
        SaveFailing, // saves started failing; reason says why
        SaveWorks,   // saves work again after failing
    };
    Kind kind;
    QString reason;
};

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
    // Who hears the notices, on this thread; notices made while nobody listened
    // reach the next listener. An empty function stops listening.
    virtual void setNoticeListener(std::function<void(const PreferenceNotice &)> listener) = 0;
    // Calls done, on this thread, once every change made so far has been
    // written (or its write has failed); at once when nothing is waiting.
    // Never waits itself.
    virtual void whenWritten(std::function<void()> done) { done(); }
};

// Keeps a stored text that could not be read, so the next save of its key
// cannot destroy it: under key + ".unreadable", or ".unreadable.2", ".3", ...
// when an earlier, different text already sits there. A text kept before is
// not kept twice. Returns the key that holds the text.
QString keepUnreadableText(PreferenceStore &prefs, const QString &key, const QString &text);

// Preferences kept as one typed JSON document. With an empty path it lives in
// memory only. A file from which no value can be read is moved aside (never
// overwritten) and the store starts empty; a single value that cannot be read
// is dropped and its text kept under its key + ".unreadable". A file that
// exists but cannot be opened stays where it is and is never written over: the
// store runs on defaults for this run and tries the file again at the next.
// Loading also removes temporary files that an interrupted write left beside
// the file; only one copy of the app may write it at a time.
//
// Saves are coalesced: flush() asks for one write after the current
// event-loop turn, made on a writer thread from a snapshot of the values.
// A failed write (a full disk) leaves the file as it was, is logged and
// noticed once per run of failures, and is tried again at the next flush()
// and at sync().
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
    void setNoticeListener(std::function<void(const PreferenceNotice &)> listener) override;
    void whenWritten(std::function<void()> done) override;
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
    // The file exists but could not be opened: this run writes nothing.
    bool notOpened() const { return m_notOpened; }
    // ReadOnly: why the value stored under the key was dropped, or empty.
    QString unreadableReason(const QString &key) const { return m_unreadable.value(key); }

protected:
    // Hands a notice to the listener, or keeps it for the next one.
    void tell(const PreferenceNotice &notice);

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
    bool m_notOpened = false;
    QString m_lastError; // of the latest write that finished
    std::function<void(const PreferenceNotice &)> m_listener;
    QList<PreferenceNotice> m_untold;
    QList<std::function<void()>> m_whenWritten; // waiting for the writes in progress
    std::unique_ptr<QObject> m_events;        // receives the queued write on the GUI thread
    std::unique_ptr<PreferenceWriter> m_writer; // after m_events: stops before it goes
};
