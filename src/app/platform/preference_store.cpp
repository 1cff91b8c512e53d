#include "platform/preference_store.h"

#include "platform/preference_writer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

Q_LOGGING_CATEGORY(lcPrefs, "borrit.preferences")

namespace {
const QEvent::Type kStartWrite = QEvent::Type(QEvent::User + 1);
const QEvent::Type kWriteFinished = QEvent::Type(QEvent::User + 2);

// Runs the store's steps that must happen on its own (the GUI) thread.
class StoreEvents final : public QObject {
public:
    explicit StoreEvents(std::function<void(QEvent::Type)> handle) : m_handle(std::move(handle)) {}
    bool event(QEvent *e) override
    {
        if (e->type() != kStartWrite && e->type() != kWriteFinished)
            return QObject::event(e);
        m_handle(e->type());
        return true;
    }

private:
    std::function<void(QEvent::Type)> m_handle;
};
} // namespace

QString keepUnreadableText(PreferenceStore &prefs, const QString &key, const QString &text)
{
    for (int n = 1;; ++n) {
        QString backup = key + QStringLiteral(".unreadable");
        if (n > 1)
            backup += QLatin1Char('.') + QString::number(n);
        if (!prefs.contains(backup)) {
            prefs.setString(backup, text);
            return backup;
        }
        if (prefs.getString(backup) == text)
            return backup;
    }
}

JsonPreferenceStore::JsonPreferenceStore(QString filePath, Access access)
    : m_path(std::move(filePath)), m_access(access)
{
    if (m_path.isEmpty())
        return;
    load();
    if (m_access == Access::ReadOnly || m_notOpened)
        return;
    m_events = std::make_unique<StoreEvents>([this](QEvent::Type type) {
        if (type == kStartWrite) {
            // sync() may have made the write this event asked for already.
            if (m_writeQueued)
                startWrite();
        } else {
            takeWriteResult();
        }
    });
    QObject *events = m_events.get();
    m_writer = std::make_unique<PreferenceWriter>(m_path, [events] {
        QCoreApplication::postEvent(events, new QEvent(kWriteFinished));
    });
}

JsonPreferenceStore::~JsonPreferenceStore()
{
    m_listener = nullptr; // whoever listened may be gone already
    sync();
    if (m_writer && m_failing)
        qCCritical(lcPrefs).noquote() << "The last write of preferences to" << m_path << "failed (" + m_lastError +
                                             "); changes since the last successful one are lost";
    else if (m_notOpened && m_dirty)
        qCCritical(lcPrefs).noquote() << "The changes of this run are lost: preference file" << m_path
                                      << "could not be opened, so nothing was written";
    m_writer.reset(); // no more results posted to m_events
}

QString JsonPreferenceStore::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/preferences.json");
}

void JsonPreferenceStore::load()
{
    if (m_access == Access::ReadWrite) {
        for (const QString &leftover : PreferenceWriter::removeLeftovers(m_path))
            qCInfo(lcPrefs).noquote() << "Removed" << leftover << "left by a write that was interrupted";
    }
    // A file that cannot be opened (no permission, an I/O error, no file
    // handle left) is no sign of a broken file: it is neither moved aside nor
    // written over, and the next start tries it again.
    QString openError;
    struct stat st {};
    if (::stat(QFile::encodeName(m_path).constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return; // nothing stored yet
        openError = QString::fromLocal8Bit(std::strerror(errno));
    }
    QByteArray bytes;
    if (openError.isEmpty()) {
        QFile file(m_path);
        if (file.open(QIODevice::ReadOnly)) {
            bytes = file.readAll();
            if (file.error() != QFileDevice::NoError)
                openError = file.errorString();
        } else {
            openError = file.errorString();
        }
    }
    if (!openError.isEmpty()) {
        m_loadError = openError;
        if (m_access == Access::ReadOnly)
            return;
        m_notOpened = true;
        qCWarning(lcPrefs).noquote() << "Preference file" << m_path << "could not be opened (" + openError +
                                             "); it stays as it is, the app runs on defaults and saves nothing"
                                     << "until the next start";
        tell({PreferenceNotice::Kind::NotOpened, openError});
        return;
    }
    ParsedPreferences parsed = parsePreferences(bytes);
    bytes = {};

    m_loadError = parsed.error;
    if (parsed.empty) {
        // Nothing to keep: the first save writes a whole file over it.
        if (m_access == Access::ReadOnly)
            return;
        qCWarning(lcPrefs).noquote() << "Preference file" << m_path << "is empty; the app starts on defaults";
        return;
    }
    if (!parsed.error.isEmpty() && m_access == Access::ReadOnly)
        return; // the reader reports loadError() itself
    if (!parsed.error.isEmpty()) {
        // Keep the unreadable file for the user instead of overwriting it at the next save.
        const QString aside = m_path + QStringLiteral(".unreadable-") +
                              QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddTHHmmsszzz"));
        if (QFile::rename(m_path, aside))
            m_quarantined = aside;
        qCWarning(lcPrefs).noquote() << "Preference file" << m_path << "could not be read (" + parsed.error +
                                             "); it was moved to"
                                     << (m_quarantined.isEmpty() ? QStringLiteral("(nowhere: rename failed)") : m_quarantined)
                                     << "and the app starts on defaults";
        return;
    }
    m_values = std::move(parsed.values);
    if (m_access == Access::ReadOnly) {
        // Nothing is kept aside in a file this store never writes: the reader
        // asks unreadableReason() about the keys it needs.
        for (const ParsedPreferences::Unreadable &bad : std::as_const(parsed.unreadable))
            m_unreadable.insert(bad.key, bad.why);
        return;
    }
    if (!parsed.recoveredFrom.isEmpty())
        qCWarning(lcPrefs).noquote() << "Preference file" << m_path << "does not parse as a whole (" +
                                             parsed.recoveredFrom + "); its values were read one by one";
    for (const ParsedPreferences::Unreadable &bad : std::as_const(parsed.unreadable)) {
        const QString backup = keepUnreadableText(*this, bad.key, bad.json);
        qCWarning(lcPrefs).noquote() << "Dropped the stored value under \"" + bad.key + "\" (" + bad.why +
                                            "); its text is kept under \"" + backup + "\"";
    }
    // Loading is not a change: the file already holds all of it.
    m_dirty = false;
}

void JsonPreferenceStore::flush()
{
    if (!m_writer) {
        if (!m_notOpened)
            m_dirty = false; // memory only, or read only
        return;
    }
    if ((!m_dirty && !m_failing) || m_writeQueued)
        return;
    m_writeQueued = true;
    // Low priority: the write waits behind every event already queued, so
    // the steps a change sets off later in the same turn join this write.
    QCoreApplication::postEvent(m_events.get(), new QEvent(kStartWrite), Qt::LowEventPriority);
}

void JsonPreferenceStore::startWrite()
{
    m_writeQueued = false;
    if (!m_dirty && !m_failing)
        return;
    m_dirty = false;
    m_writer->write(m_values); // shares the values; the next change copies them
}

void JsonPreferenceStore::sync()
{
    if (!m_writer)
        return;
    if (m_dirty || m_failing || m_writeQueued)
        startWrite();
    m_writer->waitUntilIdle();
    takeWriteResult();
}

int JsonPreferenceStore::writeCount() const
{
    return m_writer ? m_writer->writes() : 0;
}

void JsonPreferenceStore::whenWritten(std::function<void()> done)
{
    // Changes not asked to be flushed wait for no one: only what flush()
    // set going, or a write on its way, is waited for.
    if (!m_writer || (!m_writeQueued && m_writer->isIdle())) {
        done();
        return;
    }
    m_whenWritten.append(std::move(done));
}

void JsonPreferenceStore::takeWriteResult()
{
    const std::optional<PreferenceWriter::Result> result = m_writer->takeResult();
    if (!m_whenWritten.isEmpty() && !m_writeQueued && m_writer->isIdle()) {
        const QList<std::function<void()>> waiting = std::exchange(m_whenWritten, {});
        for (const auto &done : waiting)
            done();
    }
    if (!result)
        return;
    const bool wasFailing = std::exchange(m_failing, !result->ok);
    m_lastError = result->error;
    // Once per run of failures, however many saves fail in it.
    if (!result->ok && !wasFailing) {
        qCWarning(lcPrefs).noquote() << "Could not write preferences to" << m_path + ":" << result->error
                                     << "- changes stay in memory and are written at the next save";
        tell({PreferenceNotice::Kind::SaveFailing, result->error});
    } else if (result->ok && wasFailing) {
        qCInfo(lcPrefs).noquote() << "Preferences written to" << m_path << "again";
        tell({PreferenceNotice::Kind::SaveWorks, {}});
    }
}

void JsonPreferenceStore::setNoticeListener(std::function<void(const PreferenceNotice &)> listener)
{
    m_listener = std::move(listener);
    if (!m_listener)
        return;
    const std::function<void(const PreferenceNotice &)> told = m_listener;
    for (const PreferenceNotice &notice : std::exchange(m_untold, {}))
        told(notice);
}

void JsonPreferenceStore::tell(const PreferenceNotice &notice)
{
    if (m_listener) {
        m_listener(notice);
        return;
    }
    // Failing and working again while nobody listened leaves nothing to tell.
    if (notice.kind == PreferenceNotice::Kind::SaveWorks && !m_untold.isEmpty() &&
        m_untold.last().kind == PreferenceNotice::Kind::SaveFailing) {
        m_untold.removeLast();
        return;
    }
    m_untold.append(notice);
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
