#include "platform/keep_awake.h"
#include "support/private_bus.h"

#include <QDBusConnection>
#include <QTest>

// Stands in for the desktop's screen saver on the test's private session bus.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QSet<uint> active;
    int inhibits = 0;
    int maxActive = 0;
    uint next = 1;

public slots:
    uint Inhibit(const QString &, const QString &)
    {
        ++inhibits;
        active.insert(next);
        maxActive = std::max(maxActive, int(active.size()));
        return next++;
    }
    void UnInhibit(uint cookie) { active.remove(cookie); }
};

class KeepAwakeTest : public QObject {
    Q_OBJECT

    FakeScreenSaver saver;
    PrivateBus privateBus;
    bool haveBus = false;

    // The lock's own connection, as the app's would be a separate peer.
    QDBusConnection clientBus() { return privateBus.connection(QStringLiteral("client")); }
    QDBusConnection serviceBus() { return privateBus.connection(QStringLiteral("service")); }

private slots:
    void initTestCase()
    {
        if (!privateBus.start())
            QSKIP("dbus-daemon is not available");
        QDBusConnection bus = serviceBus();
        haveBus = bus.isConnected() && bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")) &&
                  bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &saver,
                                     QDBusConnection::ExportAllSlots);
    }

    void init()
    {
        if (!haveBus)
            QSKIP("no private session bus");
        saver.active.clear();
        saver.inhibits = 0;
        saver.maxActive = 0;
    }

    // Without a portal on the bus the lock falls back to the screen saver;
    // whatever the order of calls, at most one inhibition is held and none
    // is left once released.
    void anyOrderOfRequestsLeaksNothing_data()
    {
        QTest::addColumn<QString>("calls");
        QTest::addColumn<bool>("heldAtEnd");
        QTest::newRow("enable") << "e" << true;
        QTest::newRow("enable disable") << "ed" << false;
        QTest::newRow("repeated enables") << "eeee" << true;
        QTest::newRow("release before reply") << "ede" << true;
        QTest::newRow("flapping") << "ededed" << false;
        QTest::newRow("disable first") << "dde" << true;
        QTest::newRow("enable after release") << "edeede" << true;
    }
    void anyOrderOfRequestsLeaksNothing()
    {
        QFETCH(QString, calls);
        QFETCH(bool, heldAtEnd);
        {
            DBusKeepAwake lock(clientBus());
            for (QChar c : calls)
                c == u'e' ? lock.enable() : lock.disable();
            // every request reached the service before the state is judged
            QTRY_VERIFY(saver.inhibits >= 1);
            QTest::qWait(100);
            QCOMPARE(lock.isHeld(), heldAtEnd);
            QCOMPARE(saver.active.size(), heldAtEnd ? 1 : 0);
            QCOMPARE(saver.maxActive, 1);
        }
        // destroying the lock gives back what it held
        QTRY_COMPARE(saver.active.size(), 0);
    }

    void withoutAnyServiceNothingBreaks()
    {
        QVERIFY(serviceBus().unregisterService(QStringLiteral("org.freedesktop.ScreenSaver")));
        DBusKeepAwake lock(clientBus());
        lock.enable();
        QTest::qWait(100);
        QVERIFY(!lock.isHeld());
        lock.disable();
        lock.enable();
        QTest::qWait(50);
        QVERIFY(!lock.isHeld());
        QVERIFY(serviceBus().registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
    }

    void withoutABusRequestsAreIgnored()
    {
        DBusKeepAwake lock(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                         QStringLiteral("nowhere")));
        lock.enable();
        lock.disable();
        lock.enable();
        QTest::qWait(20);
        QVERIFY(!lock.isHeld());
    }
};

QTEST_GUILESS_MAIN(KeepAwakeTest)
#include "test_keep_awake.moc"
