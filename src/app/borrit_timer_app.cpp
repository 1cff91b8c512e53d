#include "borrit_timer_app.h"

#include "accessible_interfaces.h"
#include "l10n/app_localizations.h"
#include "providers/achievements_provider.h"
#include "providers/audio_provider.h"
#include "providers/history_provider.h"
#include "providers/settings_provider.h"
#include "providers/sync_provider.h"
#include "providers/timer_provider.h"
#include "screens/timer_screen.h"
#include "standard_controls_translator.h"
#include "widgets/reduced_motion.h"
#include "sync_link.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

AppRoot::AppRoot(StoreContainer &stores, Platform &platform, QWidget *parent)
    : QWidget(parent), m_stores(stores), m_platform(platform)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *screen = new TimerScreen(m_stores, m_platform, this);
    m_screen = screen;
    // Once, after the screen's first frame is on screen.
    connect(screen, &TimerScreen::firstFrameDrawn, this, &AppRoot::afterFirstFrame, Qt::SingleShotConnection);
    layout->addWidget(m_screen);
    setFocusProxy(m_screen);
    // Other programs see the timer and drive it as the keys do.
    if (TimerService *service = m_platform.timerService) {
        service->publish(screen->snapshot());
        connect(screen, &TimerScreen::snapshotChanged, service, &TimerService::publish);
        connect(service, &TimerService::actionRequested, screen, &TimerScreen::perform);
    }
}

void AppRoot::afterFirstFrame()
{
    // Installs the built-in sounds over the next turns of the event loop.
    m_stores.read<AudioProvider>()->init();
    // The sync folder is first read now: the first frame does not show it.
    linkSync(m_stores, this);
    emit firstFrameDrawn();
}

BorritTimerApp::BorritTimerApp(Platform &platform, QWidget *frame, QObject *parent)
    : QObject(parent), m_platform(platform), m_frame(frame)
{
    // Before the first widget: a screen reader may ask at once.
    installAccessibleInterfaces();
    m_themeAnimation = new QVariantAnimation(this);
    m_themeAnimation->setStartValue(0.0);
    m_themeAnimation->setEndValue(1.0);
    m_themeAnimation->setDuration(kThemeChangeMs);
    connect(m_themeAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &t) { applyTheme(AppThemeData::lerp(m_from, m_target, t.toDouble())); });
    declareStores();
    buildFrame();
    qApp->installEventFilter(this);
}

BorritTimerApp::~BorritTimerApp()
{
    m_themeAnimation->stop();
    // Views go first so nothing renders from a disposed store.
    delete m_home;
    // The flag is this app's: a later one starts from the full animation.
    ReducedMotion::set(false);
    ReducedMotion::setUnseen(false);
    // Every clean quit (the window closed, a signal, the session ending)
    // comes through here: a running period is paused, so its exact remaining
    // time is stored and it comes back where it was. Its save is written
    // before the process ends by the preference store's own teardown.
    if (m_stores.isCreated<TimerProvider>()) {
        TimerProvider *timer = m_stores.read<TimerProvider>();
        if (timer->isRunning())
            timer->toggleTimer();
    }
    m_stores.disposeAll();
}

void BorritTimerApp::declareStores()
{
    // Declared in the order of the root's store table; each is built on first read.
    m_stores.declare<SettingsProvider>([this] { return new SettingsProvider(*m_platform.prefs); });
    m_stores.declare<TimerProvider>([this] {
        return new TimerProvider(*m_platform.clock, *m_platform.prefs, *m_platform.keepAwake);
    });
    m_stores.declare<AudioProvider>([this] {
        return new AudioProvider(*m_platform.prefs, *m_platform.directories, *m_platform.assets,
                                 *m_platform.filePicker, *m_platform.audio);
    });
    m_stores.declare<AchievementsProvider>([this] {
        return new AchievementsProvider(*m_platform.clock, *m_platform.prefs);
    });
    m_stores.declare<HistoryProvider>([this] {
        return new HistoryProvider(*m_platform.clock, *m_platform.prefs, *m_platform.http,
                                   QUrl(QStringLiteral(BORRIT_TIME_SERVICE_URL)),
                                   QDate::fromString(QStringLiteral(BORRIT_BUILD_DATE), Qt::ISODate));
    });
    if (m_platform.syncFolder)
        m_stores.declare<SyncProvider>([this] { return new SyncProvider(*m_platform.syncFolder, *m_platform.clock); });
}

void BorritTimerApp::buildFrame()
{
    m_frame->window()->setWindowTitle(QStringLiteral("BorritTimer"));
    m_frame->setAutoFillBackground(true);
    if (!m_frame->layout()) {
        auto *layout = new QVBoxLayout(m_frame);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // The frame is the first reader of the settings, so they are created here.
    m_settings = m_stores.watch<SettingsProvider>(this, [this] { onSettingsChanged(); });
    if (m_platform.motion)
        connect(m_platform.motion, &MotionPreference::changed, this, &BorritTimerApp::followMotion);
    followMotion();
    m_target = AppTheme::getTheme(m_settings->currentTheme());
    applyTheme(m_target);
    applyLanguage(resolveLanguageCode());

    m_home = new AppRoot(m_stores, m_platform, m_frame);
    m_frame->layout()->addWidget(m_home);
    m_home->setFocus();
}

void BorritTimerApp::onSettingsChanged()
{
    // First, so that a theme changing in the same turn already knows.
    followMotion();
    const AppThemeData target = AppTheme::getTheme(m_settings->currentTheme());
    // The stored theme replacing the built-in one at start is not a change
    // the user made: it shows at once instead of fading in.
    const bool justLoaded = !m_settingsWereLoaded && m_settings->isLoaded();
    m_settingsWereLoaded = m_settings->isLoaded();
    if (!(target == m_target)) {
        m_from = m_shown;
        m_target = target;
        m_themeAnimation->stop();
        if (justLoaded || ReducedMotion::isOn())
            applyTheme(m_target);
        else
            m_themeAnimation->start();
    }

    followLanguage();
}

bool motionReduced(AnimationsSetting setting, MotionPreference::Answer desktop)
{
    switch (setting) {
    case AnimationsSetting::On:
        return false;
    case AnimationsSetting::Off:
        return true;
    case AnimationsSetting::System:
        break;
    }
    return desktop == MotionPreference::Answer::Reduce;
}

void BorritTimerApp::followMotion()
{
    const MotionPreference::Answer desktop =
        m_platform.motion ? m_platform.motion->answer() : MotionPreference::Answer::Unknown;
    ReducedMotion::set(motionReduced(m_settings->animations(), desktop));
}

void BorritTimerApp::followLanguage()
{
    const QString code = resolveLanguageCode();
    if (code != m_languageCode) {
        applyLanguage(code);
        emit languageChanged();
    }
}

bool BorritTimerApp::eventFilter(QObject *watched, QEvent *event)
{
    // The system's languages changed; with "auto" the frame follows them.
    if (event->type() == QEvent::LocaleChange && watched == qApp && m_settings && !m_settings->locale())
        followLanguage();
    return QObject::eventFilter(watched, event);
}

void BorritTimerApp::applyLanguage(const QString &code)
{
    m_languageCode = code;
    QWidget *window = m_frame->window();
    // Every widget inherits the window's locale and gets a LocaleChange
    // event, on which it reads its texts again from S::of(this).
    window->setLocale(QLocale(code));
    window->setLayoutDirection(lookupS(code).textDirection());
    // Windows opened later (file dialog, message boxes) start from these.
    QLocale::setDefault(QLocale(code));
    QGuiApplication::setLayoutDirection(lookupS(code).textDirection());
    // Qt's own texts of its standard controls, where Qt ships them.
    if (!m_qtTranslator)
        m_qtTranslator = new StandardControlsTranslator(this);
    QCoreApplication::removeTranslator(m_qtTranslator);
    if (m_qtTranslator->load(QLocale(code), QStringLiteral("qtbase"), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(m_qtTranslator);
}

void BorritTimerApp::applyTheme(const AppThemeData &theme)
{
    m_frame->window()->setPalette(theme.palette());
    m_shown = theme;
}

QString BorritTimerApp::resolveLanguageCode() const
{
    return resolveLocale(m_settings->locale(), QLocale::system().uiLanguages());
}
