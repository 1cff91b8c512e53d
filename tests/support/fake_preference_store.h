/*
 * Wraps the JSON preference store, which is built here with an empty path, so that each read,
 * write and removal is appended to log as "op:key" before being passed on to the base store. flush
 * is the exception: it is never forwarded, only logged and counted. Tests call clearLog between
 * phases and then use writes() to look at just the changes. tell is re-exported so a test can
 * raise the same notices a real store raises about its file.
 */
#pragma once

#include "platform/preference_store.h"

#include <QStringList>

// In-memory preferences that log every access, so tests can see what a store
// read, wrote and in which order.
class FakePreferenceStore final : public JsonPreferenceStore {
public:
    FakePreferenceStore() : JsonPreferenceStore(QString()) {}

    // "get:key", "set:key", "remove:key", "flush"; in call order.
    QStringList log;
    // Counts flush calls; clearLog empties log but leaves this count as it is.
    int flushes = 0;
    void clearLog() { log.clear(); }
    QStringList writes() const;
    // Tells the listener what a real store tells it about its file.
    using JsonPreferenceStore::tell;

    // Each getter uses the comma operator, so the read is logged first and the base store's value
    // is then returned unchanged.
    bool contains(const QString &key) const override { return note("get", key), JsonPreferenceStore::contains(key); }
    std::optional<bool> getBool(const QString &key) const override { return note("get", key), JsonPreferenceStore::getBool(key); }
    std::optional<qint64> getInt(const QString &key) const override { return note("get", key), JsonPreferenceStore::getInt(key); }
    std::optional<double> getDouble(const QString &key) const override { return note("get", key), JsonPreferenceStore::getDouble(key); }
    std::optional<QString> getString(const QString &key) const override { return note("get", key), JsonPreferenceStore::getString(key); }
    std::optional<QStringList> getStringList(const QString &key) const override { return note("get", key), JsonPreferenceStore::getStringList(key); }
    void setBool(const QString &key, bool v) override { note("set", key); JsonPreferenceStore::setBool(key, v); }
    void setInt(const QString &key, qint64 v) override { note("set", key); JsonPreferenceStore::setInt(key, v); }
    void setDouble(const QString &key, double v) override { note("set", key); JsonPreferenceStore::setDouble(key, v); }
    void setString(const QString &key, const QString &v) override { note("set", key); JsonPreferenceStore::setString(key, v); }
    void setStringList(const QString &key, const QStringList &v) override { note("set", key); JsonPreferenceStore::setStringList(key, v); }
    void remove(const QString &key) override { note("remove", key); JsonPreferenceStore::remove(key); }
    // Does not call the base store's flush, so nothing is saved; a test checks how often a flush
    // was asked for through log and flushes.
    void flush() override { log.append(QStringLiteral("flush")); ++flushes; }

private:
    void note(const char *op, const QString &key) const
    {
        // log is a plain public member, so the const getters need const_cast to record themselves.
        const_cast<FakePreferenceStore *>(this)->log.append(QLatin1String(op) + QLatin1Char(':') + key);
    }
};
