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

const QString kPath = QStringLiteral("/appcast.xml");

// One <item>; empty arguments leave their part out.
QByteArray item(const QString &version, const QString &os, const QString &url, const QString &minSystem = {},
                const QString &maxSystem = {})
{
    QString xml = QStringLiteral("<item><title>BorritTimer %1</title>").arg(version);
    if (!version.isEmpty())
        xml += QStringLiteral("<sparkle:version>%1</sparkle:version>").arg(version);
    if (!minSystem.isEmpty())
        xml += QStringLiteral("<sparkle:minimumSystemVersion>%1</sparkle:minimumSystemVersion>").arg(minSystem);
    if (!maxSystem.isEmpty())
        xml += QStringLiteral("<sparkle:maximumSystemVersion>%1</sparkle:maximumSystemVersion>").arg(maxSystem);
    xml += QStringLiteral("<enclosure url=\"%1\" length=\"1000\" type=\"application/octet-stream\"").arg(url.toHtmlEscaped());
    if (!os.isEmpty())
        xml += QStringLiteral(" sparkle:os=\"%1\"").arg(os);
    xml += QStringLiteral("/></item>");
    return xml.toUtf8();
}

QByteArray feed(const QList<QByteArray> &items)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<rss version=\"2.0\" xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
           "<channel><title>BorritTimer</title>" +
           items.join() + "</channel></rss>";
}

} // namespace

class UpdateCheckerTest : public QObject {
    Q_OBJECT

    QtHttpClient http;
    FakeUrlOpener opener;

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
        return QTest::qWaitFor([&] { return done; }, timeoutMs);
    }

private slots:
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
        const QString none;
        const QString noUpdate = QStringLiteral("No update:"), failed = QStringLiteral("Update check failed:");
        const QString v2 = QStringLiteral("https://example.org/borrit-2.0.0.deb");

        QTest::newRow("same version") << 200 << feed({item("1.2.0", "linux", v2)}) << "1.2.0" << none << noUpdate;
        QTest::newRow("newer only for another system")
            << 200 << feed({item("2.0.0", "macos", v2), item("1.1.0", "linux", v2)}) << "1.2.0" << none << noUpdate;
        QTest::newRow("newer for linux") << 200 << feed({item("2.0.0", "linux", v2)}) << "1.2.0" << v2
                                         << "Update available:";
        QTest::newRow("newer naming no system") << 200 << feed({item("2.0.0", "", v2)}) << "1.2.0" << v2
                                                << "Update available:";
        QTest::newRow("system too old for it")
            << 200 << feed({item("2.0.0", "linux", v2, "13")}) << "1.2.0" << none << noUpdate;
        QTest::newRow("system too new for it")
            << 200 << feed({item("2.0.0", "linux", v2, "", "11.9")}) << "1.2.0" << none << noUpdate;
        QTest::newRow("system within the bounds")
            << 200 << feed({item("2.0.0", "linux", v2, "11", "12.0")}) << "1.2.0" << v2 << "Update available:";
        QTest::newRow("greatest version by number, not by text")
            << 200
            << feed({item("1.9.0", "linux", "https://example.org/1.9"), item("1.10.0", "linux", v2),
                     item("1.3.0", "linux", "https://example.org/1.3")})
            << "1.2.0" << v2 << "Update available:";
        QTest::newRow("an item without a version is skipped")
            << 200 << feed({item("", "linux", "https://example.org/unknown"), item("1.3.0", "linux", v2)}) << "1.2.0"
            << v2 << "Update available:";
        QTest::newRow("pre-release of the running version")
            << 200 << feed({item("1.2.3-beta", "linux", v2)}) << "1.2.3" << none << noUpdate;
        QTest::newRow("release of the running pre-release")
            << 200 << feed({item("1.2.3", "linux", v2)}) << "1.2.3-beta" << v2 << "Update available:";
        QTest::newRow("version on the enclosure")
            << 200
            << feed({"<item><enclosure url=\"" + v2.toUtf8() + "\" sparkle:version=\"2.0.0\" sparkle:os=\"linux\"/></item>"})
            << "1.2.0" << v2 << "Update available:";
        QTest::newRow("malformed XML") << 200 << QByteArray("<rss><channel><item><sparkle:version>2.0") << "1.2.0"
                                       << none << failed;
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
        LoopbackHttpServer server(Mode::Respond, status, body);
        LogCapture log("borrit.update");
        auto c = checker(server.url(kPath), running);
        QVERIFY(initialized(*c));
        QCOMPARE(server.requests.size(), 1);
        QVERIFY(server.requests.first().startsWith("GET /appcast.xml "));
        QCOMPARE(c->isUpdateAvailable(), !link.isEmpty());
        QCOMPARE(log.lines.size(), 1);
        QVERIFY2(log.lines.first().text.startsWith(logged), qPrintable(log.lines.first().text));
        if (!link.isEmpty()) {
            c->sendUserToStore();
            QCOMPARE(opener.opened, QList<QUrl>{QUrl(link)});
        }
    }

    // A server that never answers and one that trickles a byte every 300 ms
    // both end at the 5 s deadline; they run side by side.
    void slowServersEndAtTheDeadline()
    {
        const QByteArray body = feed({item("2.0.0", "linux", "https://example.org/2.0")});
        LoopbackHttpServer silent(Mode::Silent);
        LoopbackHttpServer dripping(Mode::Drip, 200, body);
        LogCapture log("borrit.update");
        auto a = checker(silent.url(kPath));
        auto b = checker(dripping.url(kPath));
        int finished = 0;
        QElapsedTimer elapsed;
        elapsed.start();
        a->initialize(this, [&] { ++finished; });
        b->initialize(this, [&] { ++finished; });
        QTRY_COMPARE_WITH_TIMEOUT(finished, 2, 9000);
        QVERIFY2(elapsed.elapsed() >= 4900, qPrintable(QString::number(elapsed.elapsed())));
        QVERIFY(!a->isUpdateAvailable());
        QVERIFY(!b->isUpdateAvailable());
        QVERIFY2(dripping.dripped >= 10, qPrintable(QString::number(dripping.dripped)));
        QCOMPARE(log.matching(QStringLiteral("Update check failed: timed out")).size(), 2);
        QCOMPARE(log.lines.size(), 2);
    }

    void withoutAFeedNothingIsAsked()
    {
        FakeHttpClient fakeHttp;
        QtUpdateChecker c(fakeHttp, opener, QUrl(), QStringLiteral("1.0.0"));
        QVERIFY(initialized(c));
        QVERIFY(fakeHttp.requests.isEmpty());
        QVERIFY(!c.isUpdateAvailable());
        c.sendUserToStore();
        QVERIFY(opener.opened.isEmpty());
    }

    // The link comes from the network: only an absolute https address goes
    // to the desktop; anything else is refused with a log line.
    void opensOnlyAbsoluteHttpsLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://example.org/dl/borrit.deb" << true;
        QTest::newRow("file") << "file:///home/user/.bashrc" << false;
        QTest::newRow("plain http") << "http://example.org/dl/borrit.deb" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("a path") << "/usr/bin/xterm" << false;
        QTest::newRow("a command") << "sh -c 'rm -rf ~'" << false;
        QTest::newRow("https without a host") << "https:/borrit.deb" << false;
    }
    void opensOnlyAbsoluteHttpsLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, opened);
        LoopbackHttpServer server(Mode::Respond, 200, feed({item("2.0.0", "linux", link)}));
        auto c = checker(server.url(kPath));
        QVERIFY(initialized(*c));
        QVERIFY(c->isUpdateAvailable());
        LogCapture log("borrit.update");
        c->sendUserToStore();
        QCOMPARE(opener.opened, opened ? QList<QUrl>{QUrl(link)} : QList<QUrl>{});
        QCOMPARE(log.matching(QStringLiteral("Refusing to open")).size(), opened ? 0 : 1);
    }

    void anEmptyLinkDoesNothing()
    {
        LoopbackHttpServer server(Mode::Respond, 200, feed({"<item><sparkle:version>2.0.0</sparkle:version></item>"}));
        auto c = checker(server.url(kPath));
        QVERIFY(initialized(*c));
        QVERIFY(c->isUpdateAvailable());
        c->sendUserToStore();
        QVERIFY(opener.opened.isEmpty());
    }

    void comparesVersionsSemantically_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QVariant>("order"); // invalid: one of them is malformed
        QTest::newRow("trailing zero") << "1.2" << "1.2.0" << QVariant(0);
        QTest::newRow("by number") << "1.10.0" << "1.9.9" << QVariant(1);
        QTest::newRow("pre-release first") << "1.2.3-beta" << "1.2.3" << QVariant(-1);
        QTest::newRow("pre-releases by word") << "1.2.3-alpha" << "1.2.3-beta" << QVariant(-1);
        QTest::newRow("pre-releases by number") << "1.2.3-beta.2" << "1.2.3-beta.11" << QVariant(-1);
        QTest::newRow("numbers before words") << "1.0.0-1" << "1.0.0-alpha" << QVariant(-1);
        QTest::newRow("longer pre-release later") << "1.0.0-alpha.1" << "1.0.0-alpha" << QVariant(1);
        QTest::newRow("build metadata ignored") << "1.2.3+45" << "1.2.3" << QVariant(0);
        QTest::newRow("surrounding space") << " 2.0 " << "2.0.0" << QVariant(0);
        QTest::newRow("words") << "latest" << "1.0" << QVariant();
        QTest::newRow("glued suffix") << "1.2.3beta" << "1.0" << QVariant();
        QTest::newRow("empty") << "" << "1.0" << QVariant();
        QTest::newRow("empty identifier") << "1.2.3-beta..1" << "1.0" << QVariant();
    }
    void comparesVersionsSemantically()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QVariant, order);
        const std::optional<int> ab = Appcast::compareVersions(a, b);
        const std::optional<int> ba = Appcast::compareVersions(b, a);
        QCOMPARE(ab.has_value(), order.isValid());
        if (ab) {
            QCOMPARE(*ab, order.toInt());
            QCOMPARE(*ba, -order.toInt());
        }
    }
};

QTEST_GUILESS_MAIN(UpdateCheckerTest)
#include "test_update_checker.moc"
