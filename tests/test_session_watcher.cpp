#include "platform/session_watcher.h"
#include "support/log_capture.h"
#include "support/private_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kLogin1 = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/_32");
const QString kAutoPath = QStringLiteral("/org/freedesktop/login1/session/auto");
} // namespace

// login1's manager as far as the watcher uses it: each delay inhibitor it
// hands out is one end of a socket pair whose other end the test keeps, so
// the test sees the moment every copy of the handed-out end is closed.
class FakeLogin1Manager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    QStringList calls;
    int keptEnd = -1;  // ours
    ino_t givenInode = 0; // of the end handed out
    ~FakeLogin1Manager() override { closeKept(); }
    void closeKept()
    {
        if (keptEnd >= 0)
            ::close(keptEnd);
        keptEnd = -1;
    }

public slots:
    QDBusUnixFileDescriptor Inhibit(const QString &what, const QString &who, const QString &why, const QString &mode)
    {
        calls << QStringLiteral("Inhibit(%1,%2,%3)").arg(what, who, mode);
        Q_UNUSED(why);
        closeKept();
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return {};
        keptEnd = ends[0];
        struct stat st {};
        ::fstat(ends[1], &st);
        givenInode = st.st_ino;
        QDBusUnixFileDescriptor given(ends[1]); // a copy of its own
        ::close(ends[1]);
        return given;
    }
    QDBusObjectPath GetSessionByPID(uint pid)
    {
        calls << QStringLiteral("GetSessionByPID(%1)").arg(pid == uint(::getpid()) ? QStringLiteral("self") : QString::number(pid));
        return QDBusObjectPath(kSessionPath);
    }
};

// The session object: its LockedHint, read through the standard properties.
class FakeLogin1Session : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Session")
    Q_PROPERTY(bool LockedHint READ lockedHint)
public:
    bool hint = false;
    bool lockedHint() const { return hint; }
};

class SessionWatcherTest : public QObject {
    Q_OBJECT

    PrivateBus privateBus;
    bool haveBus = false;
    FakeLogin1Manager manager;
    FakeLogin1Session session;

    QDBusConnection bus(const QString &name) { return privateBus.connection(name); }
    // The watcher on two peers of the private bus, one standing in for the
    // system bus, one for the session bus; returned once it has learnt the
    // services' owners and its session.
    std::unique_ptr<DBusSessionWatcher> watcher()
    {
        auto w = std::make_unique<DBusSessionWatcher>(bus(QStringLiteral("app-system")),
                                                      bus(QStringLiteral("app-session")));
        [&] { QTRY_VERIFY(w->settled()); }();
        return w;
    }

    // How many of this process's descriptors are the end handed out.
    int copiesOfGivenEnd() const
    {
        int n = 0;
        const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
        for (const QString &fd : fds) {
            struct stat st {};
            if (::fstat(fd.toInt(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_ino == manager.givenInode)
                ++n;
        }
        return n;
    }
    bool keptEndSeesEof() const
    {
        char c;
        return ::recv(manager.keptEnd, &c, 1, MSG_DONTWAIT) == 0;
    }

    // Returns once the watcher has looked at everything the peers sent so
    // far: a round trip to the bus from each puts their signals ahead of a
    // genuine wake-up, which the test then waits for.
    void barrier(SessionWatcher &w, const QStringList &peers)
    {
        for (const QString &peer : peers)
            bus(peer).call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                          QStringLiteral("/org/freedesktop/DBus"),
                                                          QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
        QSignalSpy resumed(&w, &SessionWatcher::resumed);
        QVERIFY(bus(QStringLiteral("login1")).send(prepareForSleep(false)));
        QTRY_COMPARE(resumed.count(), 1);
    }

    // A signal as the named peer sends it.
    static QDBusMessage signal(const QString &path, const QString &interface, const QString &name,
                               const QVariantList &args)
    {
        QDBusMessage m = QDBusMessage::createSignal(path, interface, name);
        m.setArguments(args);
        return m;
    }
    static QDBusMessage lockedHint(bool locked, const QString &path = kSessionPath)
    {
        return signal(path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
                      {QStringLiteral("org.freedesktop.login1.Session"),
                       QVariantMap{{QStringLiteral("LockedHint"), locked}}, QStringList()});
    }
    static QDBusMessage activeChanged(const QString &name, bool active)
    {
        return signal(QLatin1Char('/') + QString(name).replace(u'.', u'/'), name, QStringLiteral("ActiveChanged"),
                      {active});
    }
    static QDBusMessage prepareForSleep(bool start)
    {
        return signal(kManagerPath, QStringLiteral("org.freedesktop.login1.Manager"),
                      QStringLiteral("PrepareForSleep"), {start});
    }

private slots:
    void initTestCase()
    {
        if (!privateBus.start())
            QSKIP("dbus-daemon is not available");
        QDBusConnection login1 = bus(QStringLiteral("login1"));
        haveBus = login1.isConnected() && login1.registerService(kLogin1) &&
                  login1.registerObject(kManagerPath, &manager, QDBusConnection::ExportAllSlots) &&
                  login1.registerObject(kSessionPath, &session, QDBusConnection::ExportAllProperties) &&
                  bus(QStringLiteral("fdo-saver")).registerService(QStringLiteral("org.freedesktop.ScreenSaver")) &&
                  bus(QStringLiteral("gnome-saver")).registerService(QStringLiteral("org.gnome.ScreenSaver"));
        haveBus = haveBus && (login1.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing);
    }

    void init()
    {
        if (!haveBus)
            QSKIP("no private bus with descriptor passing");
        manager.calls.clear();
        session.hint = false;
    }

    void sleepAndWake()
    {
        auto w = watcher();
        QSignalSpy sleeping(w.get(), &SessionWatcher::aboutToSleep);
        QSignalSpy resumed(w.get(), &SessionWatcher::resumed);
        QVERIFY(bus(QStringLiteral("login1")).send(prepareForSleep(true)));
        QTRY_COMPARE(sleeping.count(), 1);
        QCOMPARE(resumed.count(), 0);
        QVERIFY(bus(QStringLiteral("login1")).send(prepareForSleep(false)));
        QTRY_COMPARE(resumed.count(), 1);
        QCOMPARE(sleeping.count(), 1);
    }

    // The delay inhibitor is asked for once while wanted, held by one
    // descriptor of ours, and given back by closing it; wanted again, it is
    // asked for anew.
    void sleepDelayTakenAndReleased()
    {
        auto w = watcher();
        w->setSleepDelay(true);
        w->setSleepDelay(true);
        QTRY_VERIFY(w->holdsSleepDelay());
        QCOMPARE(manager.calls.filter(QStringLiteral("Inhibit")),
                 QStringList{QStringLiteral("Inhibit(sleep,BorritTimer,delay)")});
        // Only our copy is left once the call's messages are gone.
        QTRY_COMPARE(copiesOfGivenEnd(), 1);
        QVERIFY(!keptEndSeesEof());

        w->setSleepDelay(false);
        QVERIFY(!w->holdsSleepDelay());
        QCOMPARE(copiesOfGivenEnd(), 0);
        QVERIFY(keptEndSeesEof());

        w->setSleepDelay(true);
        QTRY_VERIFY(w->holdsSleepDelay());
        QCOMPARE(manager.calls.filter(QStringLiteral("Inhibit")).size(), 2);
        // Going away releases it too.
        w.reset();
        QTRY_COMPARE(copiesOfGivenEnd(), 0);
        QVERIFY(keptEndSeesEof());
    }

    // Released before the answer came: the descriptor is closed on arrival.
    void sleepDelayReleasedWhileAskedFor()
    {
        auto w = watcher();
        w->setSleepDelay(true);
        w->setSleepDelay(false);
        QTRY_COMPARE(manager.calls.filter(QStringLiteral("Inhibit")).size(), 1);
        QTRY_VERIFY(keptEndSeesEof());
        QVERIFY(!w->holdsSleepDelay());
    }

    // Each source locks on its own; the screen counts as unlocked only when
    // none says locked any more.
    void lockSources_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<QDBusMessage>("lock");
        QTest::addColumn<QDBusMessage>("unlock");
        QTest::newRow("login1 LockedHint") << "login1" << lockedHint(true) << lockedHint(false);
        QTest::newRow("freedesktop screen saver")
            << "fdo-saver" << activeChanged(QStringLiteral("org.freedesktop.ScreenSaver"), true)
            << activeChanged(QStringLiteral("org.freedesktop.ScreenSaver"), false);
        QTest::newRow("GNOME screen saver")
            << "gnome-saver" << activeChanged(QStringLiteral("org.gnome.ScreenSaver"), true)
            << activeChanged(QStringLiteral("org.gnome.ScreenSaver"), false);
    }
    void lockSources()
    {
        QFETCH(QString, peer);
        QFETCH(QDBusMessage, lock);
        QFETCH(QDBusMessage, unlock);
        auto w = watcher();
        QVERIFY(manager.calls.contains(QStringLiteral("GetSessionByPID(self)")));
        QSignalSpy locked(w.get(), &SessionWatcher::locked);
        QSignalSpy unlocked(w.get(), &SessionWatcher::unlocked);

        QVERIFY(bus(peer).send(lock));
        QTRY_COMPARE(locked.count(), 1);
        QVERIFY(w->isLocked());
        // Another source locking too keeps the screen locked past this
        // source's unlock, until it unlocks as well.
        const bool otherIsGnome = peer != QLatin1String("gnome-saver");
        const QString other = otherIsGnome ? QStringLiteral("org.gnome.ScreenSaver") : QStringLiteral("org.freedesktop.ScreenSaver");
        const QString otherPeer = otherIsGnome ? QStringLiteral("gnome-saver") : QStringLiteral("fdo-saver");
        QVERIFY(bus(otherPeer).send(activeChanged(other, true)));
        barrier(*w, {otherPeer});
        QVERIFY(bus(peer).send(unlock));
        barrier(*w, {peer});
        QCOMPARE(unlocked.count(), 0);
        QVERIFY(w->isLocked());
        QVERIFY(bus(otherPeer).send(activeChanged(other, false)));
        QTRY_COMPARE(unlocked.count(), 1);
        QCOMPARE(locked.count(), 1);
        QVERIFY(!w->isLocked());
    }

    // A lock already in force when the watcher starts is read from the session.
    void lockedAtStart()
    {
        session.hint = true;
        auto w = watcher();
        QVERIFY(w->isLocked());
        QSignalSpy unlocked(w.get(), &SessionWatcher::unlocked);
        QVERIFY(bus(QStringLiteral("login1")).send(lockedHint(false)));
        QTRY_COMPARE(unlocked.count(), 1);
    }

    // Signals forged by another peer, or about a session that is not ours,
    // change nothing.
    void signalsFromOthersIgnored_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<QDBusMessage>("message");
        QTest::newRow("PrepareForSleep from another peer") << "intruder" << prepareForSleep(true);
        QTest::newRow("LockedHint from another peer") << "intruder" << lockedHint(true);
        QTest::newRow("LockedHint of /session/auto") << "login1" << lockedHint(true, kAutoPath);
        QTest::newRow("freedesktop ActiveChanged from another peer")
            << "intruder" << activeChanged(QStringLiteral("org.freedesktop.ScreenSaver"), true);
        QTest::newRow("GNOME ActiveChanged from the freedesktop saver")
            << "fdo-saver" << activeChanged(QStringLiteral("org.gnome.ScreenSaver"), true);
    }
    void signalsFromOthersIgnored()
    {
        QFETCH(QString, peer);
        QFETCH(QDBusMessage, message);
        auto w = watcher();
        QSignalSpy sleeping(w.get(), &SessionWatcher::aboutToSleep);
        QSignalSpy locked(w.get(), &SessionWatcher::locked);
        QVERIFY(bus(peer).send(message));
        barrier(*w, {peer});
        QCOMPARE(sleeping.count(), 0);
        QCOMPARE(locked.count(), 0);
    }

    // Without the services: one line each, no signals, and the delay is not
    // asked for.
    void withoutServicesOneLineEach()
    {
        PrivateBus empty;
        QVERIFY(empty.start());
        LogCapture log("borrit.session");
        {
            DBusSessionWatcher w(empty.connection(QStringLiteral("system")), empty.connection(QStringLiteral("session")));
            QTRY_VERIFY(w.settled());
            w.setSleepDelay(true);
            w.setSleepDelay(false);
            w.setSleepDelay(true);
            QVERIFY(!w.holdsSleepDelay());
        }
        QStringList said;
        for (const LogCapture::Line &line : log.lines)
            if (line.type != QtDebugMsg)
                said << line.text;
        QCOMPARE(said, (QStringList{
                           QStringLiteral("No login1 service on the system bus: sleep and the session's lock are not followed"),
                           QStringLiteral("No screen saver service on the session bus: its lock is not followed"),
                       }));
    }

    void withoutBusesOneLineEach()
    {
        LogCapture log("borrit.session");
        const QString nowhere = QStringLiteral("unix:path=/nonexistent/bus");
        DBusSessionWatcher w(QDBusConnection::connectToBus(nowhere, QStringLiteral("no-system")),
                             QDBusConnection::connectToBus(nowhere, QStringLiteral("no-session")));
        w.setSleepDelay(true);
        QVERIFY(w.settled());
        QCOMPARE(log.texts(), (QStringList{
                                  QStringLiteral("No system bus: sleep and the session's lock are not followed"),
                                  QStringLiteral("No session bus: the screen saver is not followed"),
                              }));
    }
};

QTEST_GUILESS_MAIN(SessionWatcherTest)
#include "test_session_watcher.moc"
