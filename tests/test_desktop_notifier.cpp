/*
 * Tests a notifier that posts desktop notifications over D-Bus, against a fake notification
 * service exported on a private bus. The notifier is made on a "client" connection, and the fake
 * on a "service" connection that owns the well-known name. Each test posts through the notifier,
 * reads what the fake recorded, or emits the fake's signals back, and then checks the notifier's
 * id and signals. Tests that move or drop the service name put it back before they end, because
 * later tests reuse the same bus and fake.
 */
#include "platform/desktop_notifier.h"
#include "support/log_capture.h"
#include "support/private_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

// Stands in for the desktop's notification daemon on the test's private bus.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // One recorded Notify call, kept in arrival order in calls so tests can check what each
    // request carried.
    struct Call {
        QString appName;
        uint replacesId;
        QString icon, summary, body;
        QStringList actions;
        QVariantMap hints;
    };
    QList<Call> calls;
    // Ids start at 1, so 0 never names a notification; the tests read a currentId() of 0 as
    // "none".
    uint next = 1;
    QStringList capabilities{QStringLiteral("body"), QStringLiteral("actions")};
    // Counts GetCapabilities calls, so tests can check how often the notifier asks a service what
    // it can show.
    int capabilityQuestions = 0;

public slots:
    QStringList GetCapabilities()
    {
        ++capabilityQuestions;
        return capabilities;
    }
    // The parameters follow the Notify method of the freedesktop notification interface; the
    // unnamed int is the expiry timeout, which the fake ignores.
    uint Notify(const QString &appName, uint replacesId, const QString &icon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int)
    {
        calls << Call{appName, replacesId, icon, summary, body, actions, hints};
        // A replacement keeps the id it replaces, as a real service does; otherwise a fresh id is
        // handed out.
        return replacesId ? replacesId : next++;
    }

signals:
    void ActionInvoked(uint id, const QString &actionKey);
    void NotificationClosed(uint id, uint reason);
};

class DesktopNotifierTest : public QObject {
    Q_OBJECT

    FakeNotifications daemonSide;
    PrivateBus privateBus;
    // Stays false if the private bus could not be started or the fake could not be exported;
    // init() then skips every test.
    bool haveBus = false;

    // The tests use each name as a separate bus peer: "client" for the notifier, "service" for the
    // fake, and "intruder" and "restarted" as other senders.
    QDBusConnection bus(const QString &name) { return privateBus.connection(name); }
    std::unique_ptr<DBusDesktopNotifier> notifier()
    {
        // The second argument comes back both as the icon and as the desktop-entry hint, as the
        // replace test checks.
        return std::make_unique<DBusDesktopNotifier>(QStringLiteral("BorritTimer"),
                                                     QStringLiteral("io.github.borrittimer.BorritTimer"),
                                                     bus(QStringLiteral("client")));
    }
    // Posts one notification and waits for the service's id.
    void post(DBusDesktopNotifier &n, const QString &title)
    {
        // Posting is asynchronous, so the helper first waits for the fake to record the call and
        // then for the reply that carries the id.
        const qsizetype before = daemonSide.calls.size();
        n.notify(title, QStringLiteral("body"));
        QTRY_COMPARE(daemonSide.calls.size(), before + 1);
        QTRY_VERIFY(n.currentId() != 0);
    }

private slots:
    void initTestCase()
    {
        if (!privateBus.start())
            QSKIP("dbus-daemon is not available");
        QDBusConnection service = bus(QStringLiteral("service"));
        // Exporting every signal lets emit on daemonSide send ActionInvoked and NotificationClosed
        // on the bus from the service's connection.
        haveBus = service.isConnected() && service.registerService(QStringLiteral("org.freedesktop.Notifications")) &&
                  service.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &daemonSide,
                                         QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
    }

    void init()
    {
        if (!haveBus)
            QSKIP("no private session bus");
        daemonSide.calls.clear();
        // A data-driven test changes the capabilities, so each test starts again from body and
        // actions.
        daemonSide.capabilities = QStringList{QStringLiteral("body"), QStringLiteral("actions")};
        daemonSide.capabilityQuestions = 0;
    }

    // Each notification replaces the one before, also when asked for
    // before the first one's id is back; the last text asked for wins.
    void replacesItsOwnNotification()
    {
        auto n = notifier();
        n->notify(QStringLiteral("first"), QStringLiteral("1"));
        n->notify(QStringLiteral("second"), QStringLiteral("2"));
        n->notify(QStringLiteral("third"), QStringLiteral("3"));
        // Two calls, not three: "second" arrives while the first id is still pending and is
        // replaced by "third". Trace: "first" with replacesId 0 gets id 1, then "third" goes out
        // with replacesId 1.
        QTRY_COMPARE(daemonSide.calls.size(), 2);
        QTRY_VERIFY(n->currentId() != 0);
        const uint id = n->currentId();
        QCOMPARE(daemonSide.calls.at(0).replacesId, 0u);
        QCOMPARE(daemonSide.calls.at(0).summary, QStringLiteral("first"));
        QCOMPARE(daemonSide.calls.at(1).summary, QStringLiteral("third"));
        QCOMPARE(daemonSide.calls.at(1).replacesId, id);
        // The fake hands back the id being replaced, so every later post keeps the same id.
        post(*n, QStringLiteral("fourth"));
        QCOMPARE(daemonSide.calls.last().replacesId, id);

        const FakeNotifications::Call &call = daemonSide.calls.last();
        QCOMPARE(call.appName, QStringLiteral("BorritTimer"));
        QCOMPARE(call.icon, QStringLiteral("io.github.borrittimer.BorritTimer"));
        QCOMPARE(call.hints.value(QStringLiteral("desktop-entry")).toString(), call.icon);
        // "default" is the key a service reports when the notification body is clicked.
        QVERIFY(call.actions.contains(QStringLiteral("default")));
        QCOMPARE(call.body, QStringLiteral("body"));
    }

    // Only a click on our notification, reported by the service that shows
    // it, brings the window back.
    void activatedOnlyByItsServiceForItsNotification()
    {
        auto n = notifier();
        post(*n, QStringLiteral("done"));
        const uint id = n->currentId();
        QSignalSpy activated(n.get(), &DesktopNotifier::activated);

        QDBusConnection intruder = bus(QStringLiteral("intruder"));
        QDBusMessage forged = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"),
                                                         QStringLiteral("ActionInvoked"));
        // Same path, interface and arguments as a real click; only the sending connection differs.
        forged << id << QStringLiteral("default");
        QVERIFY(intruder.send(forged));
        // id + 100 names a notification that is not ours.
        emit daemonSide.ActionInvoked(id + 100, QStringLiteral("default"));
        emit daemonSide.ActionInvoked(id, QStringLiteral("snooze"));
        // A signal that must not arrive cannot be polled for, so the test waits a fixed 200 ms for
        // rejected signals to land.
        QTest::qWait(200);
        QCOMPARE(activated.count(), 0);

        emit daemonSide.ActionInvoked(id, QStringLiteral("default"));
        QTRY_COMPARE(activated.count(), 1);
    }

    // The button is offered only by a service that shows buttons, which is
    // asked once, not for every notification.
    void buttonOnlyWhereTheServiceShowsButtons_data()
    {
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QStringList>("actions");
        const QStringList plain{QStringLiteral("default"), QStringLiteral("BorritTimer")};
        // The actions list holds flat key and label pairs; "default" is labelled with the app
        // name, and the button's pair is added only when "actions" is a capability.
        QTest::newRow("actions") << QStringList{"body", "actions", "persistence"}
                                 << plain + QStringList{"start-break", "Start break"};
        QTest::newRow("no actions") << QStringList{"body", "persistence"} << plain;
        QTest::newRow("nothing") << QStringList{} << plain;
    }
    void buttonOnlyWhereTheServiceShowsButtons()
    {
        QFETCH(QStringList, capabilities);
        QFETCH(QStringList, actions);
        daemonSide.capabilities = capabilities;
        auto n = notifier();
        const NotificationButton button{QStringLiteral("start-break"), QStringLiteral("Start break")};
        n->notify(QStringLiteral("done"), QStringLiteral("body"), button);
        QTRY_COMPARE(daemonSide.calls.size(), 1);
        QCOMPARE(daemonSide.calls.last().actions, actions);
        QTRY_VERIFY(n->currentId() != 0);
        n->notify(QStringLiteral("again"), QStringLiteral("body"), button);
        QTRY_COMPARE(daemonSide.calls.size(), 2);
        QCOMPARE(daemonSide.calls.last().actions, actions);
        // Two notifications but one question: the answer is kept for the service.
        QCOMPARE(daemonSide.capabilityQuestions, 1);
    }

    // Only the service that shows our notification is believed about its
    // button, and only about the button it was given.
    void buttonOnlyFromItsServiceForItsNotification()
    {
        auto n = notifier();
        n->notify(QStringLiteral("done"), QStringLiteral("body"),
                  NotificationButton{QStringLiteral("start-focus"), QStringLiteral("Start focus")});
        QTRY_VERIFY(n->currentId() != 0);
        const uint id = n->currentId();
        QSignalSpy pressed(n.get(), &DesktopNotifier::buttonInvoked);
        QSignalSpy activated(n.get(), &DesktopNotifier::activated);

        QDBusConnection intruder = bus(QStringLiteral("intruder"));
        QDBusMessage forged = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"),
                                                         QStringLiteral("ActionInvoked"));
        forged << id << QStringLiteral("start-focus");
        QVERIFY(intruder.send(forged));
        emit daemonSide.ActionInvoked(id + 100, QStringLiteral("start-focus"));
        // The key is well formed, but this notification was not offered that button.
        emit daemonSide.ActionInvoked(id, QStringLiteral("start-break")); // not offered
        QTest::qWait(200);
        QCOMPARE(pressed.count(), 0);

        emit daemonSide.ActionInvoked(id, QStringLiteral("start-focus"));
        QTRY_COMPARE(pressed.count(), 1);
        QCOMPARE(pressed.first().first().toString(), QStringLiteral("start-focus"));
        // Pressing the button is not the same as clicking the body.
        QCOMPARE(activated.count(), 0);

        // A notification without a button takes none from before.
        post(*n, QStringLiteral("plain"));
        // After a post without a button, the earlier button's key is no longer honoured.
        emit daemonSide.ActionInvoked(n->currentId(), QStringLiteral("start-focus"));
        QTest::qWait(200);
        QCOMPARE(pressed.count(), 1);
    }

    // A closed notification cannot be replaced; the next one is new.
    void afterItClosedTheNextOneIsNew()
    {
        auto n = notifier();
        post(*n, QStringLiteral("done"));
        // Reason 2 means the user dismissed the notification, as the freedesktop notification
        // interface defines it.
        emit daemonSide.NotificationClosed(n->currentId(), 2);
        QTRY_COMPARE(n->currentId(), 0u);
        post(*n, QStringLiteral("again"));
        QCOMPARE(daemonSide.calls.last().replacesId, 0u);
    }

    void withoutTheServiceOneLogLineAndNothingElse()
    {
        QDBusConnection service = bus(QStringLiteral("service"));
        // With the name gone, Notify has no recipient and the call fails.
        QVERIFY(service.unregisterService(QStringLiteral("org.freedesktop.Notifications")));
        {
            // The inner scope destroys the capture and the notifier before the name is registered
            // again.
            LogCapture log("borrit.notifications");
            auto n = notifier();
            QSignalSpy activated(n.get(), &DesktopNotifier::activated);
            n->notify(QStringLiteral("done"), QStringLiteral("body"));
            QTRY_COMPARE(log.lines.size(), 1);
            QVERIFY2(log.lines.first().text.startsWith(QStringLiteral("Could not post a desktop notification:")),
                     qPrintable(log.lines.first().text));
            // The extra wait shows that the failure is neither retried nor logged a second time.
            QTest::qWait(100);
            QCOMPARE(log.lines.size(), 1);
            QCOMPARE(n->currentId(), 0u);
            QCOMPARE(activated.count(), 0);
            QVERIFY(daemonSide.calls.isEmpty());
        }
        // Later tests expect the service under its name again.
        QVERIFY(service.registerService(QStringLiteral("org.freedesktop.Notifications")));
    }

    // A restarted service hands out ids afresh, so ours may by then name
    // another program's notification: it is forgotten, never passed on.
    void forgetsItsNotificationWhenTheServiceRestarts()
    {
        const QString name = QStringLiteral("org.freedesktop.Notifications");
        auto n = notifier();
        post(*n, QStringLiteral("done"));
        QDBusConnection first = bus(QStringLiteral("service"));
        QDBusConnection restarted = bus(QStringLiteral("restarted"));
        // The same fake is exported on a second connection, so calls sent to the new owner still
        // land in daemonSide.calls.
        QVERIFY(restarted.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &daemonSide,
                                         QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        QVERIFY(first.unregisterService(name));
        // The name changes owner here, which is the event the notifier must notice.
        QVERIFY(restarted.registerService(name));
        QTRY_COMPARE(n->currentId(), 0u);
        post(*n, QStringLiteral("again"));
        QCOMPARE(daemonSide.calls.last().replacesId, 0u);
        // The capabilities are asked once per service owner: once for the first, once for the
        // restarted one.
        QCOMPARE(daemonSide.capabilityQuestions, 2); // the new service may show buttons, or not
        // The new service's own id is replaced as usual.
        const uint id = n->currentId();
        post(*n, QStringLiteral("once more"));
        QCOMPARE(daemonSide.calls.last().replacesId, id);

        // Restores the first connection as the owner, so the tests that follow see the usual
        // service.
        QVERIFY(restarted.unregisterService(name));
        restarted.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
        QVERIFY(first.registerService(name));
    }

    void withoutABusOneLogLine()
    {
        LogCapture log("borrit.notifications");
        // No bus listens at that path, so the connection is never made.
        DBusDesktopNotifier n(QStringLiteral("BorritTimer"), QStringLiteral("icon"),
                              QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                            QStringLiteral("nowhere")));
        n.notify(QStringLiteral("done"), QStringLiteral("body"));
        // The log is checked right after notify() with no waiting, so the failure must be logged
        // during the call itself.
        QCOMPARE(log.lines.size(), 1);
        QCOMPARE(n.currentId(), 0u);
    }
};

// Runs without a GUI application; the test only needs an event loop for D-Bus.
QTEST_GUILESS_MAIN(DesktopNotifierTest)
#include "test_desktop_notifier.moc"
