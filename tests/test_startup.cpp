/*
 * Checks app startup and shutdown against fake platform services. Probe stores log their
 * construction, disposal and preference reads, showing that the store container builds a store on
 * first use, keeps one per type and disposes newest first. runStartup must issue an exact sequence
 * of window-manager operations and hold the show back until its pending ready callback is called.
 * The media back-end waits for the first frame. Plugin registration and the keep-awake lock on
 * teardown are checked last.
 */
#include "borrit_timer_app.h"
#include "main.h"
#include "providers/timer_provider.h"
#include "support/fake_platform.h"

#include <QTest>
#include <QWidget>
#include <memory>

namespace {
// A store whose construction and preference reads can be observed.
class ProbeStore : public Store {
public:
    // Logs its construction and reads the integer preference named after itself, so the fake
    // store's log shows which probes were ever built.
    ProbeStore(QStringList &events, PreferenceStore &prefs, const QString &name) : m_events(events), m_name(name)
    {
        events << QStringLiteral("construct ") + name;
        prefs.getInt(name);
    }
    // Recording disposal by name lets the test see the order in which the container tears stores
    // down.
    void dispose() override { m_events << QStringLiteral("dispose ") + m_name; }
    // Emitting changed by hand lets the test count which watchers are notified.
    void poke() { emit changed(); }

private:
    // Refers to the test's list, which must outlive the container that disposes the stores.
    QStringList &m_events;
    QString m_name;
};
// Three distinct types are needed because the container keeps one instance per type.
class ProbeA : public ProbeStore {
    using ProbeStore::ProbeStore;
};
class ProbeB : public ProbeStore {
    using ProbeStore::ProbeStore;
};
class ProbeC : public ProbeStore {
    using ProbeStore::ProbeStore;
};

// Refuses preference_store by returning null and records every other name in the order asked;
// owning the registrars here keeps the returned pointers valid.
class RefusingRegistry : public PluginRegistry {
public:
    QStringList names;
    PluginRegistrar *registrarForPlugin(const QString &name) override
    {
        if (name == QLatin1String("preference_store"))
            return nullptr;
        names << name;
        registrars.emplace_back(std::make_unique<PluginRegistrar>(name));
        return registrars.back().get();
    }
    QStringList pluginNames() const override { return names; }
    std::vector<std::unique_ptr<PluginRegistrar>> registrars;
};
} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    // declare builds nothing; watch builds B and subscribes the receiver, read builds A, and only
    // B's change reaches the callback.
    void containerCreatesLazilyAndDisposesNewestFirst()
    {
        QStringList events;
        FakePreferenceStore prefs;
        int notified = 0;
        QObject receiver;
        {
            StoreContainer c;
            c.declare<ProbeA>([&] { return new ProbeA(events, prefs, QStringLiteral("A")); });
            c.declare<ProbeB>([&] { return new ProbeB(events, prefs, QStringLiteral("B")); });
            c.declare<ProbeC>([&] { return new ProbeC(events, prefs, QStringLiteral("C")); });
            QVERIFY(events.isEmpty());
            ProbeB *b = c.watch<ProbeB>(&receiver, [&] { ++notified; });
            ProbeA *a = c.read<ProbeA>();
            QCOMPARE(c.read<ProbeB>(), b); // one instance per type
            b->poke();
            a->poke();
            QCOMPARE(notified, 1);
            QVERIFY(!c.isCreated<ProbeC>());
        }
        // B is built first because it was watched before A was read; leaving the block disposes
        // them newest first, and C is never built.
        QCOMPARE(events, (QStringList{"construct B", "construct A", "dispose A", "dispose B"}));
        // the store nobody read never touched the preferences
        QVERIFY(!prefs.log.contains(QStringLiteral("get:C")));
    }

    void optionsAreAppliedInOrderAndTheRootRunsBeforeTheWindowIsShown_data()
    {
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<bool>("maximized");
        QTest::addColumn<bool>("minimized");
        // restoring lists the operations expected to undo the left-over window state before the
        // window is sized.
        QTest::addColumn<QStringList>("restoring");
        QTest::newRow("normal") << false << false << false << QStringList();
        QTest::newRow("left full screen by the system")
            << true << false << false << QStringList{QStringLiteral("setFullScreen(0)")};
        QTest::newRow("maximised and minimised")
            << false << true << true << QStringList{QStringLiteral("unmaximize"), QStringLiteral("restore")};
    }
    void optionsAreAppliedInOrderAndTheRootRunsBeforeTheWindowIsShown()
    {
        QFETCH(bool, fullScreen);
        QFETCH(bool, maximized);
        QFETCH(bool, minimized);
        QFETCH(QStringList, restoring);
        FakePlatform fake;
        fake.windowManager.fullScreen = fullScreen;
        fake.windowManager.maximized = maximized;
        fake.windowManager.minimized = minimized;
        Platform platform = fake.platform();
        QWidget view;
        std::unique_ptr<BorritTimerApp> root(runStartup(platform, &view));

        QStringList expected{QStringLiteral("ensureInitialized"), QStringLiteral("waitUntilReadyToShow"),
                             QStringLiteral("setTitleBarHidden(1)")};
        expected << restoring
                 << QStringList{QStringLiteral("setSize(800x600)"), QStringLiteral("center"),
                                QStringLiteral("setMinimumSize(400x500)"),
                                QStringLiteral("setBackgroundColor(#00000000)"), QStringLiteral("setSkipTaskbar(0)")};
        QCOMPARE(fake.windowManager.ops, expected);
        // the media back-end waits for the first frame, then is initialised twice
        QCOMPARE(fake.media.calls, 0);
        // The media set-up starts only when the home widget reports its first frame.
        emit root->home()->firstFrameDrawn();
        QCOMPARE(fake.media.calls, 2);
        // the root is built while the show is still pending
        QVERIFY(root);
        QVERIFY(root->stores().isCreated<TimerProvider>());
        QCOMPARE(view.window()->windowTitle(), QStringLiteral("BorritTimer"));
        // The ready callback is kept rather than run; calling it by hand performs the show, and
        // every row ends with full screen set.
        QVERIFY(fake.windowManager.pendingReady);
        fake.windowManager.ops.clear();
        fake.windowManager.pendingReady();
        QCOMPARE(fake.windowManager.ops, (QStringList{"show", "setFullScreen(1)"}));
    }

    // With no media back-end, both warnings are expected and startup still completes, with the
    // back-end still tried twice.
    void withoutMediaBackEndTheAppStillStarts()
    {
        FakePlatform fake;
        fake.media.available = false;
        Platform platform = fake.platform();
        QWidget view;
        std::unique_ptr<BorritTimerApp> root(runStartup(platform, &view));
        QVERIFY(root->home());
        QVERIFY(fake.windowManager.pendingReady);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Media back-end could not be initialised"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("continues without sound"));
        emit root->home()->firstFrameDrawn();
        QCOMPARE(fake.media.calls, 2);
    }

    void aFailedPluginRegistrationIsLoggedAndSkipped()
    {
        RefusingRegistry registry;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("preference_store.*may not work as expected"));
        // Five plugins register; the refused one is only warned about and is left out of the
        // names.
        QCOMPARE(registerAppPlugins(&registry), 5);
        QCOMPARE(registry.names, (QStringList{"file_picker", "local_notifications", "standard_directories",
                                              "url_opener", "keep_awake"}));
    }

    // Builds the app directly rather than through runStartup; starting the timer takes the
    // keep-awake lock, which destroying the app must drop.
    void exitDisposesTheEngineAndReleasesTheLockWhileRunning()
    {
        FakePlatform fake;
        Platform platform = fake.platform();
        QWidget view;
        auto root = std::make_unique<BorritTimerApp>(platform, &view);
        QCoreApplication::processEvents();
        auto *timer = root->stores().read<TimerProvider>();
        timer->toggleTimer();
        QVERIFY(fake.keepAwake.held());
        root.reset();
        QVERIFY(!fake.keepAwake.held());
    }
};

QTEST_MAIN(StartupTest)
#include "test_startup.moc"
