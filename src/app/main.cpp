#include "main.h"

#include "borrit_timer_app.h"
#include "platform/key_repeat.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcStartup, "borrit.startup")

int registerAppPlugins(PluginRegistry *registry)
{
    static const QList<QPair<QString, QString>> plugins = {
        {QStringLiteral("file_picker"), QStringLiteral("borrit/file_picker")},
        {QStringLiteral("local_notifications"), QStringLiteral("borrit/local_notifications")},
        {QStringLiteral("standard_directories"), QStringLiteral("borrit/standard_directories")},
        {QStringLiteral("preference_store"), QStringLiteral("borrit/preference_store")},
        {QStringLiteral("url_opener"), QStringLiteral("borrit/url_opener")},
        {QStringLiteral("keep_awake"), QStringLiteral("borrit/keep_awake")},
    };
    int ok = 0;
    for (const auto &[name, channel] : plugins) {
        try {
            if (!registry)
                throw std::runtime_error("no plug-in registry");
            PluginRegistrar *registrar = registry->registrarForPlugin(name);
            if (!registrar)
                throw std::runtime_error("the registry refused a registrar");
            registrar->addChannel(channel);
            ++ok;
        } catch (const std::exception &e) {
            qCWarning(lcStartup).noquote() << "Error registering plugin" << name << ":" << e.what()
                                           << "- the application may not work as expected.";
        }
    }
    return ok;
}

namespace {
void initializeMedia(MediaBackend &media, QObject *context)
{
    // Loading goes on off the GUI thread; the audio players call initialize()
    // again and share it. Without a back-end the app still runs, silently.
    media.initialize();
    media.initialize(); // selecting the back-end initialises again: a no-op now
    media.whenLoaded(context, [&media] {
        if (media.state() != MediaBackend::State::Failed)
            return;
        qCWarning(lcStartup).noquote() << "Media back-end could not be initialised:" << media.lastError();
        qCWarning(lcStartup).noquote() << "  Qt Multimedia needs its GStreamer plug-in and GStreamer's"
                                       << "good and libav plug-ins; the app continues without sound.";
    });
}
} // namespace

BorritTimerApp *runStartup(Platform &platform, QWidget *view)
{
    // 1. The toolkit binding is the QApplication the host made.
    // 2-3. The media back-end comes last, after the first frame (see below).
    // 4-5. Window options before the first show; the ready handler is not awaited.
    WindowManager *wm = platform.windowManager;
    wm->ensureInitialized();
    // A held key must act once; the screen tracks keys, and this keeps X11's
    // repeats from posing as fresh presses in the first place.
    requestDetectableKeyRepeat();
    QPointer<WindowManager> guard(wm);
    wm->waitUntilReadyToShow(WindowOptions{}, [guard] {
        if (!guard)
            return;
        guard->show();
        guard->setFullScreen(true);
    });
    // 6. The root.
    auto *root = new BorritTimerApp(platform, view);
    // Loading GStreamer (its plug-in registry, rescanned whenever a plug-in
    // changed) took longer than everything else before the first frame, which
    // plays no sound. A player used earlier initialises the back-end itself.
    MediaBackend *media = platform.media;
    QObject::connect(root->home(), &AppRoot::firstFrameDrawn, root, [media, root] { initializeMedia(*media, root); },
                     Qt::SingleShotConnection);
    return root;
}

namespace {
// What start-up leaves behind: the Qt facilities and the root, torn down
// (stores disposed) when the application quits.
struct AppRuntime {
    SystemClock clock;
    std::unique_ptr<JsonPreferenceStore> prefs;
    std::unique_ptr<DBusKeepAwake> keepAwake;
    QtDisplayList displays;
    std::unique_ptr<QtWindowManager> windowManager;
    QtMediaBackend media;
    QtStandardDirectories directories;
    QtAssets assets;
    std::unique_ptr<QtFilePicker> filePicker;
    std::unique_ptr<QtAudioPlayerFactory> audio;
    std::unique_ptr<QtHttpClient> http;
    QtReviewRequester review{QUrl(QStringLiteral(BORRIT_STORE_PAGE_URL))};
    QtUrlOpener urlOpener;
    std::unique_ptr<QtUpdateChecker> updates;
    std::unique_ptr<DBusDesktopNotifier> notifier;
    std::unique_ptr<DBusSessionWatcher> session;
    std::unique_ptr<PortalMotionPreference> motion;
    std::unique_ptr<DBusTimerService> timerService;
    QtSyncFolder syncFolder;
    std::unique_ptr<QtPanelItem> panel;
    std::unique_ptr<QtVisibility> visibility;
    QtFramePresenter frames;
    Platform platform;
    std::unique_ptr<BorritTimerApp> root;
};
AppRuntime *g_runtime = nullptr;
} // namespace

extern "C" Q_DECL_EXPORT bool borritAppMain(QMainWindow *window, QWidget *view, PluginRegistry *registry)
{
    if (g_runtime || !window || !view)
        return false;
    registerAppPlugins(registry);
    auto *rt = new AppRuntime;
    rt->prefs = std::make_unique<JsonPreferenceStore>(JsonPreferenceStore::defaultFilePath());
    rt->keepAwake = std::make_unique<DBusKeepAwake>();
    rt->windowManager = std::make_unique<QtWindowManager>(window, &rt->displays);
    rt->platform.clock = &rt->clock;
    rt->platform.prefs = rt->prefs.get();
    rt->platform.keepAwake = rt->keepAwake.get();
    rt->platform.windowManager = rt->windowManager.get();
    rt->platform.displays = &rt->displays;
    rt->platform.media = &rt->media;
    rt->http = std::make_unique<QtHttpClient>();
    rt->platform.http = rt->http.get();
    rt->platform.review = &rt->review;
    rt->filePicker = std::make_unique<QtFilePicker>(window);
    rt->audio = std::make_unique<QtAudioPlayerFactory>(rt->media, rt->assets);
    rt->platform.directories = &rt->directories;
    rt->platform.assets = &rt->assets;
    rt->platform.filePicker = rt->filePicker.get();
    rt->platform.audio = rt->audio.get();
    rt->platform.urlOpener = &rt->urlOpener;
    rt->updates = std::make_unique<QtUpdateChecker>(*rt->http, rt->urlOpener, QUrl(QStringLiteral(BORRIT_UPDATE_FEED_URL)),
                                                    QStringLiteral(BORRIT_VERSION));
    rt->platform.updates = rt->updates.get();
    // The desktop knows the program by its id: the icon and the launcher entry.
    const QString appId = QStringLiteral(BORRIT_APP_ID);
    rt->notifier = std::make_unique<DBusDesktopNotifier>(appId.section(u'.', -1), appId);
    rt->platform.notifier = rt->notifier.get();
    rt->session = std::make_unique<DBusSessionWatcher>();
    rt->platform.session = rt->session.get();
    rt->motion = std::make_unique<PortalMotionPreference>();
    rt->platform.motion = rt->motion.get();
    // Only the copy that holds the profile gets here, so only it takes the name.
    rt->timerService = std::make_unique<DBusTimerService>(rt->clock, appId);
    rt->platform.timerService = rt->timerService.get();
    rt->platform.syncFolder = &rt->syncFolder;
    rt->panel = std::make_unique<QtPanelItem>();
    rt->platform.panel = rt->panel.get();
    rt->visibility = std::make_unique<QtVisibility>(window, rt->session.get());
    rt->platform.visibility = rt->visibility.get();
    // Off, every frame goes through Qt's backing store: for comparing the two.
    if (qEnvironmentVariableIsEmpty("BORRIT_NO_DIRECT_FRAMES"))
        rt->platform.frames = &rt->frames;
    g_runtime = rt;
    rt->http->holdRequests();
    rt->root.reset(runStartup(rt->platform, view));
    QObject::connect(rt->root->home(), &AppRoot::firstFrameDrawn, rt->http.get(), &QtHttpClient::releaseRequests,
                     Qt::SingleShotConnection);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
        delete g_runtime;
        g_runtime = nullptr;
    });
    return true;
}
