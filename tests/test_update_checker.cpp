/*
 * Tests an update checker that fetches a feed of release items over HTTP, picks the greatest
 * version that suits the running system and carries an absolute https link, and logs one line per
 * check. The helpers item and feed build feed bodies. checker builds a checker over a real Qt HTTP
 * client and a fake URL opener, and initialized drives initialize to its completion callback. Most
 * cases are served by a loopback server, whose plain http the checker accepts. Scheme cases use a
 * fake HTTP client that records requests, and the URLs handed to the desktop are read back from
 * the opener.
 */
#include "platform/http_client.h"
#include "platform/update_checker.h"
#include "support/fake_http_client.h"
#include "support/fake_platform.h"
#include "support/log_capture.h"
#include "support/loopback_http_server.h"

#include <QElapsedTimer>
#include <QTest>

using Mode = LoopbackHttpServer::Mode;

namespace {

// The path every loopback server is asked for; the first test checks that the request line names
// it.
const QString kPath = QStringLiteral("/appcast.xml");

// One <item>; empty arguments leave their part out.
QByteArray item(const QString &version, const QString &os, const QString &url, const QString &minSystem = {},
                const QString &maxSystem = {})
{
    // The title carries the version text even when version is empty, so the empty-version row
    // tests an item with a title but no sparkle:version element.
    QString xml = QStringLiteral("<item><title>BorritTimer %1</title>").arg(version);
    if (!version.isEmpty())
        xml += QStringLiteral("<sparkle:version>%1</sparkle:version>").arg(version);
    if (!minSystem.isEmpty())
        xml += QStringLiteral("<sparkle:minimumSystemVersion>%1</sparkle:minimumSystemVersion>").arg(minSystem);
    if (!maxSystem.isEmpty())
        xml += QStringLiteral("<sparkle:maximumSystemVersion>%1</sparkle:maximumSystemVersion>").arg(maxSystem);
    // The link is HTML-escaped so that a &, < or " in it cannot break out of the url attribute;
    // length and type are fixed and play no part in the checks.
    xml += QStringLiteral("<enclosure url=\"%1\" length=\"1000\" type=\"application/octet-stream\"").arg(url.toHtmlEscaped());
    // An empty os leaves sparkle:os off, which the "newer naming no system" row uses for an item
    // that names no system.
    if (!os.isEmpty())
        xml += QStringLiteral(" sparkle:os=\"%1\"").arg(os);
    xml += QStringLiteral("/></item>");
    return xml.toUtf8();
}

// Items are joined with no separator; the sparkle prefix that item writes is declared on the rss
// element.
QByteArray feed(const QList<QByteArray> &items)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<rss version=\"2.0\" xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
           "<channel><title>BorritTimer</title>" +
           items.join() + "</channel></rss>";
}

} // namespace

// One HTTP client and one opener serve every test function, so the opener's record carries over
// unless init clears it.
class UpdateCheckerTest : public QObject {
    Q_OBJECT

    QtHttpClient http;
    // Collects in opened each URL the checker hands to the desktop.
    FakeUrlOpener opener;

    // Every checker built here runs as system "linux" at system version "12"; the minimum and
    // maximum system rows are measured against that 12.
    std::unique_ptr<QtUpdateChecker> checker(const QUrl &feedUrl, const QString &running = QStringLiteral("1.2.0"))
    {
        return std::make_unique<QtUpdateChecker>(http, opener, feedUrl, running, QStringLiteral("linux"),
                                                 QStringLiteral("12"));
    }
    // Runs the check to its end.
    static bool initialized(QtUpdateChecker &c, int timeoutMs = 3000)
    {
        bool done = false;
        QObject context;
        c.initialize(&context, [&done] { done = true; });
        // qWaitFor spins the event loop until the callback sets done, and returns false after
        // timeoutMs, which the caller's QVERIFY then reports.
        return QTest::qWaitFor([&] { return done; }, timeoutMs);
    }

private slots:
    // Runs before each test function and each data row, so opened holds only what the current row
    // sent.
    void init() { opener.opened.clear(); }

    // Each row: the server's reply, the running version, whether an update
    // is announced (and the link it leads to), and the start of the one line
    // the check logs.
    void decidesWhetherAnUpdateIsAvailable_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("running");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("logged");
        // An empty link means no update is expected; the test turns link.isEmpty() into the
        // expected isUpdateAvailable.
        const QString none;
        const QString noUpdate = QStringLiteral("No update:"), failed = QStringLiteral("Update check failed:");
        const QString v2 = QStringLiteral("https://example.org/borrit-2.0.0.deb");

        QTest::newRow("same version") << 200 << feed({item("1.2.0", "linux", v2)}) << "1.2.0" << none << noUpdate;
        // The only newer item is for another system, and the linux item is older than 1.2.0, so
        // nothing is offered.
        QTest::newRow("newer only for another system")
            << 200 << feed({item("2.0.0", "macos", v2), item("1.1.0", "linux", v2)}) << "1.2.0" << none << noUpdate;
        QTest::newRow("newer for linux") << 200 << feed({item("2.0.0", "linux", v2)}) << "1.2.0" << v2
                                         << "Update available:";
        QTest::newRow("newer naming no system") << 200 << feed({item("2.0.0", "", v2)}) << "1.2.0" << v2
                                                << "Update available:";
        // A minimum of 13 is above the system version 12, so the item is passed over.
        QTest::newRow("system too old for it")
            << 200 << feed({item("2.0.0", "linux", v2, "13")}) << "1.2.0" << none << noUpdate;
        // A maximum of 11.9 is below 12.
        QTest::newRow("system too new for it")
            << 200 << feed({item("2.0.0", "linux", v2, "", "11.9")}) << "1.2.0" << none << noUpdate;
        // 11 <= 12 <= 12.0, and 12.0 equals 12 by the trailing-zero rule tested below, so both
        // bounds are inclusive.
        QTest::newRow("system within the bounds")
            << 200 << feed({item("2.0.0", "linux", v2, "11", "12.0")}) << "1.2.0" << v2 << "Update available:";
        // Compared as text, "1.9.0" would beat "1.10.0"; compared by number 1.10.0 wins, so v2 is
        // opened, and placing it in the middle shows feed order does not decide.
        QTest::newRow("greatest version by number, not by text")
            << 200
            << feed({item("1.9.0", "linux", "https://example.org/1.9"), item("1.10.0", "linux", v2),
                     item("1.3.0", "linux", "https://example.org/1.3")})
            << "1.2.0" << v2 << "Update available:";
        // 3.0.0 is greater but its file: link rules it out; the check falls back to 1.3.0 instead
        // of reporting no update.
        QTest::newRow("a newer item without a usable link is skipped")
            << 200 << feed({item("3.0.0", "linux", "file:///tmp/borrit.deb"), item("1.3.0", "linux", v2)}) << "1.2.0"
            << v2 << "Update available:";
        QTest::newRow("an item without a version is skipped")
            << 200 << feed({item("", "linux", "https://example.org/unknown"), item("1.3.0", "linux", v2)}) << "1.2.0"
            << v2 << "Update available:";
        // 1.2.3-beta sorts before 1.2.3, so it is older than what runs.
        QTest::newRow("pre-release of the running version")
            << 200 << feed({item("1.2.3-beta", "linux", v2)}) << "1.2.3" << none << noUpdate;
        QTest::newRow("release of the running pre-release")
            << 200 << feed({item("1.2.3", "linux", v2)}) << "1.2.3-beta" << v2 << "Update available:";
        // A bare item with no title and no version element: the version is read from the
        // enclosure's attribute.
        QTest::newRow("version on the enclosure")
            << 200
            << feed({"<item><enclosure url=\"" + v2.toUtf8() + "\" sparkle:version=\"2.0.0\" sparkle:os=\"linux\"/></item>"})
            << "1.2.0" << v2 << "Update available:";
        // Truncated XML is a failure, while the well-formed HTML of the last row is merely a feed
        // with no items, so no update.
        QTest::newRow("malformed XML") << 200 << QByteArray("<rss><channel><item><sparkle:version>2.0") << "1.2.0"
                                       << none << failed;
        // A 404 fails even though a body arrives.
        QTest::newRow("not found") << 404 << QByteArray("<html>Not Found</html>") << "1.2.0" << none << failed;
        QTest::newRow("a page that is no feed") << 200 << QByteArray("<html><body>Sign in</body></html>") << "1.2.0"
                                                << none << noUpdate;
    }
    void decidesWhetherAnUpdateIsAvailable()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, running);
        QFETCH(QString, link);
        QFETCH(QString, logged);
        // Answers each request with the row's status and body.
        LoopbackHttpServer server(Mode::Respond, status, body);
        LogCapture log("borrit.update");
        auto c = checker(server.url(kPath), running);
        QVERIFY(initialized(*c));
        // One request per check: no retry, even after a failure.
        QCOMPARE(server.requests.size(), 1);
        QVERIFY(server.requests.first().startsWith("GET /appcast.xml "));
        QCOMPARE(c->isUpdateAvailable(), !link.isEmpty());
        QCOMPARE(log.lines.size(), 1);
        QVERIFY2(log.lines.first().text.startsWith(logged), qPrintable(log.lines.first().text));
        // The opener receives the chosen item's link exactly once, no other URL.
        if (!link.isEmpty()) {
            c->sendUserToStore();
            QCOMPARE(opener.opened, QList<QUrl>{QUrl(link)});
        }
    }

    // A server that never answers, one that trickles a byte every 300 ms and
    // one that pours a steady stream (below the size limit in 5 s) all end at
    // the 5 s deadline; they run side by side.
    void slowServersEndAtTheDeadline()
    {
        // The body would offer an update, yet all three checks must end with none, since the
        // dripping one never gets it whole.
        const QByteArray body = feed({item("2.0.0", "linux", "https://example.org/2.0")});
        LoopbackHttpServer silent(Mode::Silent);
        LoopbackHttpServer dripping(Mode::Drip, 200, body);
        LoopbackHttpServer streaming(Mode::Stream);
        LogCapture log("borrit.update");
        auto a = checker(silent.url(kPath));
        auto b = checker(dripping.url(kPath));
        auto c = checker(streaming.url(kPath));
        int finished = 0;
        QElapsedTimer elapsed;
        elapsed.start();
        a->initialize(this, [&] { ++finished; });
        b->initialize(this, [&] { ++finished; });
        c->initialize(this, [&] { ++finished; });
        // The three run at once, so one 5 s deadline ends them all; run one after another they
        // would need 15 s, past this 9 s wait.
        QTRY_COMPARE_WITH_TIMEOUT(finished, 3, 9000);
        // 100 ms of slack for timers; ending sooner would mean a server was cut off before the
        // deadline.
        QVERIFY2(elapsed.elapsed() >= 4900, qPrintable(QString::number(elapsed.elapsed())));
        QVERIFY(!a->isUpdateAvailable());
        QVERIFY(!b->isUpdateAvailable());
        QVERIFY(!c->isUpdateAvailable());
        // At one byte per 300 ms, 5 s gives about 16 bytes; at least 10 shows the drip kept
        // flowing, so the deadline is total time, not idle time.
        QVERIFY2(dripping.dripped >= 10, qPrintable(QString::number(dripping.dripped)));
        // At least 256 KiB poured yet under 1 MiB, so the size limit is not what ended this one.
        QVERIFY2(streaming.poured >= 256 * 1024, qPrintable(QString::number(streaming.poured)));
        // Each check logs exactly one timeout line and nothing more.
        QCOMPARE(log.matching(QStringLiteral("Update check failed: timed out")).size(), 3);
        QCOMPARE(log.lines.size(), 3);
    }

    // The feed is held whole in memory: past 1 MiB the request ends at once,
    // with one line, rather than taking whatever arrives until the deadline.
    void oversizedFeedsEndAtTheLimit_data()
    {
        QTest::addColumn<int>("mode");
        // 1048576 in the expected log line is 1 MiB; one server declares a body far past it, the
        // other never stops sending.
        QTest::newRow("a declared 200 MB body") << int(Mode::Oversized);
        QTest::newRow("an endless body") << int(Mode::Endless);
    }
    void oversizedFeedsEndAtTheLimit()
    {
        QFETCH(int, mode);
        // The mode travels through the table as int and is cast back here.
        LoopbackHttpServer server{Mode(mode)};
        LogCapture log("borrit.update");
        auto c = checker(server.url(kPath));
        QVERIFY(initialized(*c));
        QVERIFY(!c->isUpdateAvailable());
        QCOMPARE(log.texts(), QStringList{"Update check failed: the reply's body is larger than 1048576 bytes"});
        // Under 32 MiB poured shows the read stopped near the limit rather than at the deadline.
        QVERIFY2(server.poured < 32 * 1024 * 1024, qPrintable(QString::number(server.poured)));
    }

    // The feed decides what the user is sent to download, so it is only
    // fetched over https; plain http only from this machine, where tests
    // serve it.
    void fetchesTheFeedOnlyOverHttps_data()
    {
        QTest::addColumn<QString>("feedUrl");
        QTest::addColumn<bool>("fetched");
        QTest::newRow("https") << "https://updates.example.org/appcast.xml" << true;
        QTest::newRow("plain http") << "http://updates.example.org/appcast.xml" << false;
        QTest::newRow("ftp") << "ftp://updates.example.org/appcast.xml" << false;
        QTest::newRow("file") << "file:///tmp/appcast.xml" << false;
        QTest::newRow("no scheme") << "updates.example.org/appcast.xml" << false;
        QTest::newRow("http to a name starting like loopback") << "http://127.0.0.1.example.org/appcast.xml" << false;
        QTest::newRow("http on IPv4 loopback") << "http://127.0.0.1:8080/appcast.xml" << true;
        // Any 127.x.x.x address counts as loopback, not only 127.0.0.1.
        QTest::newRow("http on another loopback address") << "http://127.3.4.5/appcast.xml" << true;
        QTest::newRow("http on IPv6 loopback") << "http://[::1]:8080/appcast.xml" << true;
        QTest::newRow("http to localhost") << "http://localhost:8080/appcast.xml" << true;
    }
    void fetchesTheFeedOnlyOverHttps()
    {
        QFETCH(QString, feedUrl);
        QFETCH(bool, fetched);
        // Records requests and never answers, so for fetched rows done stays false and the row
        // returns right after initialize.
        FakeHttpClient fakeHttp;
        LogCapture log("borrit.update");
        QtUpdateChecker c(fakeHttp, opener, QUrl(feedUrl), QStringLiteral("1.0.0"));
        bool done = false;
        c.initialize(this, [&done] { done = true; });
        // The request is already recorded when initialize returns, so it is checked without
        // waiting.
        if (fetched) {
            QCOMPARE(fakeHttp.requests.size(), 1);
            QCOMPARE(fakeHttp.requests.first().url, QUrl(feedUrl));
            QVERIFY(log.lines.isEmpty());
            return;
        }
        // A refused URL still reaches the callback, waited for here because it need not come
        // within initialize.
        QTRY_VERIFY(done);
        QVERIFY(fakeHttp.requests.isEmpty());
        QVERIFY(!c.isUpdateAvailable());
        QCOMPARE(log.lines.size(), 1);
        QVERIFY2(log.lines.first().text.startsWith("Not checking for updates: the feed URL is not https:"),
                 qPrintable(log.lines.first().text));
    }

    void withoutAFeedNothingIsAsked()
    {
        FakeHttpClient fakeHttp;
        // An empty feed URL: no request, no update, and sendUserToStore opens nothing.
        QtUpdateChecker c(fakeHttp, opener, QUrl(), QStringLiteral("1.0.0"));
        QVERIFY(initialized(c));
        QVERIFY(fakeHttp.requests.isEmpty());
        QVERIFY(!c.isUpdateAvailable());
        c.sendUserToStore();
        QVERIFY(opener.opened.isEmpty());
    }

    // The link comes from the network: only an absolute https address can be
    // handed to the desktop, so an item with any other link (or none) is
    // passed over as if it were not in the feed: no banner that leads nowhere.
    void offersOnlyAbsoluteHttpsLinks_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<bool>("offered");
        QTest::newRow("https") << item("2.0.0", "linux", "https://example.org/dl/borrit.deb") << true;
        QTest::newRow("file") << item("2.0.0", "linux", "file:///home/user/.bashrc") << false;
        QTest::newRow("plain http") << item("2.0.0", "linux", "http://example.org/dl/borrit.deb") << false;
        QTest::newRow("javascript") << item("2.0.0", "linux", "javascript:alert(1)") << false;
        QTest::newRow("a path") << item("2.0.0", "linux", "/usr/bin/xterm") << false;
        QTest::newRow("a command") << item("2.0.0", "linux", "sh -c 'rm -rf ~'") << false;
        // Has a scheme but no host, so it is not absolute.
        QTest::newRow("https without a host") << item("2.0.0", "linux", "https:/borrit.deb") << false;
        QTest::newRow("an empty link") << item("2.0.0", "linux", "") << false;
        QTest::newRow("no enclosure") << QByteArray("<item><sparkle:version>2.0.0</sparkle:version></item>") << false;
    }
    void offersOnlyAbsoluteHttpsLinks()
    {
        QFETCH(QByteArray, item);
        QFETCH(bool, offered);
        // The row's single item is the whole feed.
        LoopbackHttpServer server(Mode::Respond, 200, feed({item}));
        LogCapture log("borrit.update");
        auto c = checker(server.url(kPath));
        QVERIFY(initialized(*c));
        QCOMPARE(c->isUpdateAvailable(), offered);
        QCOMPARE(log.lines.size(), 1);
        QVERIFY2(log.lines.first().text.startsWith(offered ? "Update available:" : "No update:"),
                 qPrintable(log.lines.first().text));
        // Called even when nothing is offered, to check that it opens nothing then.
        c->sendUserToStore();
        QCOMPARE(opener.opened.size(), offered ? 1 : 0);
    }

    void comparesVersionsSemantically_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QVariant>("order"); // invalid: one of them is malformed
        // Missing components count as zero.
        QTest::newRow("trailing zero") << "1.2" << "1.2.0" << QVariant(0);
        QTest::newRow("by number") << "1.10.0" << "1.9.9" << QVariant(1);
        QTest::newRow("pre-release first") << "1.2.3-beta" << "1.2.3" << QVariant(-1);
        QTest::newRow("pre-releases by word") << "1.2.3-alpha" << "1.2.3-beta" << QVariant(-1);
        QTest::newRow("pre-releases by number") << "1.2.3-beta.2" << "1.2.3-beta.11" << QVariant(-1);
        // Numeric identifiers sort before alphanumeric ones.
        QTest::newRow("numbers before words") << "1.0.0-1" << "1.0.0-alpha" << QVariant(-1);
        // With an equal prefix, the pre-release with more identifiers sorts later.
        QTest::newRow("longer pre-release later") << "1.0.0-alpha.1" << "1.0.0-alpha" << QVariant(1);
        // Everything after + is left out of the comparison.
        QTest::newRow("build metadata ignored") << "1.2.3+45" << "1.2.3" << QVariant(0);
        QTest::newRow("surrounding space") << " 2.0 " << "2.0.0" << QVariant(0);
        QTest::newRow("words") << "latest" << "1.0" << QVariant();
        // A suffix must follow a hyphen; glued to the number it makes the version malformed.
        QTest::newRow("glued suffix") << "1.2.3beta" << "1.0" << QVariant();
        QTest::newRow("empty") << "" << "1.0" << QVariant();
        // Two dots in a row leave an empty identifier, which is malformed.
        QTest::newRow("empty identifier") << "1.2.3-beta..1" << "1.0" << QVariant();
    }
    void comparesVersionsSemantically()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QVariant, order);
        const std::optional<int> ab = Appcast::compareVersions(a, b);
        // Comparing both ways also checks the results are opposite; for malformed rows only ab is
        // required to be empty.
        const std::optional<int> ba = Appcast::compareVersions(b, a);
        QCOMPARE(ab.has_value(), order.isValid());
        if (ab) {
            QCOMPARE(*ab, order.toInt());
            QCOMPARE(*ba, -order.toInt());
        }
    }
};

// Runs under a QCoreApplication; no widget is created.
QTEST_GUILESS_MAIN(UpdateCheckerTest)
#include "test_update_checker.moc"
