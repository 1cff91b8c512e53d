/*
 * Exercises the provider's clock-offset query over real loopback sockets, and the HTTP client's
 * request holding. Each time-sync test builds a HistoryProvider on a CountingHttpClient. Its
 * construction already sends one request, and synced() waits for that reply. The test then
 * switches the LoopbackHttpServer's behaviour and calls syncTimeFromInternet() again. Results are
 * read from timeOffsetMs() and from the lines LogCapture collects, after waiting on the completion
 * count so the callback has finished. The last test drives QtHttpClient directly: held requests go
 * out only on release, and a destroyed context drops its request.
 */
#include "platform/http_client.h"
#include "providers/history_provider.h"
#include "support/fake_platform.h"
#include "support/log_capture.h"
#include "support/loopback_http_server.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using Mode = LoopbackHttpServer::Mode;

namespace {
const QString kPath = QStringLiteral("/api/timezone/Etc/UTC");
// The line each timed-out sync logs; slowServersEndAtTheDeadline expects it twice and checks that
// at least 4900 ms passed, matching the 5000 ms named here.
const QString kTimedOut = QStringLiteral("Could not sync time: timed out: no complete reply within 5000 ms");
// Given to the provider as its build date: rows whose answer falls before this day are ignored and
// keep the earlier offset.
const QDate kBuildDate(2026, 1, 1);

QByteArray datetimeBody(const QByteArray &datetime)
{
    // Only "datetime" varies between rows; the other fields stay fixed so a reply differs from a
    // good one in one place.
    return "{\"abbreviation\":\"UTC\",\"datetime\":\"" + datetime + "\",\"timezone\":\"Etc/UTC\"}";
}

// The real client, counting completions: a reply that changes nothing
// (status 500) shows no other sign of having arrived.
class CountingHttpClient final : public HttpClient {
public:
    QtHttpClient real;
    // Raised after each callback has run; tests wait on it and reset it to 0 between phases.
    int completed = 0;

    void get(const QUrl &url, std::chrono::milliseconds timeout, qint64 maxBodyBytes, QObject *context,
             std::function<void(const HttpResponse &)> done) override
    {
        // The count rises only after done() returns, so a test that sees it rise already sees the
        // offset and log line that reply produced.
        real.get(url, timeout, maxBodyBytes, context, [this, done = std::move(done)](const HttpResponse &r) {
            done(r);
            ++completed;
        });
    }
};
} // namespace

// The clock-offset query against real sockets on the loopback interface. The
// fake clock stands at 09:00:00 UTC; each test first syncs to +5000 ms so a
// reply that changes nothing can be told from one that resets to 0.
class TimeSyncTest : public QObject {
    Q_OBJECT

    FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(9, 0), Qt::UTC)};
    FakePreferenceStore prefs;
    CountingHttpClient http;

    // Waits for exactly one more completion than before the constructor ran, so a count left by an
    // earlier phase cannot satisfy the wait; no completion within 3 s aborts the run.
    std::unique_ptr<HistoryProvider> synced(const LoopbackHttpServer &server)
    {
        const int before = http.completed;
        auto p = std::make_unique<HistoryProvider>(clock, prefs, http, server.url(kPath), kBuildDate);
        if (!QTest::qWaitFor([&] { return http.completed == before + 1; }, 3000))
            qFatal("the first sync did not complete");
        return p;
    }

private slots:
    void replyOutcomes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<QString>("log"); // a pattern for the whole line; empty: no line

        const int respond = int(Mode::Respond);
        // Against the fake clock's 09:00:00 UTC, 09:00:07.123456 gives 7123 ms, with the
        // microseconds dropped.
        QTest::newRow("microseconds") << respond << 200 << datetimeBody("2026-03-10T09:00:07.123456+00:00")
                                      << qint64(7123) << "Time synced, offset: 7123 ms";
        // 07.9999 s gives 7999, not 8000: the fraction is cut at milliseconds, not rounded.
        QTest::newRow("fraction rounds down") << respond << 200 << datetimeBody("2026-03-10T09:00:07.9999+00:00")
                                              << qint64(7999) << "Time synced, offset: 7999 ms";
        // 11:00:07.250 at +02:00 is 09:00:07.250 UTC, so 7250 ms.
        QTest::newRow("zone ahead") << respond << 200 << datetimeBody("2026-03-10T11:00:07.250+02:00")
                                    << qint64(7250) << "Time synced, offset: 7250 ms";
        // 03:29:50.5 at -05:30 is 08:59:50.5 UTC, 9.5 s behind the clock, so -9500 ms.
        QTest::newRow("zone behind by a half hour")
            << respond << 200 << datetimeBody("2026-03-10T03:29:50.5-05:30") << qint64(-9500)
            << "Time synced, offset: -9500 ms";
        QTest::newRow("Z without fraction") << respond << 200 << datetimeBody("2026-03-10T09:00:00Z") << qint64(0)
                                            << "Time synced, offset: 0 ms";
        // An error status neither logs nor moves the offset, so the 5000 ms from the first sync
        // stays.
        QTest::newRow("status 500 changes nothing")
            << respond << 500 << datetimeBody("2026-03-10T09:00:09.000+00:00") << qint64(5000) << QString();
        // A reply that arrives but cannot be read resets the offset to 0 and logs why; the
        // parser's own message is matched loosely.
        QTest::newRow("not JSON") << respond << 200 << QByteArray("<html>busy</html>") << qint64(0)
                                  << "Could not sync time: the reply is not JSON: .+";
        QTest::newRow("datetime missing") << respond << 200 << QByteArray(R"({"utc_datetime":"2026-03-10T09:00:00Z"})")
                                          << qint64(0) << R"(Could not sync time: the reply has no text "datetime")";
        // A number in "datetime" counts as missing, as does a top-level list in the next row.
        QTest::newRow("datetime a number") << respond << 200 << QByteArray(R"({"datetime":1773133200000})")
                                           << qint64(0) << R"(Could not sync time: the reply has no text "datetime")";
        QTest::newRow("a JSON list") << respond << 200 << QByteArray(R"(["2026-03-10T09:00:00Z"])") << qint64(0)
                                     << R"(Could not sync time: the reply has no text "datetime")";
        // February 30 does not exist, so parsing fails even though the text has date-time form.
        QTest::newRow("no such date") << respond << 200 << datetimeBody("2026-02-30T09:00:00Z") << qint64(0)
                                      << R"(Could not sync time: "datetime" is not a date-time: 2026-02-30T09:00:00Z)";
        // A service wrong by decades is not believed; its answer changes nothing.
        const qint64 now = clock.nowLocal().toMSecsSinceEpoch();
        // Offsets for the accepted far dates are worked out from the fake clock's instant rather
        // than written by hand.
        const auto utc = [](int y, int mo, int d, int h, int mi, int s) {
            return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC).toMSecsSinceEpoch();
        };
        QTest::newRow("the epoch") << respond << 200 << datetimeBody("1970-01-01T00:00:00Z") << qint64(5000)
                                   << "Ignoring the time service's answer 1970-01-01T00:00:00Z: it is before this "
                                      "build's date 2026-01-01";
        // This is 2025-12-31T23:59:59.999 UTC, one millisecond before the build date; the plus is
        // escaped because the expected line is a regular expression.
        QTest::newRow("just before the build date")
            << respond << 200 << datetimeBody("2026-01-01T00:59:59.999+01:00") << qint64(5000)
            << "Ignoring the time service's answer 2026-01-01T00:59:59.999\\+01:00: it is before this build's date "
               "2026-01-01";
        // Midnight UTC of the build date itself is accepted; the offset is negative, so the
        // pattern allows a minus sign.
        QTest::newRow("the build date") << respond << 200 << datetimeBody("2026-01-01T00:00:00Z")
                                        << utc(2026, 1, 1, 0, 0, 0) - now << "Time synced, offset: -?\\d+ ms";
        // The last second of 2200 is still accepted; one second later, in the next row, is not.
        QTest::newRow("the last second of 2200") << respond << 200 << datetimeBody("2200-12-31T23:59:59Z")
                                                 << utc(2200, 12, 31, 23, 59, 59) - now
                                                 << "Time synced, offset: \\d+ ms";
        QTest::newRow("2201") << respond << 200 << datetimeBody("2201-01-01T00:00:00Z") << qint64(5000)
                              << "Ignoring the time service's answer 2201-01-01T00:00:00Z: it is after the year 2200";
        QTest::newRow("the year 9999") << respond << 200 << datetimeBody("9999-12-31T23:59:59Z") << qint64(5000)
                                       << "Ignoring the time service's answer 9999-12-31T23:59:59Z: it is after the "
                                          "year 2200";
        // The answer is a few hundred bytes; a body past 64 KiB ends the
        // request at once instead of filling memory until the deadline.
        const QString tooLarge = QStringLiteral("Could not sync time: the reply's body is larger than 65536 bytes");
        // Oversized announces a 200 MB body and Endless keeps sending; both must stop at the 64
        // KiB limit and reset the offset to 0.
        QTest::newRow("a declared 200 MB body") << int(Mode::Oversized) << 0 << QByteArray() << qint64(0) << tooLarge;
        QTest::newRow("an endless body") << int(Mode::Endless) << 0 << QByteArray() << qint64(0) << tooLarge;
        // For a reply that is not HTTP, only the prefix of the message is fixed.
        QTest::newRow("not HTTP") << int(Mode::Garbage) << 0 << QByteArray() << qint64(0)
                                  << "Could not sync time: .+";
        QTest::newRow("no connection") << int(Mode::Refused) << 0 << QByteArray() << qint64(0)
                                       << "Could not sync time: Connection refused";
    }
    void replyOutcomes()
    {
        QFETCH(int, mode);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(qint64, offset);
        QFETCH(QString, log);

        LogCapture lines("borrit.history");
        // The first sync lands on +5000 ms, so rows expecting 5000 show their reply changed
        // nothing and rows expecting 0 show a reset.
        LoopbackHttpServer server(Mode::Respond, 200, datetimeBody("2026-03-10T09:00:05.000+00:00"));
        auto history = synced(server);
        QCOMPARE(history->timeOffsetMs(), 5000);
        QCOMPARE(lines.texts(), QStringList{QStringLiteral("Time synced, offset: 5000 ms")});
        // a plain GET of the configured path, nothing added
        QCOMPARE(server.requests.size(), 1);
        // Only the request line is compared: everything up to the first CRLF.
        QCOMPARE(server.requests.first().left(server.requests.first().indexOf("\r\n")),
                 QByteArray("GET /api/timezone/Etc/UTC HTTP/1.1"));

        // Drops the first sync's line so only the second reply's outcome is checked.
        lines.lines.clear();
        server.setBehaviour(Mode(mode), status, body);
        history->syncTimeFromInternet();
        // Two completions: the first sync's and this one; zeroing the count lets the next row wait
        // for 2 again.
        QTRY_COMPARE_WITH_TIMEOUT(http.completed, 2, 3000);
        http.completed = 0;
        // What a flooding server got out before the client hung up: the limit
        // and what the sockets' buffers hold, far from the flood's size.
        QVERIFY2(server.poured < 32 * 1024 * 1024, qPrintable(QString::number(server.poured)));

        QCOMPARE(history->timeOffsetMs(), offset);
        if (log.isEmpty()) {
            QCOMPARE(lines.texts(), QStringList());
        } else {
            QCOMPARE(lines.lines.size(), 1);
            const QString line = lines.lines.first().text;
            // anchoredPattern makes the pattern match the whole line, not just part of it.
            QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(log)).match(line).hasMatch(), qPrintable(line));
        }
    }

    // Qt's own transfer time-out only measures inactivity; a server that never
    // answers and one that trickles a byte every 300 ms must both end at 5 s.
    // They run side by side so the suite waits once.
    void slowServersEndAtTheDeadline()
    {
        LogCapture lines("borrit.history");
        const QByteArray good = datetimeBody("2026-03-10T09:00:05.000+00:00");
        LoopbackHttpServer silent(Mode::Respond, 200, good);
        LoopbackHttpServer dripping(Mode::Respond, 200, good);
        // Silent from the start: its provider is destroyed before any reply, so it must never add
        // to the completion count.
        LoopbackHttpServer abandoned(Mode::Silent);
        // Both servers answer normally for the first sync and only turn slow afterwards.
        auto a = synced(silent);
        auto b = synced(dripping);
        QCOMPARE(a->timeOffsetMs(), 5000);
        QCOMPARE(b->timeOffsetMs(), 5000);
        lines.lines.clear();
        http.completed = 0;

        silent.setBehaviour(Mode::Silent);
        dripping.setBehaviour(Mode::Drip, 200, good);
        QElapsedTimer elapsed;
        elapsed.start();
        a->syncTimeFromInternet();
        b->syncTimeFromInternet();

        // A store that goes away mid-request hears nothing back.
        auto c = std::make_unique<HistoryProvider>(clock, prefs, http, abandoned.url(kPath));
        QTRY_COMPARE(abandoned.requests.size(), 1);
        c.reset();

        // Only a's and b's replies count; the destroyed provider's request adds nothing, checked
        // again 50 ms later at the end.
        QTRY_COMPARE_WITH_TIMEOUT(http.completed, 2, 9000);
        // The requests end at the deadline, not earlier.
        QVERIFY2(elapsed.elapsed() >= 4900, qPrintable(QString::number(elapsed.elapsed())));
        QCOMPARE(lines.texts(), (QStringList{kTimedOut, kTimedOut}));
        // A timeout resets the offset from 5000 to 0.
        QCOMPARE(a->timeOffsetMs(), 0);
        QCOMPARE(b->timeOffsetMs(), 0);
        // Ten or more drips show bytes kept arriving during the wait, so the end came from the
        // total deadline, not from inactivity.
        QVERIFY2(dripping.dripped >= 10, qPrintable(QString::number(dripping.dripped)));
        QTest::qWait(50);
        QCOMPARE(http.completed, 2);
    }

    // Held requests wait for the release and then go out; one whose context
    // went first is never sent and never answered.
    void heldRequestsWaitForTheRelease()
    {
        LoopbackHttpServer server(Mode::Respond, 200, "ok");
        QtHttpClient client;
        // Requests made from here on are queued instead of sent.
        client.holdRequests();
        QStringList answered;
        auto answer = [&answered](const char *name) {
            return [&answered, name](const HttpResponse &r) {
                answered << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(r.status);
            };
        };
        QObject kept;
        auto gone = std::make_unique<QObject>();
        client.get(server.url(QStringLiteral("/first")), std::chrono::seconds(5), 1024, &kept, answer("first"));
        client.get(server.url(QStringLiteral("/gone")), std::chrono::seconds(5), 1024, gone.get(), answer("gone"));
        // A null context still gets its answer; only a context that was destroyed drops its
        // request.
        client.get(server.url(QStringLiteral("/second")), std::chrono::seconds(5), 1024, nullptr, answer("second"));
        gone.reset();
        // 200 ms gives a held request time to reach the server if holding did not work.
        QTest::qWait(200);
        QVERIFY(server.requests.isEmpty());
        QVERIFY(answered.isEmpty());

        client.releaseRequests();
        QTRY_COMPARE(answered.size(), 2);
        // Replies may finish in either order, so both lists are sorted before comparing.
        answered.sort();
        QCOMPARE(answered, (QStringList{"first 200", "second 200"}));
        QStringList paths;
        // Each request head starts "GET <path> HTTP/1.1", so the second space-separated field is
        // the path.
        for (const QByteArray &head : std::as_const(server.requests))
            paths << QString::fromLatin1(head.split(' ').value(1));
        paths.sort();
        QCOMPARE(paths, (QStringList{"/first", "/second"}));

        // Released for good: a later request goes out at once.
        client.get(server.url(QStringLiteral("/third")), std::chrono::seconds(5), 1024, nullptr, answer("third"));
        QTRY_COMPARE(answered.size(), 3);
    }
};

QTEST_GUILESS_MAIN(TimeSyncTest)
#include "test_time_sync.moc"
