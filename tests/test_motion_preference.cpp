/*
 * Tests PortalMotionPreference against a fake settings portal served on a private D-Bus session
 * bus. The fake is registered once as the desktop portal service on its own "portal" connection,
 * and each preference under test talks over a separate "client" connection. init() resets the
 * fake's keys and read counter before every test. Tests check the answer the client settles on,
 * count the Read calls the fake served, and emit SettingChanged from the fake or send it from a
 * third connection to see which changes are followed. Two tests take the service name off the bus
 * and put it back before they end.
 */
#include "platform/motion_preference.h"
#include "support/log_capture.h"
#include "support/private_bus.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <optional>

using Answer = MotionPreference::Answer;

// Stands in for the desktop's settings portal on the test's private bus:
// answers Read for the keys it holds, as portals do, with the value wrapped
// in one variant more than the signature says.
class FakeSettingsPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    // An empty optional makes Read fail with NotFound for this key, which is how a test says the
    // desktop lacks the appearance setting.
    std::optional<uint> reducedMotion;
    std::optional<bool> enableAnimations;
    // True wraps the reply in a variant inside a variant, as Read does; false wraps it once, as
    // ReadOne does.
    bool wrapTwice = true;
    // Counts every Read call, found or not, so tests can tell whether the client fell back to the
    // second key: one read means the appearance key answered, two mean it went on to GNOME's.
    int reads = 0;

public slots:
    QDBusVariant Read(const QString &ns, const QString &key)
    {
        ++reads;
        QVariant value;
        // Only the exact namespace and key pair counts; any other pair, or a set pair whose
        // optional is empty, leaves the value invalid and ends in the error reply.
        if (ns == QLatin1String("org.freedesktop.appearance") && key == QLatin1String("reduced-motion") && reducedMotion)
            value = QVariant::fromValue(*reducedMotion);
        else if (ns == QLatin1String("org.gnome.desktop.interface") && key == QLatin1String("enable-animations")
                 && enableAnimations)
            value = QVariant::fromValue(*enableAnimations);
        if (!value.isValid()) {
            // Once an error reply is sent from within the call, QtDBus sends it in place of the
            // slot's return value, so the empty variant returned below never reaches the client.
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("Requested setting not found"));
            return {};
        }
        // The inner QDBusVariant keeps its type inside the outer one, so the client receives a
        // variant holding a variant holding the uint or bool.
        return wrapTwice ? QDBusVariant(QVariant::fromValue(QDBusVariant(value))) : QDBusVariant(value);
    }

signals:
    // Exported through ExportAllSignals, so emitting this on the fake sends the signal from the
    // portal connection's own unique name, which the client can tell apart from other peers.
    void SettingChanged(const QString &ns, const QString &key, const QDBusVariant &value);
};

class MotionPreferenceTest : public QObject {
    Q_OBJECT

    FakeSettingsPortal portal;
    PrivateBus privateBus;
    // Stays false when the bus, the service name or the object could not be set up; init() then
    // skips every test.
    bool haveBus = false;
    const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
    const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");

    // Each name is its own connection with its own unique bus name, so "portal", "client" and
    // "intruder" look like separate peers.
    QDBusConnection bus(const QString &name) { return privateBus.connection(name); }
    std::unique_ptr<PortalMotionPreference> preference()
    {
        return std::make_unique<PortalMotionPreference>(bus(QStringLiteral("client")));
    }
    // The portal's answers are in once it was asked and the client's loop ran.
    std::unique_ptr<PortalMotionPreference> answered(int reads)
    {
        auto p = preference();
        // QTRY_COMPARE returns bare on failure, which cannot compile in a function returning a
        // pointer, so it runs inside a lambda; a failure is still recorded but the pointer is
        // returned.
        [&] { QTRY_COMPARE(portal.reads, reads); }();
        // The read count rises when the fake handles a call, before the reply has reached the
        // client; this wait lets the client's loop take the replies in.
        QTest::qWait(50);
        return p;
    }
    // SettingChanged as `sender` sends it.
    static void announce(QDBusConnection sender, const QString &ns, const QString &key, const QVariant &value)
    {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                         QStringLiteral("org.freedesktop.portal.Settings"),
                                                         QStringLiteral("SettingChanged"));
        // The value goes out wrapped once in a variant, the way the fake's own SettingChanged
        // carries it.
        signal << ns << key << QVariant::fromValue(QDBusVariant(value));
        QVERIFY(sender.send(signal));
    }

private slots:
    void initTestCase()
    {
        if (!privateBus.start())
            QSKIP("dbus-daemon is not available");
        QDBusConnection service = bus(QStringLiteral("portal"));
        // The fake is exported at the portal's path with all its slots and signals, so clients
        // reach it as the desktop's settings portal.
        haveBus = service.isConnected() && service.registerService(kService)
            && service.registerObject(kPath, &portal, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
    }

    void init()
    {
        if (!haveBus)
            QSKIP("no private session bus");
        // The portal is shared by every test, so its keys, wrapping and read count are reset here
        // before each one.
        portal.reducedMotion.reset();
        portal.enableAnimations.reset();
        portal.wrapTwice = true;
        portal.reads = 0;
    }

    // Changes come from the portal that answered; the same signal from
    // another peer on the bus is ignored. First of the tests that use the
    // bus, so that nothing before it has made QtDBus know the types of the
    // signal's arguments.
    void followsChangesFromThePortalOnly()
    {
        portal.reducedMotion = 0;
        // Zero for reduced-motion is answered as Full; the single read shows the client stopped at
        // the appearance key.
        auto p = answered(1);
        QCOMPARE(p->answer(), Answer::Full);
        QSignalSpy changed(p.get(), &MotionPreference::changed);

        // The same key and a reducing value, sent by a peer whose unique name is not the portal's.
        announce(bus(QStringLiteral("intruder")), QStringLiteral("org.freedesktop.appearance"),
                 QStringLiteral("reduced-motion"), QVariant(1u));
        // Gives a wrongly accepted signal time to arrive before the checks that it changed
        // nothing.
        QTest::qWait(100);
        QCOMPARE(p->answer(), Answer::Full);
        QCOMPARE(changed.count(), 0);

        emit portal.SettingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("reduced-motion"),
                                   QDBusVariant(QVariant(1u)));
        QTRY_COMPARE(p->answer(), Answer::Reduce);
        QCOMPARE(changed.count(), 1);
        // GNOME's key does not speak over the appearance key...
        emit portal.SettingChanged(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations"),
                                   QDBusVariant(QVariant(true)));
        // ...and other settings change nothing.
        emit portal.SettingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"),
                                   QDBusVariant(QVariant(0u)));
        // Signals from one connection arrive in order, so once this one brings the count to 2 the
        // two before it have been handled without adding a change.
        emit portal.SettingChanged(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("reduced-motion"),
                                   QDBusVariant(QVariant(0u)));
        QTRY_COMPARE(changed.count(), 2);
        QCOMPARE(p->answer(), Answer::Full);
    }

    // Where only GNOME's key is known, its changes are followed.
    void followsGnomesKeyWithoutTheAppearanceKey()
    {
        portal.enableAnimations = true;
        // Two reads: the appearance key fails with NotFound, then GNOME's key is read.
        auto p = answered(2);
        QCOMPARE(p->answer(), Answer::Full);
        emit portal.SettingChanged(QStringLiteral("org.gnome.desktop.interface"), QStringLiteral("enable-animations"),
                                   QDBusVariant(QVariant(false)));
        QTRY_COMPARE(p->answer(), Answer::Reduce);
    }

    // The appearance key where the portal has it, GNOME's otherwise; a
    // value wrapped once (ReadOne's way) reads the same as Read's two.
    void readsTheDesktopsAnswer_data()
    {
        QTest::addColumn<QVariant>("reducedMotion");
        QTest::addColumn<QVariant>("enableAnimations");
        QTest::addColumn<bool>("wrapTwice");
        QTest::addColumn<int>("reads");
        QTest::addColumn<Answer>("answer");
        const QVariant none;
        QTest::newRow("reduce") << QVariant(1u) << none << true << 1 << Answer::Reduce;
        QTest::newRow("no preference") << QVariant(0u) << none << true << 1 << Answer::Full;
        QTest::newRow("appearance over gnome") << QVariant(1u) << QVariant(true) << true << 1 << Answer::Reduce;
        QTest::newRow("wrapped once") << QVariant(1u) << none << false << 1 << Answer::Reduce;
        QTest::newRow("gnome: animations off") << none << QVariant(false) << true << 2 << Answer::Reduce;
        QTest::newRow("gnome: animations on") << none << QVariant(true) << true << 2 << Answer::Full;
        // Seven is not an answer the client takes from the appearance key, so it still reads
        // GNOME's key, and animations off gives Reduce.
        QTest::newRow("unknown appearance value, gnome") << QVariant(7u) << QVariant(false) << true << 2
                                                         << Answer::Reduce;
        // With neither key the answer stays Unknown and, as the last check below shows, changed is
        // never emitted.
        QTest::newRow("neither") << none << none << true << 2 << Answer::Unknown;
    }
    void readsTheDesktopsAnswer()
    {
        QFETCH(QVariant, reducedMotion);
        QFETCH(QVariant, enableAnimations);
        QFETCH(bool, wrapTwice);
        QFETCH(int, reads);
        QFETCH(Answer, answer);
        // An invalid QVariant in a row means the fake does not hold that key.
        if (reducedMotion.isValid())
            portal.reducedMotion = reducedMotion.toUInt();
        if (enableAnimations.isValid())
            portal.enableAnimations = enableAnimations.toBool();
        portal.wrapTwice = wrapTwice;
        auto p = preference();
        QSignalSpy changed(p.get(), &MotionPreference::changed);
        QCOMPARE(p->answer(), Answer::Unknown); // nothing is waited for
        QTRY_COMPARE(portal.reads, reads);
        QTRY_COMPARE(p->answer(), answer);
        // After the wait the read count must be unchanged, showing the client asks each key once
        // and no more.
        QTest::qWait(50);
        QCOMPARE(portal.reads, reads);
        // changed fires once when the answer leaves Unknown; it does not fire when the answer
        // stays Unknown.
        QCOMPARE(changed.count(), answer == Answer::Unknown ? 0 : 1);
    }

    // Without a portal: one log line, no answer, and the program goes on.
    void withoutThePortalOneLogLine()
    {
        QDBusConnection service = bus(QStringLiteral("portal"));
        // With the service name unowned, calls to the portal cannot reach the fake, which the zero
        // read count below confirms.
        QVERIFY(service.unregisterService(kService));
        {
            LogCapture log("borrit.motion");
            auto p = preference();
            QSignalSpy changed(p.get(), &MotionPreference::changed);
            QTRY_COMPARE(log.lines.size(), 1);
            QVERIFY2(log.lines.first().text.startsWith(QStringLiteral("The desktop's motion preference is unknown")),
                     qPrintable(log.lines.first().text));
            // The wait checks that the failure is logged once, not again on later attempts.
            QTest::qWait(100);
            QCOMPARE(log.lines.size(), 1);
            QCOMPARE(p->answer(), Answer::Unknown);
            QCOMPARE(changed.count(), 0);
            QCOMPARE(portal.reads, 0);
        }
        // Puts the name back so the tests after this one find the portal again.
        QVERIFY(service.registerService(kService));
    }

    // A portal that starts later is asked then.
    void asksAPortalThatStartsLater()
    {
        QDBusConnection service = bus(QStringLiteral("portal"));
        QVERIFY(service.unregisterService(kService));
        // Set before the service returns so the first read after it appears is answered with
        // Reduce.
        portal.reducedMotion = 1;
        auto p = preference();
        QTest::qWait(50);
        QCOMPARE(p->answer(), Answer::Unknown);
        // The client, made while the name had no owner, notices the new owner and reads the key
        // without being rebuilt.
        QVERIFY(service.registerService(kService));
        QTRY_COMPARE(p->answer(), Answer::Reduce);
    }

    void withoutABusOneLogLine()
    {
        LogCapture log("borrit.motion");
        // The socket path does not exist, so this connection is never connected.
        PortalMotionPreference p(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                               QStringLiteral("nowhere")));
        // Compared at once, not with QTRY: the log line is written during construction.
        QCOMPARE(log.lines.size(), 1);
        QCOMPARE(p.answer(), Answer::Unknown);
    }
};

// Runs without a widget application, since only D-Bus and the event loop are needed.
QTEST_GUILESS_MAIN(MotionPreferenceTest)
#include "test_motion_preference.moc"
