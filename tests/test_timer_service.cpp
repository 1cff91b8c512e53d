/*
 * Tests the timer's D-Bus service end to end on a private dbus-daemon. TimerServiceTest starts the
 * app with a real DBusTimerService on the "app" connection and plays other peers through the
 * "client" and "other" connections, or through the built program run as a command-line client.
 * init sets up the harness for each test, and cleanup tears the app down and waits until the bus
 * name is free, so the next test's app can take it. The app serves calls on the test's own thread,
 * so every call and child process is awaited with QTest::qWaitFor, which keeps the event loop
 * turning. A fake clock drives time, which makes remaining seconds and end times exact, and
 * ChangeListener collects PropertiesChanged payloads for the signal-count test.
 */
#include "platform/timer_service.h"
#include "providers/settings_provider.h"
#include "providers/timer_provider.h"
#include "support/app_harness.h"
#include "support/log_capture.h"
#include "support/private_bus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <memory>

namespace {
// The bus name, object path and interface the service exports; kProperties is the standard D-Bus
// properties interface the object also answers on.
const QString kName = QStringLiteral("io.github.borrittimer.BorritTimer");
const QString kPath = QStringLiteral("/io/github/borrittimer/BorritTimer");
const QString kInterface = QStringLiteral("io.github.borrittimer.Timer1");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
} // namespace

// Records the PropertiesChanged signals of the timer's object.
class ChangeListener : public QObject {
    Q_OBJECT
public:
    // One entry per PropertiesChanged signal for the timer interface, holding only the properties
    // that signal carried, in arrival order.
    QList<QVariantMap> changes;
public slots:
    void onChanged(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        // The invalidated-properties list is ignored, and signals for other interfaces on the same
        // path are dropped.
        if (interface == kInterface)
            changes << changed;
    }
};

// The timer on a private bus, served by the real root and screen on fake
// facilities, read and driven as another program (or the command line) would.
class TimerServiceTest : public QObject, public AppHarness {
    Q_OBJECT

    PrivateBus privateBus;
    // Stays false when no dbus-daemon could be started; init then skips every test and cleanup
    // does nothing.
    bool haveBus = false;
    // Owned by the test while the platform holds only a raw pointer to it; cleanup resets it after
    // resetHarness.
    std::unique_ptr<DBusTimerService> service;

    TimerProvider *timer() { return app->stores().read<TimerProvider>(); }
    SettingsProvider *settings() { return app->stores().read<SettingsProvider>(); }
    // A connection separate from the app's, so calls and signal matches come from another bus
    // peer, as they would from another process.
    QDBusConnection client() { return privateBus.connection(QStringLiteral("client")); }

    // The app on the bus, with the name its own once the bus says so.
    void startApp()
    {
        // Constructing the service starts the request for kName on the app's connection; ownership
        // is granted asynchronously, hence the wait at the end.
        service = std::make_unique<DBusTimerService>(fake->clock, kName, privateBus.connection(QStringLiteral("app")));
        fake->timerService.published.clear();
        platform = fake->platform();
        // The fake's platform is kept except for its timer service, which is swapped for the real
        // one, so the app publishes onto the bus.
        platform.timerService = service.get();
        frame = std::make_unique<QWidget>();
        frame->resize(1024, 768);
        app = std::make_unique<BorritTimerApp>(platform, frame.get());
        QCoreApplication::processEvents(); // the stores' queued loads
        screen = frame->findChild<TimerScreen *>();
        QVERIFY(screen);
        // Polls with the event loop turning until the bus has granted the name, so calls made
        // afterwards reach this app.
        QTRY_VERIFY(service->ownsName());
    }

    // A call as another process makes it; the app answers on this thread,
    // so the test keeps the event loop turning meanwhile.
    QDBusMessage call(const QString &interface, const QString &member, const QVariantList &args = {})
    {
        QDBusMessage m = QDBusMessage::createMethodCall(kName, kPath, interface, member);
        m.setArguments(args);
        // The D-Bus timeout of 5000 ms is shorter than the 6000 ms wait below, so the pending call
        // always finishes, with an error reply if the app never answers.
        QDBusPendingCall pending = client().asyncCall(m, 5000);
        (void)QTest::qWaitFor([&] { return pending.isFinished(); }, 6000);
        return pending.reply();
    }
    QVariantMap all()
    {
        const QDBusMessage reply = call(kProperties, QStringLiteral("GetAll"), {kInterface});
        // GetAll returns one a{sv} argument that arrives as a QDBusArgument; qdbus_cast turns it
        // into a map keyed by property name.
        return qdbus_cast<QVariantMap>(reply.arguments().value(0));
    }
    // Every signal the app sent before this returns has arrived by then.
    void roundTrip() { all(); QCoreApplication::processEvents(); }

    // 0 stopped, 1 focus running a minute, 2 paused after a minute, 3 break running a second.
    void bringTo(int state)
    {
        // Skipping the focus session first lands on a break of 300 seconds; one second of running
        // then leaves 299, as the data rows expect.
        if (state == 3)
            timer()->skipSession(25, 5);
        if (state != 0) {
            timer()->toggleTimer();
            // A focus minute leaves 1500 - 60 = 1440 seconds; the tick makes the timer read the
            // advanced clock.
            fake->clock.advanceSeconds(state == 3 ? 1 : 60);
            timer()->tick();
        }
        if (state == 2)
            timer()->toggleTimer();
    }

    struct Run {
        // Stays -100 when the client was killed after the 20 s limit or did not exit normally, so
        // any such run fails the exit-code checks.
        int code = -100;
        QByteArray out, err;
    };
    // The program as a command-line client of this bus, without a display.
    Run runClient(const QStringList &args, const QString &busAddress)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Both display variables are removed, so the client runs with no display reachable.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(BORRIT_BIN_DIR "/BorritTimer"), args);
        Run r;
        // The app it talks to answers on this thread: keep the loop turning.
        if (!QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 20000)) {
            p.kill();
            p.waitForFinished();
            return r;
        }
        if (p.exitStatus() == QProcess::NormalExit)
            r.code = p.exitCode();
        r.out = p.readAllStandardOutput();
        r.err = p.readAllStandardError();
        return r;
    }

private slots:
    void initTestCase()
    {
        // Registered with Qt's meta-type system so RemoteAction can travel as a signal argument
        // where Qt must copy or store it.
        qRegisterMetaType<RemoteAction>();
        haveBus = privateBus.start();
    }
    void init()
    {
        if (!haveBus)
            QSKIP("dbus-daemon cannot run here");
        initHarness();
    }
    void cleanup()
    {
        if (!haveBus)
            return;
        resetHarness();
        service.reset();
        // The name is handed back at once; the next test's app waits for it.
        QTRY_VERIFY(!client().interface()->isServiceRegistered(kName).value());
    }

    // Each method does what its key does in each state and returns normally;
    // it arrives on the GUI thread and is done by the time the reply comes.
    void methodsInEveryState_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("remaining");
        QTest::addColumn<bool>("isBreak");
        const QStringList befores{"stopped", "running", "paused", "break"};
        struct Row {
            int before;
            const char *method, *state;
            int remaining;
            bool isBreak;
        };
        // Each row is before state, method, resulting state, remaining seconds, break flag. For
        // example, Pause on a stopped timer stays stopped at 1500, and Reset from a running break
        // returns to a stopped focus period of 1500.
        const Row rows[] = {
            {0, "Toggle", "running", 1500, false}, {1, "Toggle", "paused", 1440, false},
            {2, "Toggle", "running", 1440, false}, {3, "Toggle", "paused", 299, true},
            {0, "Start", "running", 1500, false},  {1, "Start", "running", 1440, false},
            {2, "Start", "running", 1440, false},  {3, "Start", "running", 299, true},
            {0, "Pause", "stopped", 1500, false},  {1, "Pause", "paused", 1440, false},
            {2, "Pause", "paused", 1440, false},   {3, "Pause", "paused", 299, true},
            {0, "Reset", "stopped", 1500, false},  {1, "Reset", "stopped", 1500, false},
            {2, "Reset", "stopped", 1500, false},  {3, "Reset", "stopped", 1500, false},
            {0, "Show", "stopped", 1500, false},   {1, "Show", "running", 1440, false},
            {2, "Show", "paused", 1440, false},    {3, "Show", "running", 299, true},
        };
        // Rows are named by method and starting state, e.g. "Toggle paused".
        for (const Row &r : rows)
            QTest::addRow("%s %s", r.method, qPrintable(befores.at(r.before)))
                << r.before << QString::fromLatin1(r.method) << QString::fromLatin1(r.state) << r.remaining
                << r.isBreak;
    }
    void methodsInEveryState()
    {
        QFETCH(int, before);
        QFETCH(QString, method);
        QFETCH(QString, state);
        QFETCH(int, remaining);
        QFETCH(bool, isBreak);
        startApp();
        bringTo(before);
        // Cleared so that only the window operations caused by the call itself are compared.
        fake->windowManager.ops.clear();
        QThread *handledOn = nullptr;
        // A direct connection runs the lambda on whichever thread emits actionRequested, so
        // handledOn records where the request was handled.
        connect(service.get(), &TimerService::actionRequested, this, [&] { handledOn = QThread::currentThread(); },
                Qt::DirectConnection);

        const QDBusMessage reply = call(kInterface, method);
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        // The reply has already arrived and handledOn is set, so the action ran before the answer
        // and on the test thread.
        QCOMPARE(handledOn, QThread::currentThread());
        const QVariantMap p = all();
        QCOMPARE(p.value("State").toString(), state);
        QCOMPARE(p.value("RemainingSeconds").toInt(), remaining);
        QCOMPARE(p.value("IsBreak").toBool(), isBreak);
        // EndTime is non-zero exactly when the timer is running; paused and stopped report 0.
        QCOMPARE(p.value("EndTime").toLongLong() != 0, state == QLatin1String("running"));
        // Only Show touches the window, with a show followed by a focus.
        QCOMPARE(fake->windowManager.ops, method == QLatin1String("Show") ? QStringList({"show", "focus"}) : QStringList());
    }

    // The properties are the timer's, the countdown current when read
    // however long ago the last change was; none can be written; the object
    // describes itself as the installed interface file does.
    void propertiesAndIntrospection()
    {
        startApp();
        // A non-ASCII category checks that text arrives over the bus unchanged.
        settings()->addCategory(QStringLiteral("Study · Ünï"));
        settings()->setCategory(QStringLiteral("Study · Ünï"));
        settings()->setDailyGoal(6);
        bringTo(1);
        QCOMPARE(call(kInterface, "Start").type(), QDBusMessage::ReplyMessage);
        // Remaining is read off the end time: 1440 - 30.5 s leaves 1409.5 s, reported as 1409
        // whole seconds and an end 1409500 ms from now.
        fake->clock.advanceMs(30500); // no tick, no publish: read off the end

        const QVariantMap p = all();
        const qint64 nowMs = fake->clock.nowMicros() / 1000;
        QCOMPARE(p.value("State").toString(), QStringLiteral("running"));
        QCOMPARE(p.value("IsBreak").toBool(), false);
        QCOMPARE(p.value("RemainingSeconds").toInt(), 1409);
        QCOMPARE(p.value("TotalSeconds").toInt(), 1500);
        QCOMPARE(p.value("EndTime").toLongLong(), nowMs + 1409500);
        QCOMPARE(p.value("Category").toString(), QStringLiteral("Study · Ünï"));
        QCOMPARE(p.value("TodayPomodoros").toInt(), 0);
        QCOMPARE(p.value("DailyGoal").toInt(), 6);
        // Exactly the eight properties the interface file declares, no more.
        QCOMPARE(p.size(), 8);
        // The D-Bus types of the interface file.
        const QDBusMessage end = call(kProperties, "Get", {kInterface, QStringLiteral("EndTime")});
        // QtDBus carries qlonglong as the D-Bus int64 type, so EndTime must keep that type on the
        // wire.
        QCOMPARE(end.arguments().value(0).value<QDBusVariant>().variant().metaType(), QMetaType::fromType<qlonglong>());
        const QDBusMessage left = call(kProperties, "Get", {kInterface, QStringLiteral("RemainingSeconds")});
        QCOMPARE(left.arguments().value(0).value<QDBusVariant>().variant().toInt(), 1409);

        // The value is wrapped in a QDBusVariant because Set takes a D-Bus variant argument.
        const QDBusMessage set = call(kProperties, "Set",
                                      {kInterface, QStringLiteral("State"), QVariant::fromValue(QDBusVariant("paused"))});
        QCOMPARE(set.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(set.errorName(), QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"));
        // The rejected Set left the timer running.
        QCOMPARE(all().value("State").toString(), QStringLiteral("running"));
        // An unknown property and an unknown method are both errors, not empty replies.
        QCOMPARE(call(kProperties, "Get", {kInterface, QStringLiteral("Nope")}).type(), QDBusMessage::ErrorMessage);
        QCOMPARE(call(kInterface, "Stop").errorName(), QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"));

        const QString xml = call(QStringLiteral("org.freedesktop.DBus.Introspectable"), "Introspect")
                                .arguments().value(0).toString();
        QFile file(QStringLiteral(BORRIT_SOURCE_DIR "/data/dbus/io.github.borrittimer.Timer1.xml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString installed = QString::fromUtf8(file.readAll());
        // The text from "<interface " up to "</interface>" in the installed file must appear
        // verbatim inside the live introspection.
        const QString body = installed.mid(installed.indexOf("<interface "));
        QVERIFY2(xml.contains(body.left(body.indexOf("</interface>"))), qPrintable(xml));
        QVERIFY(xml.contains("org.freedesktop.DBus.Properties"));
        const QRegularExpression member(QStringLiteral("<(method|property) name=\"(\\w+)\""));
        QStringList declared;
        // Collects method and property names in the order they appear in the installed file, so
        // both the set and the order are checked.
        for (auto it = member.globalMatch(installed); it.hasNext();)
            declared << it.next().captured(2);
        QCOMPARE(declared, QStringList({"Toggle", "Start", "Pause", "Reset", "Show", "State", "IsBreak",
                                        "RemainingSeconds", "TotalSeconds", "EndTime", "Category", "TodayPomodoros",
                                        "DailyGoal"}));
    }

    // One PropertiesChanged per change of the timer's shape, none while a
    // period simply runs.
    void propertiesChangedOncePerChange()
    {
        startApp();
        // Stores may publish while loading; this round trip lets those signals arrive before the
        // listener is attached, so they are not counted.
        roundTrip(); // what loading the stores announced is gone by
        ChangeListener listener;
        QVERIFY(client().connect(QString(), kPath, kProperties, QStringLiteral("PropertiesChanged"), &listener,
                                 SLOT(onChanged(QString, QVariantMap, QStringList))));
        roundTrip();
        QCOMPARE(listener.changes.size(), 0);

        QCOMPARE(call(kInterface, "Start").type(), QDBusMessage::ReplyMessage);
        roundTrip();
        QCOMPARE(listener.changes.size(), 1);
        QCOMPARE(listener.changes.last().value("State").toString(), QStringLiteral("running"));
        // A fresh focus period of 1500 s ends 1500000 ms after now.
        QCOMPARE(listener.changes.last().value("EndTime").toLongLong(), fake->clock.nowMicros() / 1000 + 1500000);
        // A signal carries only what changed, so the unchanged category is absent.
        QVERIFY(!listener.changes.last().contains("Category"));

        // A hundred ticks of 100 ms make ten seconds of running, which must produce no signal.
        for (int i = 0; i < 100; ++i) { // ten seconds of the screen's ticks
            fake->clock.advanceMs(100);
            timer()->tick();
            QCoreApplication::processEvents();
        }
        roundTrip();
        QCOMPARE(listener.changes.size(), 1);

        QCOMPARE(call(kInterface, "Pause").type(), QDBusMessage::ReplyMessage);
        roundTrip();
        QCOMPARE(listener.changes.size(), 2);
        QCOMPARE(listener.changes.last().value("State").toString(), QStringLiteral("paused"));
        QCOMPARE(listener.changes.last().value("EndTime").toLongLong(), 0);
        // Ten seconds of running leave 1500 - 10 = 1490.
        QCOMPARE(listener.changes.last().value("RemainingSeconds").toInt(), 1490);

        // Nothing to do is no change.
        QCOMPARE(call(kInterface, "Pause").type(), QDBusMessage::ReplyMessage);
        roundTrip();
        QCOMPARE(listener.changes.size(), 2);

        settings()->setCategory(QStringLiteral("Work"));
        roundTrip();
        QCOMPARE(listener.changes.size(), 3);
        QCOMPARE(listener.changes.last().value("Category").toString(), QStringLiteral("Work"));
        const qsizetype afterCategory = listener.changes.size();

        // The focus period ends: a break, one more today, in one signal.
        QCOMPARE(call(kInterface, "Start").type(), QDBusMessage::ReplyMessage);
        fake->clock.advanceSeconds(1500);
        timer()->tick();
        roundTrip();
        // Two signals: one for Start, then one for the period's end, which carries both the break
        // flag and the new daily count.
        QCOMPARE(listener.changes.size(), afterCategory + 2);
        QCOMPARE(listener.changes.last().value("IsBreak").toBool(), true);
        QCOMPARE(listener.changes.last().value("TodayPomodoros").toInt(), 1);
    }

    // The program's command line drives the running copy through the bus
    // and prints its status, as a line or as JSON.
    void commandLineClient()
    {
        startApp();
        const QString address = privateBus.address();
        const QString category = settings()->currentCategory();

        // The client prints the status as state, period kind, time left as minutes:seconds, and
        // category, with no trailing space.
        Run r = runClient({"--status"}, address);
        QCOMPARE(r.code, 0);
        QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("stopped · focus · 25:00 left · %1\n").arg(category));

        r = runClient({"--start"}, address);
        QCOMPARE(r.code, 0);
        QVERIFY(r.out.isEmpty() && r.err.isEmpty());
        QVERIFY(timer()->isRunning());
        // Starting an already running timer is a no-op that still exits 0.
        r = runClient({"--start"}, address); // already running: nothing, and fine
        QCOMPARE(r.code, 0);
        QVERIFY(timer()->isRunning());

        // 78 s of running leave 1500 - 78 = 1422 s, shown as 23:42 and an end 1422000 ms from now.
        fake->clock.advanceSeconds(78);
        r = runClient({"--status", "--json"}, address);
        QCOMPARE(r.code, 0);
        // The JSON is printed on exactly one line.
        QCOMPARE(r.out.count('\n'), 1);
        QJsonParseError error;
        const QJsonObject o = QJsonDocument::fromJson(r.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(o.value("State").toString(), QStringLiteral("running"));
        // The opposite default makes a missing key fail the comparison; the same holds for -1
        // below.
        QCOMPARE(o.value("IsBreak").toBool(true), false);
        QCOMPARE(o.value("RemainingSeconds").toInt(), 1422);
        QCOMPARE(o.value("TotalSeconds").toInt(), 1500);
        // JSON numbers are doubles, so EndTime is read as a double and truncated back to
        // milliseconds.
        QCOMPARE(qint64(o.value("EndTime").toDouble()), fake->clock.nowMicros() / 1000 + 1422000);
        QCOMPARE(o.value("Category").toString(), category);
        QCOMPARE(o.value("TodayPomodoros").toInt(-1), 0);
        QCOMPARE(o.value("DailyGoal").toInt(), settings()->dailyGoal());
        QCOMPARE(o.size(), 8);
        r = runClient({"--status"}, address);
        QCOMPARE(QString::fromUtf8(r.out), QStringLiteral("running · focus · 23:42 left · %1\n").arg(category));

        QCOMPARE(runClient({"--pause"}, address).code, 0);
        QVERIFY(!timer()->isRunning());
        QCOMPARE(runClient({"--toggle"}, address).code, 0);
        QVERIFY(timer()->isRunning());
        QCOMPARE(runClient({"--reset"}, address).code, 0);
        QVERIFY(!timer()->isRunning());
        QCOMPARE(timer()->remainingSeconds(), 1500);
    }

    // With no copy running, each command says so in one line and fails;
    // nothing is started.
    void commandLineWithNoCopyRunning_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("toggle") << QStringList{"--toggle"};
        QTest::newRow("start") << QStringList{"--start"};
        QTest::newRow("pause") << QStringList{"--pause"};
        QTest::newRow("reset") << QStringList{"--reset"};
        QTest::newRow("status") << QStringList{"--status"};
        QTest::newRow("status json") << QStringList{"--status", "--json"};
    }
    void commandLineWithNoCopyRunning()
    {
        QFETCH(QStringList, args);
        // No app was started here, so nothing owns kName on the private bus.
        const Run r = runClient(args, privateBus.address());
        QCOMPARE(r.code, 1);
        QVERIFY(r.out.isEmpty());
        // The error goes to standard error as one line, and the exit code is 1.
        QCOMPARE(r.err, QByteArray("BorritTimer: no running copy to control; start the timer first.\n"));
        // After the failure the name is still unowned, so the client did not launch a copy of its
        // own.
        QVERIFY(!client().interface()->isServiceRegistered(kName).value());
    }

    // The root hands the screen's snapshots to the platform's service and
    // the service's requests to the screen, whatever the service is.
    void rootConnectsScreenAndService()
    {
        // The harness's fake platform records every snapshot handed to its timer service in
        // published.
        show({800, 600});
        const QList<TimerSnapshot> &published = fake->timerService.published;
        QVERIFY(!published.isEmpty());
        QCOMPARE(published.last().state, TimerSnapshot::State::Stopped);
        QCOMPARE(published.last().category, settings()->currentCategory());
        const qsizetype before = published.size();
        // The request reaches the screen synchronously: the timer is running and exactly one new
        // snapshot has been published before the call returns.
        fake->timerService.request(RemoteAction::Start);
        QVERIFY(timer()->isRunning());
        QCOMPARE(published.size(), before + 1);
        QCOMPARE(published.last().state, TimerSnapshot::State::Running);
        fake->timerService.request(RemoteAction::Reset);
        QVERIFY(!timer()->isRunning());
        QCOMPARE(published.last().state, TimerSnapshot::State::Stopped);
    }

    // A name held by another program costs one log line; the timer runs on
    // and takes the name when the other lets go.
    void nameHeldElsewhere()
    {
        QDBusConnection other = privateBus.connection(QStringLiteral("other"));
        // Another peer takes the name first, so the service's request for it cannot be granted at
        // once.
        QVERIFY(other.registerService(kName));
        // Captures messages logged under the "borrit.bus" category for the life of this test.
        LogCapture log("borrit.bus");
        service = std::make_unique<DBusTimerService>(fake->clock, kName, privateBus.connection(QStringLiteral("app")));
        // The failure is reported once, as a warning naming the bus name.
        QTRY_COMPARE(log.lines.size(), 1);
        QCOMPARE(log.lines.first().type, QtWarningMsg);
        QVERIFY2(log.texts().first().contains(kName), qPrintable(log.texts().first()));
        QVERIFY(!service->ownsName());
        TimerSnapshot s;
        s.state = TimerSnapshot::State::Paused;
        s.remainingSeconds = 60;
        s.totalSeconds = 300;
        s.isBreak = true;
        // Publishing while the name is held elsewhere is kept, not lost.
        service->publish(s);

        QVERIFY(other.unregisterService(kName));
        // Releasing the name lets the service take it, and it then serves the snapshot published
        // earlier.
        QTRY_VERIFY(service->ownsName());
        QCOMPARE(all().value("State").toString(), QStringLiteral("paused"));
        QCOMPARE(all().value("RemainingSeconds").toInt(), 60);
        // Gaining the name later adds no further log line.
        QCOMPARE(log.lines.size(), 1);
    }
};

QTEST_MAIN(TimerServiceTest)
#include "test_timer_service.moc"
