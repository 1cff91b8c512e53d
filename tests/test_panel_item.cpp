#include "platform/timer_snapshot.h"
#include "providers/settings_provider.h"
#include "providers/timer_provider.h"
#include "support/app_harness.h"
#include "support/child_test.h"
#include "support/log_capture.h"
#include "support/private_bus.h"
#include "support/virtual_display.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QTest>
#include <QSignalSpy>
#include <QThread>
#include <atomic>
#include <xcb/xcb.h>

// Stands in for the panel's org.kde.StatusNotifierWatcher. It lives on a
// thread of its own, as a panel lives in a process of its own: Qt asks it
// with blocking calls.
class FakeWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
public:
    std::atomic<bool> host{true}; // a panel's host has registered
    bool hostRegistered() const { return host; }
    int protocolVersion() const { return 0; }

signals:
    // An item registered: the service it named, and who sent the call.
    void itemRegistered(const QString &service, const QString &sender);

public slots:
    void RegisterStatusNotifierItem(const QString &service, const QDBusMessage &message)
    {
        emit itemRegistered(service, message.service());
    }
    void RegisterStatusNotifierHost(const QString &) {}
};

// The fake watcher on the child's bus, on a thread of its own, with the
// items that registered and who sent each call.
class WatcherOnBus {
public:
    WatcherOnBus() : watcher(new FakeWatcher)
    {
        watcher->moveToThread(&m_thread);
        QObject::connect(watcher, &FakeWatcher::itemRegistered, &m_context,
                         [this](const QString &service, const QString &sender) {
                             registered << service;
                             senders << sender;
                         });
        m_thread.start();
    }
    ~WatcherOnBus()
    {
        m_thread.quit();
        m_thread.wait();
        delete watcher;
    }
    WatcherOnBus(const WatcherOnBus &) = delete;
    WatcherOnBus &operator=(const WatcherOnBus &) = delete;

    // Puts the watcher on the bus under its well-known name.
    bool start()
    {
        bus = QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"),
                                            QStringLiteral("watcher"));
        return bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), watcher,
                                  QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties)
               && bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    }
    // The panel's host comes or goes, and the watcher says so.
    void hostSays(bool present)
    {
        watcher->host = present;
        bus.send(QDBusMessage::createSignal(QStringLiteral("/StatusNotifierWatcher"),
                                            QStringLiteral("org.kde.StatusNotifierWatcher"),
                                            present ? QStringLiteral("StatusNotifierHostRegistered")
                                                    : QStringLiteral("StatusNotifierHostUnregistered")));
    }

    FakeWatcher *watcher;
    QDBusConnection bus{QString()};
    QStringList registered, senders;

private:
    QThread m_thread;
    QObject m_context; // where the registrations are noted: the test's thread
};

// An XEmbed system tray on the display's first screen, as a panel runs one:
// it owns the tray's selection and says so on the root window.
class FakeTray {
public:
    FakeTray() : m_conn(xcb_connect(nullptr, &m_screen)) {}
    ~FakeTray() { xcb_disconnect(m_conn); }
    FakeTray(const FakeTray &) = delete;
    FakeTray &operator=(const FakeTray &) = delete;

    bool start()
    {
        if (xcb_connection_has_error(m_conn))
            return false;
        auto roots = xcb_setup_roots_iterator(xcb_get_setup(m_conn));
        for (int i = 0; i < m_screen; ++i)
            xcb_screen_next(&roots);
        const xcb_window_t root = roots.data->root;
        m_window = xcb_generate_id(m_conn);
        xcb_create_window(m_conn, XCB_COPY_FROM_PARENT, m_window, root, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t selection = atom("_NET_SYSTEM_TRAY_S" + QByteArray::number(m_screen));
        xcb_set_selection_owner(m_conn, m_window, selection, XCB_CURRENT_TIME);
        xcb_client_message_event_t manager{};
        manager.response_type = XCB_CLIENT_MESSAGE;
        manager.format = 32;
        manager.window = root;
        manager.type = atom("MANAGER");
        manager.data.data32[0] = XCB_CURRENT_TIME;
        manager.data.data32[1] = selection;
        manager.data.data32[2] = m_window;
        xcb_send_event(m_conn, 0, root, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char *>(&manager));
        return xcb_flush(m_conn) > 0;
    }
    void stop()
    {
        xcb_destroy_window(m_conn, m_window);
        xcb_flush(m_conn);
    }

private:
    xcb_atom_t atom(const QByteArray &name)
    {
        xcb_intern_atom_reply_t *r =
            xcb_intern_atom_reply(m_conn, xcb_intern_atom(m_conn, 0, uint16_t(name.size()), name.constData()), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    }
    int m_screen = 0;
    xcb_connection_t *m_conn;
    xcb_window_t m_window = 0;
};

namespace {
const char *const kChildVariable = "BORRIT_PANEL_TEST_CHILD";
const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");

struct MenuEntry {
    int id;
    QString label;
};

// The entries of a com.canonical.dbusmenu layout, depth first.
void readLayout(const QDBusArgument &arg, QList<MenuEntry> &out)
{
    int id = 0;
    QVariantMap properties;
    arg.beginStructure();
    arg >> id >> properties;
    if (properties.contains(QStringLiteral("label")))
        out << MenuEntry{id, properties.value(QStringLiteral("label")).toString()};
    arg.beginArray();
    while (!arg.atEnd()) {
        QDBusVariant child;
        arg >> child;
        readLayout(child.variant().value<QDBusArgument>(), out);
    }
    arg.endArray();
    arg.endStructure();
}
} // namespace

// The panel item as a desktop panel sees it: a StatusNotifierItem on the
// session bus, read and driven over D-Bus. The program runs in a child on a
// virtual X display whose session bus is a private one.
class PanelItemTest : public QObject, public AppHarness {
    Q_OBJECT

    QDBusConnection m_reader{QString()};
    std::unique_ptr<QtPanelItem> m_item;

    // The peer that reads the item back over the child's bus.
    void openReader()
    {
        m_reader = QDBusConnection::connectToBus(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"),
                                                 QStringLiteral("reader"));
    }

    bool inChild() const { return qEnvironmentVariableIsSet(kChildVariable); }

    // Runs the test function again in a child on a display and bus of its own.
    void runInChild(const QString &function, bool withWatcher)
    {
        PrivateBus bus;
        if (!bus.start())
            QSKIP("dbus-daemon is not available");
        VirtualDisplay x;
        QString why;
        if (!x.start(QStringLiteral("1024x768"), &why))
            QSKIP(qPrintable(why));
        QProcessEnvironment env = x.environment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        env.insert(QString::fromLatin1(kChildVariable), withWatcher ? QStringLiteral("watcher") : QStringLiteral("none"));
        QString out;
        QVERIFY2(runTestFunctionInChild(function, env, &out), qPrintable(out));
    }

    // A call from another peer on the bus, answered on this event loop.
    QDBusMessage call(const QString &service, const QString &path, const QString &interface, const QString &method,
                      const QVariantList &args = {})
    {
        QDBusMessage m = QDBusMessage::createMethodCall(service, path, interface, method);
        m.setArguments(args);
        QDBusPendingCallWatcher w(m_reader.asyncCall(m));
        [&] { QTRY_VERIFY_WITH_TIMEOUT(w.isFinished(), 10000); }();
        return w.reply();
    }
    QVariant property(const QString &service, const QString &name)
    {
        const QDBusMessage reply = call(service, QStringLiteral("/StatusNotifierItem"),
                                        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                        {kItemInterface, name});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        return reply.arguments().first().value<QDBusVariant>().variant();
    }
    QString toolTipTitle(const QString &service)
    {
        // (icon name, pixmaps, title, text)
        const QDBusArgument arg = property(service, QStringLiteral("ToolTip")).value<QDBusArgument>();
        QString icon, title, text;
        arg.beginStructure();
        arg >> icon;
        arg.beginArray();
        while (!arg.atEnd()) {
            int w = 0, h = 0;
            QByteArray bytes;
            arg.beginStructure();
            arg >> w >> h >> bytes;
            arg.endStructure();
        }
        arg.endArray();
        arg >> title >> text;
        arg.endStructure();
        return title;
    }
    QByteArray iconBytes(const QString &service)
    {
        QByteArray all;
        const QDBusArgument arg = property(service, QStringLiteral("IconPixmap")).value<QDBusArgument>();
        arg.beginArray();
        while (!arg.atEnd()) {
            int w = 0, h = 0;
            QByteArray bytes;
            arg.beginStructure();
            arg >> w >> h >> bytes;
            arg.endStructure();
            all += bytes;
        }
        arg.endArray();
        return all;
    }
    QList<MenuEntry> menu(const QString &service, const QString &path)
    {
        const QDBusMessage reply = call(service, path, QStringLiteral("com.canonical.dbusmenu"),
                                        QStringLiteral("GetLayout"), {0, -1, QStringList()});
        QList<MenuEntry> out;
        if (reply.arguments().size() == 2)
            readLayout(reply.arguments().at(1).value<QDBusArgument>(), out);
        return out;
    }
    QStringList labels(const QString &service, const QString &path)
    {
        QStringList out;
        for (const MenuEntry &e : menu(service, path))
            out << e.label;
        return out;
    }
    void click(const QString &service, const QString &path, const QString &label)
    {
        for (const MenuEntry &e : menu(service, path)) {
            if (e.label == label) {
                call(service, path, QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("Event"),
                     {e.id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(QVariant(0))), 0u});
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no menu entry \"%1\"").arg(label)));
    }

private slots:
    void init() { initHarness(); }
    void cleanup()
    {
        resetHarness();
        m_item.reset(); // after the screen that shows it
    }

    void itemFollowsTheTimerOnTheBus() { runInChild(QStringLiteral("itemFollowsTheTimerOnTheBusChild"), true); }
    void withoutAPanelTheProgramRunsAndSaysSoOnce()
    {
        runInChild(QStringLiteral("withoutAPanelTheProgramRunsAndSaysSoOnceChild"), false);
    }
    void theItemKnowsWhetherAPanelShowsIt()
    {
        runInChild(QStringLiteral("theItemKnowsWhetherAPanelShowsItChild"), true);
    }
    void theItemKnowsWhetherASystemTrayShowsIt()
    {
        runInChild(QStringLiteral("theItemKnowsWhetherASystemTrayShowsItChild"), false);
    }

    // The item registers with the watcher; its tooltip, icon and menu follow
    // the timer; its menu and a click drive it; the end of a period unseen
    // marks the icon until the window is active again.
    void itemFollowsTheTimerOnTheBusChild()
    {
        if (qEnvironmentVariable(kChildVariable) != QStringLiteral("watcher"))
            QSKIP("runs in a child process");
        WatcherOnBus panel;
        QVERIFY(panel.start());
        const QStringList &registered = panel.registered;
        const QStringList &senders = panel.senders;
        openReader();
        QVERIFY(m_reader.isConnected());

        m_item = std::make_unique<QtPanelItem>();
        panelItem = m_item.get();
        fake->prefs.setString(QStringLiteral("locale"), QStringLiteral("en"));
        show({800, 600});
        QTRY_VERIFY_WITH_TIMEOUT(registered.size() == 1, 10000);
        // Qt names the item by its connection's unique name, which sent the call.
        const QString service = registered.first();
        QCOMPARE(service, senders.first());

        QCOMPARE(property(service, QStringLiteral("Status")).toString(), QStringLiteral("Active"));
        QCOMPARE(toolTipTitle(service), QStringLiteral("Study · Focus · 25:00"));
        const QString menuPath = property(service, QStringLiteral("Menu")).value<QDBusObjectPath>().path();
        QVERIFY(!menuPath.isEmpty());
        QCOMPARE(labels(service, menuPath), (QStringList{"Start", "Reset", "Show timer", "Quit"}));
        const QByteArray stoppedIcon = iconBytes(service);
        QVERIFY(!stoppedIcon.isEmpty());

        // The menu drives the timer, and follows it.
        click(service, menuPath, QStringLiteral("Start"));
        QTRY_VERIFY(store<TimerProvider>()->isRunning());
        QTRY_COMPARE(toolTipTitle(service), QStringLiteral("Study · Focus · 25:00 left"));
        QCOMPARE(labels(service, menuPath).first(), QStringLiteral("Pause"));
        QVERIFY(iconBytes(service) != stoppedIcon);
        fake->clock.advanceSeconds(78);
        store<TimerProvider>()->tick();
        // The countdown reaches the tooltip within the second.
        QTRY_COMPARE(toolTipTitle(service), QStringLiteral("Study · Focus · 23:42 left"));
        click(service, menuPath, QStringLiteral("Pause"));
        QTRY_VERIFY(!store<TimerProvider>()->isRunning());
        QTRY_COMPARE(toolTipTitle(service), QStringLiteral("Study · Focus · Paused · 23:42 left"));
        QCOMPARE(labels(service, menuPath).first(), QStringLiteral("Resume"));
        click(service, menuPath, QStringLiteral("Reset"));
        QTRY_COMPARE(toolTipTitle(service), QStringLiteral("Study · Focus · 25:00"));
        QCOMPARE(iconBytes(service), stoppedIcon);

        fake->windowManager.ops.clear();
        click(service, menuPath, QStringLiteral("Show timer"));
        QTRY_COMPARE(fake->windowManager.ops, (QStringList{"show", "focus"}));
        fake->windowManager.ops.clear();
        call(service, QStringLiteral("/StatusNotifierItem"), kItemInterface, QStringLiteral("Activate"), {10, 10});
        QTRY_COMPARE(fake->windowManager.ops, (QStringList{"show", "focus"}));

        // A period ending unseen marks the icon until the window is active.
        QTRY_VERIFY(store<TimerProvider>()->onComplete);
        fake->windowManager.active = false;
        click(service, menuPath, QStringLiteral("Start"));
        QTRY_VERIFY(store<TimerProvider>()->isRunning());
        fake->clock.advanceSeconds(1500);
        store<TimerProvider>()->tick();
        QTRY_COMPARE(toolTipTitle(service), QStringLiteral("Study · Break · 05:00"));
        const QByteArray attention = iconBytes(service);
        fake->windowManager.active = true;
        emit fake->windowManager.focused();
        QTRY_VERIFY(iconBytes(service) != attention);
        QCOMPARE(iconBytes(service), stoppedIcon); // a stopped break looks like any stopped timer

        click(service, menuPath, QStringLiteral("Quit"));
        QTRY_VERIFY(fake->windowManager.ops.contains(QStringLiteral("close")));
    }

    // The panel's host goes and comes back, as when the panel restarts: the
    // item knows, and an icon that changed meanwhile is drawn as it returns.
    void theItemKnowsWhetherAPanelShowsItChild()
    {
        if (qEnvironmentVariable(kChildVariable) != QStringLiteral("watcher"))
            QSKIP("runs in a child process");
        WatcherOnBus panel;
        QVERIFY(panel.start());
        const QStringList &registered = panel.registered;
        openReader();

        LogCapture log("borrit.panel");
        m_item = std::make_unique<QtPanelItem>();
        panelItem = m_item.get();
        QSignalSpy shown(m_item.get(), &PanelItem::shownChanged);
        show({800, 600});
        QTRY_VERIFY_WITH_TIMEOUT(registered.size() == 1, 10000);
        const QString service = registered.first();
        QTRY_VERIFY(m_item->isShown());
        QVERIFY(log.lines.isEmpty()); // a panel is there: nothing to tell
        const QByteArray stoppedIcon = iconBytes(service);

        panel.hostSays(false);
        QTRY_VERIFY(!m_item->isShown());
        screen->perform(RemoteAction::Start);
        QVERIFY(store<TimerProvider>()->isRunning());
        QTRY_COMPARE(toolTipTitle(service), QStringLiteral("Study · Focus · 25:00 left"));
        QCOMPARE(iconBytes(service), stoppedIcon); // drawn for nobody: not drawn

        panel.hostSays(true);
        QTRY_VERIFY(m_item->isShown());
        QTRY_VERIFY(iconBytes(service) != stoppedIcon);
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(1).first().toBool(), false);
    }

    // Without a watcher, an XEmbed system tray shows the item: the item
    // knows while one runs.
    void theItemKnowsWhetherASystemTrayShowsItChild()
    {
        if (qEnvironmentVariable(kChildVariable) != QStringLiteral("none"))
            QSKIP("runs in a child process");
        m_item = std::make_unique<QtPanelItem>();
        panelItem = m_item.get();
        show({800, 600});
        QTRY_VERIFY(m_item->isVisible());
        QVERIFY(!m_item->isShown());
        for (int round = 0; round < 2; ++round) {
            FakeTray tray;
            QVERIFY(tray.start());
            QTRY_VERIFY(m_item->isShown());
            tray.stop();
            QTRY_VERIFY(!m_item->isShown());
        }
        // Taken out of the panel, it is shown nowhere, tray or not.
        FakeTray tray;
        QVERIFY(tray.start());
        QTRY_VERIFY(m_item->isShown());
        store<SettingsProvider>()->setShowInPanel(false);
        QTRY_VERIFY(!m_item->isShown());
    }

    void withoutAPanelTheProgramRunsAndSaysSoOnceChild()
    {
        if (qEnvironmentVariable(kChildVariable) != QStringLiteral("none"))
            QSKIP("runs in a child process");
        LogCapture log("borrit.panel");
        m_item = std::make_unique<QtPanelItem>();
        panelItem = m_item.get();
        show({800, 600});
        QTRY_VERIFY(m_item->isVisible());
        store<SettingsProvider>()->setShowInPanel(false);
        store<SettingsProvider>()->setShowInPanel(true);
        screen->perform(RemoteAction::Start);
        QVERIFY(store<TimerProvider>()->isRunning());
        QCOMPARE(log.lines.size(), 1);
        QVERIFY2(log.lines.first().text.startsWith(QStringLiteral("No panel to show the timer in")),
                 qPrintable(log.lines.first().text));
    }
};

QTEST_MAIN(PanelItemTest)
#include "test_panel_item.moc"
