#pragma once

#include "platform/desktop_notifier.h"
#include "platform/display_list.h"
#include "platform/keep_awake.h"
#include "platform/media_backend.h"
#include "platform/motion_preference.h"
#include "platform/panel_item.h"
#include "platform/platform.h"
#include "platform/update_checker.h"
#include "platform/url_opener.h"
#include "platform/window_manager.h"
#include "support/fake_audio.h"
#include "support/fake_clock.h"
#include "support/fake_http_client.h"
#include "support/fake_preference_store.h"
#include "support/fake_sync_folder.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// Counts requests and releases; held() is the state the last call asked for.
class FakeKeepAwake final : public KeepAwake {
public:
    void enable() override { ++enables; calls.append(QStringLiteral("enable")); m_held = true; }
    void disable() override { ++disables; calls.append(QStringLiteral("disable")); m_held = false; }
    bool held() const { return m_held; }
    int enables = 0;
    int disables = 0;
    QStringList calls;

private:
    bool m_held = false;
};

class FakeDisplayList final : public DisplayList {
public:
    QList<DisplayInfo> list{DisplayInfo{QStringLiteral("primary"), QSizeF(1920, 1080), QPointF(0, 0), QSizeF(1920, 1080),
                                        QPointF(0, 0)}};
    QPoint cursor{100, 100};
    QList<DisplayInfo> displays() const override { return list; }
    QPoint cursorPosition() const override { return cursor; }
};

// Loads at once, available or not; audio objects stay on the caller's thread
// and dispatched jobs run on its next turn of the event loop.
class FakeMediaBackend final : public MediaBackend {
public:
    bool available = true;
    int calls = 0;
    void initialize() override { ++calls; }
    State state() const override
    {
        return calls == 0 ? State::Unloaded : available ? State::Ready : State::Failed;
    }
    QString lastError() const override { return state() == State::Failed ? QStringLiteral("no back-end") : QString(); }
    void whenLoaded(QObject *, std::function<void()> done) override { done(); }
    QThread *audioThread() override { return nullptr; }
    void dispatch(QObject *target, std::function<void()> job) override
    {
        QMetaObject::invokeMethod(target, std::move(job), Qt::QueuedConnection);
    }
};

// Records every operation by name, e.g. "setSize(800x600)".
class FakeWindowManager final : public WindowManager {
    Q_OBJECT
public:
    QStringList ops;
    bool fullScreen = false, maximized = false, minimized = false, active = true;
    QRect rect{0, 0, 1024, 768};
    std::function<void()> pendingReady;

    void ensureInitialized() override { ops << QStringLiteral("ensureInitialized"); }
    void waitUntilReadyToShow(const WindowOptions &o, std::function<void()> ready) override;
    void setTitleBarHidden(bool h) override { ops << QStringLiteral("setTitleBarHidden(%1)").arg(h); }
    bool isFullScreen() const override { return fullScreen; }
    void setFullScreen(bool on) override { ops << QStringLiteral("setFullScreen(%1)").arg(on); fullScreen = on; }
    bool isMaximized() const override { return maximized; }
    void unmaximize() override { ops << QStringLiteral("unmaximize"); maximized = false; }
    bool isMinimized() const override { return minimized; }
    void restore() override { ops << QStringLiteral("restore"); minimized = false; }
    void setSize(const QSize &s) override { ops << QStringLiteral("setSize(%1x%2)").arg(s.width()).arg(s.height()); rect.setSize(s); }
    void center() override { ops << QStringLiteral("center"); }
    void setMinimumSize(const QSize &s) override { ops << QStringLiteral("setMinimumSize(%1x%2)").arg(s.width()).arg(s.height()); }
    void setBackgroundColor(const QColor &c) override { ops << QStringLiteral("setBackgroundColor(%1)").arg(c.name(QColor::HexArgb)); }
    void setSkipTaskbar(bool s) override { ops << QStringLiteral("setSkipTaskbar(%1)").arg(s); }
    void show() override { ops << QStringLiteral("show"); }
    void focus() override { ops << QStringLiteral("focus"); }
    bool isActive() const override { return active; }
    void close() override { ops << QStringLiteral("close"); }
    QRect bounds() const override { return rect; }
    void setBounds(const QRect &r) override { ops << QStringLiteral("setBounds"); rect = r; }
};

// Records what was asked of it; an in-app review is available when told so,
// and a store page is known unless told otherwise.
class FakeReviewRequester final : public ReviewRequester {
public:
    bool available = false;
    bool storePage = true;
    QStringList calls;
    bool isAvailable() const override { return available; }
    void requestReview() override { calls << QStringLiteral("requestReview"); }
    void openStoreListing() override { calls << QStringLiteral("openStoreListing"); }
    bool canTakeRating() const override { return available || storePage; }
};

// Records the links it was asked to open; every link can be opened.
class FakeUrlOpener final : public UrlOpener {
public:
    QList<QUrl> opened;
    bool canOpen(const QUrl &url) const override { return url.isValid(); }
    void open(const QUrl &url) override { opened << url; }
};

// Answers a check with the result it is given, on the next turn of the loop,
// or, while held, when the test calls answer().
class FakeUpdateChecker final : public UpdateChecker {
public:
    bool available = false;
    bool held = false;
    int storeVisits = 0;
    void initialize(QObject *context, std::function<void()> done) override;
    void answer();
    bool isUpdateAvailable() const override { return available; }
    void sendUserToStore() override { ++storeVisits; }

private:
    std::function<void()> m_pending;
};

// Records each notification as "title|body", and the button it offered.
class FakeDesktopNotifier final : public DesktopNotifier {
    Q_OBJECT
public:
    QStringList posted;
    QList<NotificationButton> buttons;
    void notify(const QString &title, const QString &body, const NotificationButton &button = {}) override
    {
        posted << title + u'|' + body;
        buttons << button;
    }
};

// Keeps what it was told to show; the test plays the user on it.
class FakePanelItem final : public PanelItem {
    Q_OBJECT
public:
    bool visible = false;
    bool panelRunning = true; // a panel that could show the item
    PanelIconLook look;
    QString toolTip;
    PanelMenuTexts texts;
    int toolTipChanges = 0;
    void setVisible(bool v) override { change([&] { visible = v; }); }
    bool isVisible() const override { return visible; }
    bool isShown() const override { return visible && panelRunning; }
    // The desktop's panel starts or stops.
    void setPanelRunning(bool running) { change([&] { panelRunning = running; }); }
    void setIcon(const PanelIconLook &l) override { look = l; }
    void setToolTip(const QString &t) override
    {
        if (t != toolTip)
            ++toolTipChanges;
        toolTip = t;
    }
    void setMenuTexts(const PanelMenuTexts &t) override { texts = t; }

private:
    template <typename F> void change(F &&f)
    {
        const bool was = isShown();
        f();
        if (isShown() != was)
            emit shownChanged(isShown());
    }
};

// Sleep and lock as the test says; records what was asked of the sleep delay
// ("hold", "release"), once per change.
class FakeSessionWatcher final : public SessionWatcher {
    Q_OBJECT
public:
    QStringList delayCalls;
    bool delayHeld = false;
    bool locked_ = false;
    void setSleepDelay(bool wanted) override
    {
        if (wanted == delayHeld)
            return;
        delayHeld = wanted;
        delayCalls << (wanted ? QStringLiteral("hold") : QStringLiteral("release"));
    }
    bool isLocked() const override { return locked_; }
    void sleep() { emit aboutToSleep(); }
    void wake() { emit resumed(); }
    void lock() { locked_ = true; emit locked(); }
    void unlock() { locked_ = false; emit unlocked(); }
};

// The desktop's motion preference as the test sets it; set() announces a
// change as the portal would.
class FakeMotionPreference final : public MotionPreference {
    Q_OBJECT
public:
    Answer answer() const override { return m_answer; }
    void set(Answer answer)
    {
        if (answer == m_answer)
            return;
        m_answer = answer;
        emit changed();
    }

private:
    Answer m_answer = Answer::Unknown;
};

// Keeps every snapshot published; request() asks as another program would.
class FakeTimerService final : public TimerService {
    Q_OBJECT
public:
    QList<TimerSnapshot> published;
    void publish(const TimerSnapshot &snapshot) override { published << snapshot; }
    void request(RemoteAction action) { emit actionRequested(action); }
};

// Seen until told otherwise.
class FakeVisibility final : public Visibility {
    Q_OBJECT
public:
    bool isSeen() const override { return m_seen; }
    void setSeen(bool seen)
    {
        if (seen == m_seen)
            return;
        m_seen = seen;
        emit seenChanged(seen);
    }

private:
    bool m_seen = true;
};
// Keeps every frame presented; declines unless the test says otherwise, so
// frames take Qt's path as they do offscreen. `accepts` false plays a window
// system that declines at the last moment.
class FakeFramePresenter final : public FramePresenter {
public:
    struct Frame {
        const QWidget *widget;
        QRect rect;
        QImage pixels;
    };
    QList<Frame> frames;
    QImage::Format answer = QImage::Format_Invalid;
    bool accepts = true;
    QImage::Format format(const QWidget *) const override { return answer; }
    bool present(QWidget *widget, const QRect &rect, const QImage &pixels) override
    {
        if (!accepts)
            return false;
        frames.append({widget, rect, pixels.copy()}); // the caller's scratch image
        return true;
    }
};

// A complete set of fakes wired into a Platform.
struct FakePlatform {
    FakeClock clock{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
    FakePreferenceStore prefs;
    FakeKeepAwake keepAwake;
    FakeWindowManager windowManager;
    FakeDisplayList displays;
    FakeMediaBackend media;
    FakeHttpClient http;
    FakeReviewRequester review;
    QTemporaryDir supportDir; // the app's support folder, never the real one
    FakeStandardDirectories directories{supportDir.path()};
    FakeAssets assets;
    FakeFilePicker filePicker;
    FakeAudioPlayerFactory audio;
    FakeUrlOpener urlOpener;
    FakeUpdateChecker updates;
    FakeDesktopNotifier notifier;
    FakeSessionWatcher session;
    FakeMotionPreference motion;
    FakeTimerService timerService;
    FakeSyncFolder syncFolder;
    FakePanelItem panel;
    FakeVisibility visibility;
    FakeFramePresenter frames;
    Platform platform()
    {
        // One line per facility, so that a new one is one more line.
        Platform p;
        p.clock = &clock;
        p.prefs = &prefs;
        p.keepAwake = &keepAwake;
        p.windowManager = &windowManager;
        p.displays = &displays;
        p.media = &media;
        p.http = &http;
        p.review = &review;
        p.directories = &directories;
        p.assets = &assets;
        p.filePicker = &filePicker;
        p.audio = &audio;
        p.urlOpener = &urlOpener;
        p.updates = &updates;
        p.notifier = &notifier;
        p.session = &session;
        p.motion = &motion;
        p.timerService = &timerService;
        p.syncFolder = &syncFolder;
        p.panel = &panel;
        p.visibility = &visibility;
        p.frames = &frames;
        return p;
    }
};
