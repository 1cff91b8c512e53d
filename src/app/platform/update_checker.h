#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

class HttpClient;
class UrlOpener;

// One download offered by a release feed (an RSS feed in the Sparkle appcast
// format), with what decides whether it suits this system.
struct AppcastItem {
    QString version;              // sparkle:version
    QString os;                   // sparkle:os of the enclosure; empty: any system
    QString minimumSystemVersion; // empty: no lower bound
    QString maximumSystemVersion; // empty: no upper bound
    QUrl downloadUrl;             // the enclosure's url, as the feed wrote it
};

namespace Appcast {
// The downloads of a feed, one per enclosure (an item without one gives one
// without a link); nullopt with *error set when the XML is not well formed.
std::optional<QList<AppcastItem>> parse(const QByteArray &xml, QString *error = nullptr);
// The newest download for this system: its os is ours or unnamed, our system
// version lies within its bounds, its version is well formed and its link is
// safe to open; the first of equal versions wins.
std::optional<AppcastItem> bestItem(const QList<AppcastItem> &items, const QString &os, const QString &systemVersion);
// Semantic comparison, negative, zero or positive: "1.2" equals "1.2.0",
// "1.10" follows "1.9", a pre-release ("1.2.3-beta") comes before its
// release, build metadata ("+45") is ignored. nullopt when either is malformed.
std::optional<int> compareVersions(const QString &a, const QString &b);
// Only an absolute https address is safe to hand to the desktop: the link
// comes from the network and could name a local file or a command.
bool isSafeDownloadLink(const QUrl &url);
} // namespace Appcast

// Whether a newer version of the app is published, and the way to it.
class UpdateChecker {
public:
    UpdateChecker() = default;
    virtual ~UpdateChecker() = default;
    UpdateChecker(const UpdateChecker &) = delete;
    UpdateChecker &operator=(const UpdateChecker &) = delete;

    // Reads the feed once. done runs later, whatever the outcome, unless
    // context is destroyed first.
    virtual void initialize(QObject *context, std::function<void()> done) = 0;
    // The feed's best download for this system is newer than the running version.
    virtual bool isUpdateAvailable() const = 0;
    // Opens that download's link, when it has a safe one the desktop can open.
    virtual void sendUserToStore() = 0;
};

// Fetches the feed over HTTP with an overall deadline and chooses among its
// downloads. Every outcome is logged in one line; none is shown.
class QtUpdateChecker final : public QObject, public UpdateChecker {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kTimeout{5000};
    static constexpr qint64 kMaxFeedBytes = 1024 * 1024;

    // An empty feed URL makes no request at all, nor does one that is not
    // https (a plain-http address on the loopback interface excepted). The
    // system defaults to this Linux distribution and its release.
    QtUpdateChecker(HttpClient &http, UrlOpener &opener, QUrl feedUrl, QString runningVersion,
                    QString os = QStringLiteral("linux"), QString systemVersion = {}, QObject *parent = nullptr);

    void initialize(QObject *context, std::function<void()> done) override;
    bool isUpdateAvailable() const override { return m_available; }
    void sendUserToStore() override;

private:
    void onReply(int status, const QByteArray &body, const QString &error);
    void finish();

    HttpClient &m_http;
    UrlOpener &m_opener;
    QUrl m_feedUrl;
    QString m_runningVersion;
    QString m_os;
    QString m_systemVersion;
    enum class State { Idle, Fetching, Done } m_state = State::Idle;
    QList<std::function<void()>> m_waiting;
    std::optional<AppcastItem> m_best;
    bool m_available = false;
};
