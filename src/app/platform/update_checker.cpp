/*
 * Decides whether a newer release is published by fetching a Sparkle-format appcast, turning each
 * enclosure into one download entry, picking the newest entry that suits this OS and system
 * version, and comparing it with the running version. initialize starts one fetch through
 * HttpClient, onReply parses the feed and chooses an entry, and finish marks the check done and
 * runs every queued callback. Later initialize calls are answered from the stored result. The
 * chosen entry stays in m_best so that sendUserToStore can check its link again and pass it to the
 * UrlOpener.
 */
#include "platform/update_checker.h"

#include "platform/http_client.h"
#include "platform/url_opener.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTimer>
#include <QVersionNumber>
#include <QXmlStreamReader>

Q_LOGGING_CATEGORY(lcUpdate, "borrit.update")

namespace {

const QString kSparkleNs = QStringLiteral("http://www.andymatuschak.org/xml-namespaces/sparkle");

// A version split into its release numbers and its pre-release identifiers.
struct Version {
    QVersionNumber release;
    QStringList preRelease;
};

// Text that does not start with a digit is rejected, and so is a suffix that is not a hyphen
// followed by dot-separated identifiers. For example, "1.2.3-beta.2+45" gives release 1.2.3 and
// pre-release ["beta", "2"], while "1.2.3 beta" fails on " beta".
std::optional<Version> parseVersion(const QString &text)
{
    QString s = text.trimmed();
    // indexOf returns -1 when there is no '+', and left(-1) keeps the whole string.
    s = s.left(s.indexOf(u'+')); // build metadata never orders versions
    if (s.isEmpty() || !s.front().isDigit())
        return std::nullopt;
    qsizetype suffix = 0;
    Version v;
    // suffix receives the index where the numbers stop, and normalized drops trailing zeros, so
    // 1.2 and 1.2.0 compare equal.
    v.release = QVersionNumber::fromString(s, &suffix).normalized();
    const QString rest = s.mid(suffix);
    if (rest.isEmpty())
        return v;
    // An empty identifier, as in "1.2-" or "1.2-a..b", does not match, so the whole version is
    // unreadable.
    static const QRegularExpression preRelease(QStringLiteral("^-[0-9A-Za-z-]+(\\.[0-9A-Za-z-]+)*$"));
    if (!preRelease.match(rest).hasMatch())
        return std::nullopt;
    v.preRelease = rest.mid(1).split(u'.');
    return v;
}

// Pre-release identifiers: numbers by value and before words, words by
// their characters; a shorter list that agrees so far comes first.
int comparePreRelease(const QStringList &a, const QStringList &b)
{
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        bool aNum = false, bNum = false;
        // toULongLong fails on words such as "beta" and on numbers too large for 64 bits, so both
        // of these are ordered as words.
        const qulonglong an = a[i].toULongLong(&aNum), bn = b[i].toULongLong(&bNum);
        int c = 0;
        if (aNum && bNum)
            c = an < bn ? -1 : an > bn ? 1 : 0;
        else if (aNum != bNum)
            c = aNum ? -1 : 1;
        else
            c = QString::compare(a[i], b[i], Qt::CaseSensitive);
        if (c != 0)
            return c < 0 ? -1 : 1;
    }
    // For example, ["alpha"] comes before ["alpha", "1"].
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

int compare(const Version &a, const Version &b)
{
    // QVersionNumber::compare may return any negative or positive value, so it is reduced to -1 or
    // 1.
    if (const int c = QVersionNumber::compare(a.release, b.release); c != 0)
        return c < 0 ? -1 : 1;
    // A release follows all of its pre-releases.
    if (a.preRelease.isEmpty() || b.preRelease.isEmpty())
        return a.preRelease.isEmpty() - b.preRelease.isEmpty();
    return comparePreRelease(a.preRelease, b.preRelease);
}

// Elements are matched by namespace URI, not prefix, so a feed may bind the sparkle namespace to
// any prefix.
bool isSparkle(const QXmlStreamReader &xml, QLatin1StringView name)
{
    return xml.namespaceUri() == kSparkleNs && xml.name() == name;
}

// The value of a sparkle attribute, or fallback when absent.
QString sparkleAttribute(const QXmlStreamAttributes &attributes, const QString &name, const QString &fallback)
{
    return attributes.hasAttribute(kSparkleNs, name) ? attributes.value(kSparkleNs, name).toString().trimmed()
                                                     : fallback;
}

// The downloads of one <item>; the reader stands on its start tag.
QList<AppcastItem> readItem(QXmlStreamReader &xml)
{
    AppcastItem item;
    QList<QXmlStreamAttributes> enclosures;
    // readNextStartElement returns false at this item's end tag. Each branch either reads its
    // element's text or skips the element, so the loop consumes exactly this item.
    while (xml.readNextStartElement()) {
        if (isSparkle(xml, QLatin1StringView("version")))
            item.version = xml.readElementText().trimmed();
        else if (isSparkle(xml, QLatin1StringView("minimumSystemVersion")))
            item.minimumSystemVersion = xml.readElementText().trimmed();
        else if (isSparkle(xml, QLatin1StringView("maximumSystemVersion")))
            item.maximumSystemVersion = xml.readElementText().trimmed();
        else if (xml.namespaceUri().isEmpty() && xml.name() == QLatin1StringView("enclosure")) {
            // Enclosures are turned into downloads only after the loop, so an enclosure placed
            // before the item's version element still inherits that version.
            enclosures << xml.attributes();
            xml.skipCurrentElement();
        } else
            xml.skipCurrentElement();
    }
    // An item without an enclosure still gives one entry with an empty link, and bestItem drops
    // that entry.
    if (enclosures.isEmpty())
        return {item};
    QList<AppcastItem> out;
    for (const QXmlStreamAttributes &a : enclosures) {
        // Older feeds put the version and bounds on the enclosure itself.
        AppcastItem download = item;
        download.version = sparkleAttribute(a, QStringLiteral("version"), item.version);
        // os has no item-level fallback: an enclosure that does not name one applies to any
        // system.
        download.os = sparkleAttribute(a, QStringLiteral("os"), QString());
        download.minimumSystemVersion =
            sparkleAttribute(a, QStringLiteral("minimumSystemVersion"), item.minimumSystemVersion);
        download.maximumSystemVersion =
            sparkleAttribute(a, QStringLiteral("maximumSystemVersion"), item.maximumSystemVersion);
        download.downloadUrl = QUrl(a.value(QStringLiteral("url")).toString().trimmed());
        out << download;
    }
    return out;
}

} // namespace

namespace Appcast {

// Every token is scanned; readItem consumes each unnamespaced item, so nested elements are not
// visited twice. On a syntax error, items found before it are discarded and only the error is
// reported.
std::optional<QList<AppcastItem>> parse(const QByteArray &bytes, QString *error)
{
    QXmlStreamReader xml(bytes);
    QList<AppcastItem> items;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.namespaceUri().isEmpty() && xml.name() == QLatin1StringView("item"))
            items << readItem(xml);
    }
    if (xml.hasError()) {
        if (error)
            *error = QStringLiteral("%1 at line %2").arg(xml.errorString()).arg(xml.lineNumber());
        return std::nullopt;
    }
    return items;
}

std::optional<int> compareVersions(const QString &a, const QString &b)
{
    const std::optional<Version> va = parseVersion(a), vb = parseVersion(b);
    if (!va || !vb)
        return std::nullopt;
    return compare(*va, *vb);
}

std::optional<AppcastItem> bestItem(const QList<AppcastItem> &items, const QString &os, const QString &systemVersion)
{
    // An unreadable systemVersion leaves system empty, so every item that has a bound is rejected
    // while unbounded items stay eligible.
    const std::optional<Version> system = parseVersion(systemVersion);
    // A bound admits the system only when both can be read.
    const auto admits = [&](const QString &bound, int side) {
        if (bound.isEmpty())
            return true;
        const std::optional<Version> b = parseVersion(bound);
        // side 1 (a minimum) needs system >= bound, and side -1 (a maximum) needs system <= bound.
        // With system 12 and bounds 11 and 12, both pass; with system 13, the maximum fails.
        return system && b && compare(*system, *b) * side >= 0;
    };
    std::optional<AppcastItem> best;
    std::optional<Version> bestVersion;
    for (const AppcastItem &item : items) {
        if (!item.os.isEmpty() && item.os.compare(os, Qt::CaseInsensitive) != 0)
            continue;
        if (!admits(item.minimumSystemVersion, 1) || !admits(item.maximumSystemVersion, -1))
            continue;
        // An item without a link would announce an update the banner cannot lead to.
        if (!isSafeDownloadLink(item.downloadUrl))
            continue;
        const std::optional<Version> v = parseVersion(item.version);
        if (!v)
            continue; // an item without a usable version cannot be ordered
        // Strictly greater keeps the earlier of two equal versions, such as 2.0 and 2.0.0.
        if (!bestVersion || compare(*v, *bestVersion) > 0) {
            best = item;
            bestVersion = v;
        }
    }
    return best;
}

bool isSafeDownloadLink(const QUrl &url)
{
    // A relative link fails the scheme test, and a URL without a host, such as https:/path, fails
    // the host test.
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

} // namespace Appcast

QtUpdateChecker::QtUpdateChecker(HttpClient &http, UrlOpener &opener, QUrl feedUrl, QString runningVersion,
                                 QString os, QString systemVersion, QObject *parent)
    : QObject(parent), m_http(http), m_opener(opener), m_feedUrl(std::move(feedUrl)),
      m_runningVersion(std::move(runningVersion)), m_os(std::move(os)),
      // The distribution's release ("12" on Debian 12) is what a feed can bound.
      m_systemVersion(systemVersion.isNull() ? QSysInfo::productVersion() : std::move(systemVersion))
{
}

void QtUpdateChecker::initialize(QObject *context, std::function<void()> done)
{
    const bool hasContext = context != nullptr;
    // hasContext separates a null context, which always gets its callback, from a context that
    // existed and has since been destroyed, which the QPointer then reports as null.
    m_waiting << [hasContext, guard = QPointer<QObject>(context), done = std::move(done)] {
        if (done && (!hasContext || guard))
            done();
    };
    // A call made while fetching only queues its callback. Once the check is done, finish is
    // posted, so the callback runs after initialize returns and never inside it.
    switch (m_state) {
    case State::Fetching:
        return;
    case State::Done:
        QTimer::singleShot(0, this, &QtUpdateChecker::finish);
        return;
    case State::Idle:
        break;
    }
    m_state = State::Fetching;
    if (m_feedUrl.isEmpty()) {
        qCDebug(lcUpdate) << "No update feed is configured; not checking for updates";
        QTimer::singleShot(0, this, &QtUpdateChecker::finish);
        return;
    }
    // The feed decides what the user is sent to download, so it must come
    // over TLS; plain http is left to a server on this machine.
    const QHostAddress host(m_feedUrl.host());
    const bool loopback = m_feedUrl.host() == QLatin1String("localhost") || (!host.isNull() && host.isLoopback());
    if (m_feedUrl.scheme() != QLatin1String("https") && !(m_feedUrl.scheme() == QLatin1String("http") && loopback)) {
        // RemoveUserInfo keeps any user name and password out of the log, and the text is cut to
        // 200 bytes.
        qCWarning(lcUpdate).noquote() << "Not checking for updates: the feed URL is not https:"
                                      << QString::fromLatin1(m_feedUrl.toEncoded(QUrl::RemoveUserInfo).left(200));
        QTimer::singleShot(0, this, &QtUpdateChecker::finish);
        return;
    }
    m_http.get(m_feedUrl, kTimeout, kMaxFeedBytes, this,
               [this](const HttpResponse &r) { onReply(r.status, r.body, r.error); });
}

void QtUpdateChecker::onReply(int status, const QByteArray &body, const QString &error)
{
    QString why;
    if (!error.isEmpty()) {
        why = error;
    } else if (status < 200 || status > 299) {
        why = QStringLiteral("HTTP status %1").arg(status);
    } else if (const auto items = Appcast::parse(body, &why)) {
        m_best = Appcast::bestItem(*items, m_os, m_systemVersion);
        const std::optional<int> newer =
            m_best ? Appcast::compareVersions(m_best->version, m_runningVersion) : std::nullopt;
        // A malformed running or offered version gives nullopt, which counts as no update.
        m_available = newer.value_or(0) > 0;
        if (m_available)
            qCInfo(lcUpdate).noquote() << "Update available:" << m_best->version << "(running" << m_runningVersion + ")";
        else if (!m_best)
            qCInfo(lcUpdate).noquote() << "No update: the feed offers nothing for" << m_os << m_systemVersion;
        else if (!newer)
            qCWarning(lcUpdate).noquote() << "Update check failed: the running version" << m_runningVersion
                                          << "is malformed";
        else
            qCInfo(lcUpdate).noquote() << "No update: the feed's newest is" << m_best->version << "(running"
                                       << m_runningVersion + ")";
        finish();
        return;
    } else {
        why = QStringLiteral("malformed feed: ") + why;
    }
    qCWarning(lcUpdate).noquote() << "Update check failed:" << why;
    finish();
}

void QtUpdateChecker::finish()
{
    m_state = State::Done;
    // The list is emptied before any callback runs. A callback that calls initialize again
    // therefore queues into a fresh list and gets its own posted finish, instead of changing the
    // list this loop reads.
    const QList<std::function<void()>> waiting = std::exchange(m_waiting, {});
    for (const auto &notify : waiting)
        notify();
}

void QtUpdateChecker::sendUserToStore()
{
    // Nothing is opened when no suitable entry was chosen or the chosen entry has no link.
    if (!m_best || m_best->downloadUrl.isEmpty())
        return;
    const QUrl &link = m_best->downloadUrl;
    // m_best only comes from bestItem, which already applied this test; it is repeated just before
    // the link goes to the desktop.
    if (!Appcast::isSafeDownloadLink(link)) {
        qCWarning(lcUpdate).noquote() << "Refusing to open a download link that is not an absolute https address:"
                                      << QString::fromLatin1(link.toEncoded().left(200));
        return;
    }
    if (!m_opener.canOpen(link))
        return;
    m_opener.open(link);
}
