#include "screens/timer_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"
#include "providers/achievements_provider.h"
#include "providers/audio_provider.h"
#include "providers/history_provider.h"
#include "providers/settings_provider.h"
#include "providers/timer_provider.h"
#include "screens/sound_button.h"
#include "screens/timer_screen_controls.h"
#include "store_container.h"
#include "widgets/achievements_sheet.h"
#include "widgets/borrit_face.h"
#include "widgets/borrit_ring.h"
#include "widgets/focus_ring.h"
#include "widgets/held_key_filter.h"
#include "widgets/overlay_host.h"
#include "widgets/pomodoro_counter.h"
#include "widgets/reduced_motion.h"
#include "widgets/update_banner.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

TimerScreen::TimerScreen(StoreContainer &stores, Platform &platform, QWidget *parent)
    : QWidget(parent), m_stores(stores), m_platform(platform)
{
    // The screen holds the focus for its own keys but is no Tab stop: it
    // could show no focus ring. A click on it takes the focus back.
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(false);
    // A held key acts once, here and in every sheet over the screen.
    new HeldKeyFilter(this);
    new KeyboardFocusCue(this);

    // 1. The dial column, scrolling when the window is too short.
    m_dialScroll = new QScrollArea(this);
    m_dialScroll->setFrameShape(QFrame::NoFrame);
    m_dialScroll->setFocusPolicy(Qt::NoFocus);
    m_dialScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_dialScroll->setWidgetResizable(false);
    m_dialScroll->viewport()->setAutoFillBackground(false);
    m_dialColumn = new QWidget;
    m_dialColumn->setAutoFillBackground(false);
    m_dialScroll->setWidget(m_dialColumn);
    m_dial = new QWidget(m_dialColumn);
    m_ring = new BorritRing(m_dial);
    m_face = new BorritFace(m_dial); // above the ring
    m_face->setOnTap([this] { m_timer->toggleTimer(); });
    m_face->setOnLongPress([this] { longHoldAction(); });
    m_face->setFramePresenter(m_platform.frames);
    m_counter = new PomodoroCounter(m_dialColumn);
    m_counter->installEventFilter(this);

    // 2. The chips.
    m_chips = new QWidget(this);
    m_streakChip = new PillChip(m_chips);
    m_categoryChip = new PillChip(m_chips);

    // 3, 4. The corner buttons.
    m_closeButton = new IconButton(QStringLiteral("close"), this);
    m_achievementsButton = new IconButton(QStringLiteral("emoji_events"), this);
    m_displayButton = new IconButton(QStringLiteral("monitor"), this);
    m_fullscreenButton = new IconButton(QStringLiteral("fullscreen_exit"), this);
    m_settingsButton = new IconButton(QStringLiteral("settings"), this);
    // Read out as a switch, pressed while the window is full screen.
    m_fullscreenButton->setCheckable(true);
    connect(m_closeButton, &QAbstractButton::clicked, this, [this] { m_platform.windowManager->close(); });
    connect(m_fullscreenButton, &QAbstractButton::clicked, this, &TimerScreen::toggleFullscreen);
    connect(m_displayButton, &QAbstractButton::clicked, this, &TimerScreen::showMonitorPicker);
    connect(m_settingsButton, &QAbstractButton::clicked, this, &TimerScreen::openSettings);
    connect(m_streakChip, &QAbstractButton::clicked, this, &TimerScreen::openStatistics);
    connect(m_categoryChip, &QAbstractButton::clicked, this, &TimerScreen::openCategoryPicker);
    connect(m_achievementsButton, &QAbstractButton::clicked, this, [this] {
        AchievementsSheet::show(*m_overlays, *m_stores.read<AchievementsProvider>(),
                                AppTheme::getColors(m_settings->currentTheme()));
    });

    // 5. The bottom area: mode slot and hints.
    m_bottom = new QWidget(this);
    // The mode slot asks for room whenever its content changes size (the
    // sound list arriving, the volume panel growing and shrinking).
    m_bottom->installEventFilter(this);
    m_soundSlot = new SoundButton(*m_stores.read<AudioProvider>());
    connect(m_soundSlot, &SoundButton::controlsChanged, this, &TimerScreen::orderTabStops);
    m_breakLabel = new PillChip;
    m_breakLabel->setInteractive(false);
    m_modeSlot = new CrossFadeSlot(m_soundSlot, m_breakLabel, m_bottom);
    m_hints = new QLabel(m_bottom);
    m_hints->setAlignment(Qt::AlignCenter);
    QFont hintFont = m_hints->font();
    hintFont.setPixelSize(11);
    m_hints->setFont(hintFont);

    // 6. Sheets, dialogs and toasts over everything.
    m_overlays = new OverlayHost(this);

    m_settings = m_stores.watch<SettingsProvider>(this, [this] {
        render();
        publishSnapshot();
        renderPanel();
    });
    m_timer = m_stores.watch<TimerProvider>(this, [this] {
        onTimerChanged();
        publishSnapshot();
        holdSleepWhileRunning();
    });
    m_history = m_stores.watch<HistoryProvider>(this, [this] { render(); });
    // The update notice: over the controls, under the overlays; it checks
    // for an update as it starts.
    m_updateBanner = new UpdateBanner(colors(), m_platform.updates, this);

    // Window events keep the full-screen flag right and give the keys back.
    WindowManager *wm = m_platform.windowManager;
    m_subscriptions << connect(wm, &WindowManager::enteredFullScreen, this, [this] {
        m_isFullscreen = true;
        render();
        focusAfterNextFrame();
    });
    m_subscriptions << connect(wm, &WindowManager::leftFullScreen, this, [this] {
        m_isFullscreen = false;
        render();
        focusAfterNextFrame();
    });
    m_subscriptions << connect(wm, &WindowManager::restored, this, &TimerScreen::focusAfterNextFrame);
    m_subscriptions << connect(wm, &WindowManager::focused, this, &TimerScreen::focusAfterNextFrame);
    m_subscriptions << connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive) {
            checkDisplayCount();
            focusAfterNextFrame();
        }
    });
    watchDisplaysAndNotifications();
    watchSession();
    watchPanel();
    watchVisibility();
    m_published = snapshot();
    m_isFullscreen = true;
    checkDisplayCount();
    render();
}

TimerScreen::~TimerScreen()
{
    // The item stands for this screen and goes with it.
    if (m_platform.panel)
        m_platform.panel->setVisible(false);
    if (m_platform.prefs)
        m_platform.prefs->setNoticeListener({});
    for (const auto &c : m_subscriptions)
        disconnect(c);
    // The flag is the process's; a screen that goes leaves it as it was.
    if (!m_seen)
        ReducedMotion::setUnseen(false);
}

AppColors TimerScreen::colors() const
{
    // The frame fades its palette between themes; the roles it carries are
    // taken from it so the screen fades along, the rest from the theme.
    AppColors c = AppTheme::getColors(m_settings->currentTheme());
    const QPalette &pal = palette();
    c.background = pal.color(QPalette::Window);
    c.surface = pal.color(QPalette::Button);
    c.surfaceLight = pal.color(QPalette::Base);
    c.accent = pal.color(QPalette::Highlight);
    return c;
}

void TimerScreen::render()
{
    const AppColors c = colors();
    const S &s = S::of(this);
    const bool running = m_timer->isRunning();
    // Spaced capitals suit Latin, Greek and Cyrillic; spacing would tear
    // joined Arabic letters and the Devanagari headline apart.
    const bool spaced = s.localeName() != QLatin1String("ar") && s.localeName() != QLatin1String("hi");
    const qreal spacing = spaced ? 2 : 0;

    m_streakChip->setPill(c.surface, 20, 12, 6);
    m_streakChip->setSegments({
        PillChip::text(QStringLiteral("🔥"), 14, Qt::white),
        PillChip::text(QString::number(m_history->currentStreak()), 16, c.warning, QFont::Bold, 0, 4),
        // Short of room the words go whole; the flame and the count stay.
        PillChip::squeezable(PillChip::Segment::Drop, s.dayStreak(), 11, AppTheme::mutedWhite(), QFont::Normal, 0, 4),
    });

    QList<PillChip::Segment> category{
        PillChip::squeezable(PillChip::Segment::Elide, L10nHelper::categoryName(s, m_settings->currentCategory()).toUpper(),
                             12, c.accent, QFont::Normal, spacing)};
    if (!running)
        category << PillChip::icon(QStringLiteral("arrow_drop_down"), 18, c.accent, 4);
    m_categoryChip->setPill(c.surface, 20, 12, 6);
    m_categoryChip->setSegments(category);
    // Read out, the chips say what they open and what they show.
    const QString streakName = s.streakChipName(m_history->currentStreak());
    if (m_streakChip->accessibleName() != streakName)
        m_streakChip->setAccessibleName(streakName);
    const QString categoryName = s.categoryChipName(L10nHelper::categoryName(s, m_settings->currentCategory()));
    if (m_categoryChip->accessibleName() != categoryName)
        m_categoryChip->setAccessibleName(categoryName);
    // The category cannot change while a period runs.
    m_categoryChip->setInteractive(!running);

    for (IconButton *b : {m_closeButton, m_achievementsButton, m_displayButton, m_fullscreenButton, m_settingsButton})
        b->setColors(c.surface, AppTheme::mutedWhite());
    m_fullscreenButton->setIcon(m_isFullscreen ? QStringLiteral("fullscreen_exit") : QStringLiteral("fullscreen"));
    // Icons alone say little: each button is named in a tooltip and for
    // assistive technology.
    const std::pair<IconButton *, QString> names[] = {
        {m_closeButton, s.closeWindow()},
        {m_achievementsButton, s.achievements()},
        {m_displayButton, s.selectDisplay()},
        {m_fullscreenButton, m_isFullscreen ? s.exitFullScreen() : s.fullScreen()},
        {m_settingsButton, s.settings()},
    };
    for (const auto &[button, name] : names)
        if (button->toolTip() != name) {
            button->setToolTip(name);
            // The full-screen switch keeps one name; its state tells the rest.
            button->setAccessibleName(button == m_fullscreenButton ? s.fullScreen() : name);
        }
    m_fullscreenButton->setChecked(m_isFullscreen);
    m_displayButton->setVisible(m_displayCount > 1);

    renderCountdown();
    speakFace();
    m_ring->setColor(c.accent);
    m_face->setIsRunning(running);
    m_face->setIsBreak(m_timer->isBreak());
    m_face->setColor(c.accent);
    m_face->setTextColor(c.eyeTextColor());

    m_counter->setCompleted(int(std::min<qint64>(m_history->todayPomodoros(), INT_MAX)));
    m_counter->setGoal(m_settings->dailyGoal());
    m_counter->setActiveColor(c.accent);
    m_counter->setGlowColor(c.accentGlow);
    m_counter->setBackgroundColor(c.surface);
    m_counter->setInactiveColor(AppTheme::mutedWhite());

    m_breakLabel->setPill(c.surface, 25, 24, 12);
    m_breakLabel->setSegments({
        PillChip::icon(QStringLiteral("coffee"), 20, c.accent),
        PillChip::text(s.breakTime(), 14, c.accent, QFont::DemiBold, spacing, 8),
    });
    m_soundSlot->setColors(c);
    m_updateBanner->setColors(c);
    m_modeSlot->showSecond(m_timer->isBreak());

    if (m_hints->text() != s.keyboardHints())
        m_hints->setText(s.keyboardHints());
    QPalette hp = m_hints->palette();
    if (hp.color(QPalette::WindowText) != AppTheme::mutedWhite()) {
        hp.setColor(QPalette::WindowText, AppTheme::mutedWhite());
        m_hints->setPalette(hp);
    }
    // Lay out only when a size can have changed.
    if (layoutInputs() != m_laidOutFor)
        relayout();
}

void TimerScreen::onTimerChanged()
{
    m_face->advanceBlinks();
    if (m_timer->remainingSeconds() != m_panelShownSeconds)
        renderPanel();
    // Ticks only move the countdown; a start, pause or switch of period
    // changes the chips and the mode slot too.
    if (m_timer->isRunning() != m_face->isRunning() || m_timer->isBreak() != m_face->isBreak())
        render();
    else
        renderCountdown();
}

void TimerScreen::renderCountdown()
{
    // Unseen, nothing is drawn; what the face says stays current.
    if (!m_seen) {
        speakFace();
        return;
    }
    const int remaining = m_timer->remainingSeconds();
    // With motion reduced the tip does not creep: it moves with the seconds,
    // drawn in the same frame as the new number.
    if (ReducedMotion::isOn() && remaining == m_shownRemaining && m_shownStep >= 0.0)
        return;
    // The ring moves in steps (see ringSteps()), a few a second in a long period.
    const double steps = ringSteps();
    const double step = std::round(m_timer->progress() * steps) / steps;
    // A tick that changes neither makes not even the texts.
    if (step == m_shownStep && remaining == m_shownRemaining)
        return;
    m_shownStep = step;
    m_shownRemaining = remaining;
    m_ring->setProgress(step);
    m_face->setMinutesText(m_timer->formattedMinutes());
    m_face->setSecondsText(m_timer->formattedSeconds());
    speakFace();
}

void TimerScreen::resizeEvent(QResizeEvent *)
{
    relayout();
    // A change of size or display may mean a display came or went.
    checkDisplayCount();
}

void TimerScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
}

void TimerScreen::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::LayoutDirectionChange)
        render();
    if (event->type() == QEvent::LocaleChange)
        renderPanel();
    QWidget::changeEvent(event);
}

bool TimerScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_bottom && event->type() == QEvent::LayoutRequest && layoutInputs() != m_laidOutFor)
        relayout();
    // The counter is painted with every first frame (the screen itself may
    // be covered by its layers), so its first paint marks the first frame.
    if (watched == m_counter && event->type() == QEvent::Paint && !m_firstFrameSeen) {
        m_firstFrameSeen = true;
        m_counter->removeEventFilter(this);
        QTimer::singleShot(0, this, &TimerScreen::afterFirstFrame);
    }
    return QWidget::eventFilter(watched, event);
}

bool TimerScreen::focusNextPrevChild(bool next)
{
    // A focused control that is disabled, hidden or made inert hands the
    // focus back to the screen. Qt would pass it on to the next control,
    // where the next Return would press a button nobody chose (the close
    // button, after Space started the timer from the category chip).
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus != this && isAncestorOf(focus) && !m_overlays->overlayOf(focus)
        && (!focus->isVisibleTo(this) || !focus->isEnabled() || !(focus->focusPolicy() & Qt::TabFocus))) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void TimerScreen::afterFirstFrame()
{
    setFocus();
    m_achievements = m_stores.read<AchievementsProvider>();
    m_achievements->checkEarlyBird();
    registerTimerCallback();
    checkFirstLaunch();
    // After the first-launch question: a notice from the start waits for it.
    if (m_platform.prefs)
        m_platform.prefs->setNoticeListener([this](const PreferenceNotice &n) { showPreferenceNotice(n); });
    renderPanel();
    emit firstFrameDrawn();
}

void TimerScreen::keyPressEvent(QKeyEvent *event)
{
    // Key-down only; repeats are ignored and modifiers are not examined.
    if (event->isAutoRepeat())
        return;
    switch (event->key()) {
    case Qt::Key_Space:
        m_timer->toggleTimer();
        break;
    case Qt::Key_Escape:
        if (m_isFullscreen)
            toggleFullscreen();
        else
            resetAction();
        break;
    case Qt::Key_F:
        toggleFullscreen();
        break;
    case Qt::Key_M:
        showMonitorPicker();
        break;
    case Qt::Key_R:
        resetAction();
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TimerScreen::resetAction()
{
    // A running focus period is never reset by a key.
    if (!m_timer->isRunning() || m_timer->isBreak())
        m_timer->resetTimer(m_settings->focusDuration());
}

void TimerScreen::longHoldAction()
{
    if (m_timer->isBreak()) {
        m_timer->skipSession(m_settings->focusDuration(), m_settings->breakDuration());
        return;
    }
    m_stores.read<AudioProvider>()->stopAmbientSound();
    m_timer->resetTimer(m_settings->focusDuration());
}
