#pragma once

#include "platform/platform.h"
#include "platform/timer_snapshot.h"
#include "theme/app_theme.h"

#include <QPointer>
#include <QWidget>

class BorritFace;
class BorritRing;
class AchievementsProvider;
class CrossFadeSlot;
class HistoryProvider;
struct Achievement;
class IconButton;
class OverlayHost;
class OverlayLayer;
class PillChip;
class PomodoroCounter;
struct PreferenceNotice;
class QLabel;
class QScrollArea;
class QTimer;
class SettingsProvider;
class SoundButton;
class StoreContainer;
class TimerProvider;
class UpdateBanner;

// The one main screen: the face in the ring with the countdown, the chips,
// the corner buttons, the counter, the mode slot and the hints; and the
// place where the stores meet.
class TimerScreen : public QWidget {
    Q_OBJECT
public:
    TimerScreen(StoreContainer &stores, Platform &platform, QWidget *parent = nullptr);
    ~TimerScreen() override;

    // Side of the square dial for a window height: 0.4 × height, 220 to 450.
    static int dialSide(int windowHeight);

    bool isFullscreen() const { return m_isFullscreen; }
    int displayCount() const { return m_displayCount; }
    OverlayHost *overlays() const { return m_overlays; }

    // Actions of the keys and buttons.
    void toggleFullscreen();
    void checkDisplayCount();
    void showMonitorPicker();
    void resetAction();
    // The engine's hooks, installed once after the first frame.
    void registerTimerCallback();
    // The bookkeeping after a period ended; nothing for a break.
    void onTimerComplete(bool wasBreak);
    void checkRatePrompt();
    void showRateDialog();
    void showAchievementToast(const Achievement &achievement);
    // What the preference store has to tell the user: saves failing, working
    // again, or nothing saved this run.
    void showPreferenceNotice(const PreferenceNotice &notice);
    // The long hold on the nose: skip a break, otherwise stop the sound and reset.
    void longHoldAction();
    // The sheets behind the gear button, the streak chip and the category chip.
    void openSettings();
    void openStatistics();
    void openCategoryPicker();

    // The language tables by code: flag, own name, English name. A code
    // outside them gives the white flag and the code itself.
    static QString getLanguageFlag(const QString &code);
    static QString getLanguageNativeName(const QString &code);
    static QString getLanguageEnglishName(const QString &code);
    // Once the settings have loaded (checked every 100 ms while the screen
    // lives): the first-launch language picker, if that question is open.
    void checkFirstLaunch();
    // Modal, not dismissible; confirming stores the language and closes it.
    void showFirstLaunchLanguagePicker();
    // The language dialog of the settings, in the given palette.
    void showLanguagePickerDialog(const AppColors &colors);

    // The timer for the desktop outside the window; snapshotChanged() comes
    // with every change but the countdown's, never per tick.
    TimerSnapshot snapshot() const;
    void perform(RemoteAction action);

    // Widgets by role, for tests and the after-first-frame step.
    PillChip *streakChip() const { return m_streakChip; }
    PillChip *categoryChip() const { return m_categoryChip; }
    CrossFadeSlot *modeSlot() const { return m_modeSlot; }
    SoundButton *soundButton() const { return m_soundSlot; }
    PomodoroCounter *counter() const { return m_counter; }
    QWidget *dial() const { return m_dial; }
    BorritRing *ring() const { return m_ring; }
    BorritFace *face() const { return m_face; }
    IconButton *displayButton() const { return m_displayButton; }
    IconButton *fullscreenButton() const { return m_fullscreenButton; }
    UpdateBanner *updateBanner() const { return m_updateBanner; }

signals:
    // The first frame of the screen has been drawn.
    void firstFrameDrawn();
    void snapshotChanged(const TimerSnapshot &snapshot);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void render();
    void relayout();
    // The Tab order follows the controls as they are placed: the top row in
    // reading order, then the sound control.
    void orderTabStops();
    void onTimerChanged();
    void renderCountdown();
    // What the layout depends on: sizes, display count, direction.
    QList<QSize> layoutInputs() const;
    // The widths of the streak and category chips sharing room px.
    std::pair<int, int> chipWidths(int room) const;
    void focusAfterNextFrame();
    // Displays coming and going, and the way back from a notification.
    void watchDisplaysAndNotifications();
    // A period that ended while the window was not active: the panel item
    // asks for attention, and a desktop notification tells of it unless
    // notifications are turned off.
    void notifyIfUnseen(bool wasBreak);
    void afterFirstFrame();
    AppColors colors() const;
    void pushDurations();
    void publishSnapshot();
    // The panel item follows the timer, the settings and the language.
    void watchPanel();
    void renderPanel();
    // The item asks to be looked at until the window is next active.
    void askPanelAttention();
    // A notification's button: starts the period it names, if still next.
    void onNotificationButton(const QString &key);

    StoreContainer &m_stores;
    Platform &m_platform;
    SettingsProvider *m_settings;
    TimerProvider *m_timer;
    HistoryProvider *m_history;
    AchievementsProvider *m_achievements = nullptr;

    QScrollArea *m_dialScroll;
    QWidget *m_dialColumn;
    QWidget *m_dial;
    BorritRing *m_ring;
    BorritFace *m_face;
    PomodoroCounter *m_counter;
    QWidget *m_chips;
    PillChip *m_streakChip;
    PillChip *m_categoryChip;
    IconButton *m_closeButton;
    IconButton *m_achievementsButton;
    IconButton *m_displayButton;
    IconButton *m_fullscreenButton;
    IconButton *m_settingsButton;
    QWidget *m_bottom;
    CrossFadeSlot *m_modeSlot;
    SoundButton *m_soundSlot;
    PillChip *m_breakLabel;
    QLabel *m_hints;
    OverlayHost *m_overlays;
    UpdateBanner *m_updateBanner = nullptr;

    bool m_isFullscreen = true;
    int m_displayCount = 1;
    bool m_firstFrameSeen = false;
    bool m_callbacksRegistered = false;
    QPointer<OverlayLayer> m_firstLaunchPicker;
    QList<QMetaObject::Connection> m_subscriptions;
    QList<QSize> m_laidOutFor; // the sizes the current layout was made for
    double m_shownStep = -1.0; // the ring's progress step and the countdown last shown
    int m_shownRemaining = -1;
    TimerSnapshot m_published; // the last snapshot told outside

    // Sleep and screen lock: the user is away while either lasts.
    void watchSession();
    bool isAway() const { return m_asleep || m_locked; }
    void goneAway();
    // After wake or unlock; clear ends the spell of absence that is over.
    void comeBack(const std::function<void()> &clear);
    void holdSleepWhileRunning();
    void showPausedWhileAwayToast();
    bool m_asleep = false;
    bool m_locked = false;
    bool m_pausedWhileAway = false; // a focus period this absence paused
    // What the face says to assistive technology: every change of state or
    // period, and while running once a minute, is announced.
    void speakFace();
    // Whether anyone can see the window: unseen, nothing is drawn or moves,
    // and the engine wakes only on the seconds and at the end.
    void watchVisibility();
    void followVisibility(bool seen);
    // When the engine wakes: on the seconds, and with motion between them at
    // each step of the ring's tip.
    void planTicks();
    // How many steps of the ring's tip are worth a repaint over a period.
    double ringSteps() const;
    bool m_seen = true;
    TimerSnapshot::State m_spokenState = TimerSnapshot::State::Stopped;
    bool m_spokenBreak = false;
    int m_spokenMinute = -1; // whole minutes begun, as last spoken; -1 before the first time
    bool m_announcePending = false;
    bool m_panelWatched = false;
    int m_panelShownSeconds = -1; // the countdown the item last showed
    bool m_panelAttention = false;
};
