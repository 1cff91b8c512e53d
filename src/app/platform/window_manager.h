#pragma once

#include <QColor>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QScreen>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

// Options applied, in order, before the window is first shown.
struct WindowOptions {
    QSize size{800, 600};
    QSize minimumSize{400, 500};
    bool center = true;
    QColor backgroundColor{0, 0, 0, 0};
    bool skipTaskbar = false;
    bool titleBarHidden = true;
};

// The one main window. Operations act on the host's window; events report
// changes the user or the system made to it.
class WindowManager : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~WindowManager() override = default;

    // Prepares the manager; call once before anything else.
    virtual void ensureInitialized() = 0;
    // Waits for the native window, applies the options, then calls ready (not awaited).
    virtual void waitUntilReadyToShow(const WindowOptions &options, std::function<void()> ready) = 0;
    // Hidden title bar keeps the close, minimise and zoom buttons.
    virtual void setTitleBarHidden(bool hidden) = 0;
    virtual bool isFullScreen() const = 0;
    virtual void setFullScreen(bool on) = 0;
    virtual bool isMaximized() const = 0;
    virtual void unmaximize() = 0;
    virtual bool isMinimized() const = 0;
    // Brings a minimised window back.
    virtual void restore() = 0;
    virtual void setSize(const QSize &size) = 0;
    // Centres on the display that holds the pointer, else on the primary display.
    virtual void center() = 0;
    // The smallest the framed window may get; full screen is held to no minimum.
    virtual void setMinimumSize(const QSize &size) = 0;
    // Transparent only where a compositor can show it; opaque black otherwise.
    virtual void setBackgroundColor(const QColor &color) = 0;
    // Keeps the window out of the taskbar and window switcher, or puts it back.
    virtual void setSkipTaskbar(bool skip) = 0;
    // Shows the window as the active one.
    virtual void show() = 0;
    // Gives the window keyboard focus.
    virtual void focus() = 0;
    // The window is the one the user works in: shown, not minimised, and active.
    virtual bool isActive() const = 0;
    virtual void close() = 0;
    // Outer frame in global logical pixels.
    virtual QRect bounds() const = 0;
    // Moves and sizes the window; one in full screen may have to leave it to
    // move, and goes back to full screen when next asked.
    virtual void setBounds(const QRect &bounds) = 0;

protected:
    // The options, one after another in their fixed order; each implementation
    // calls this once the native window exists.
    void applyOptions(const WindowOptions &options);

signals:
    void enteredFullScreen();
    void leftFullScreen();
    void restored();
    void focused();
};

class DisplayList;

// The host's QWidget window under Qt's window states.
class QtWindowManager final : public WindowManager {
    Q_OBJECT
public:
    QtWindowManager(QWidget *window, DisplayList *displays, QObject *parent = nullptr);

    void ensureInitialized() override;
    void waitUntilReadyToShow(const WindowOptions &options, std::function<void()> ready) override;
    void setTitleBarHidden(bool hidden) override;
    bool isFullScreen() const override;
    void setFullScreen(bool on) override;
    bool isMaximized() const override;
    void unmaximize() override;
    bool isMinimized() const override;
    void restore() override;
    void setSize(const QSize &size) override;
    void center() override;
    void setMinimumSize(const QSize &size) override;
    void setBackgroundColor(const QColor &color) override;
    void setSkipTaskbar(bool skip) override;
    void show() override;
    void focus() override;
    bool isActive() const override;
    void close() override;
    QRect bounds() const override;
    void setBounds(const QRect &bounds) override;

    // Whether a compositing manager runs, so translucency can be shown.
    static bool compositorRunning();

    // For a later launch of the program: window un-minimised, raised and
    // active, whatever state Qt last heard of. On X11 the window manager is
    // asked directly (_NET_ACTIVE_WINDOW) with the launch's time, taken from
    // its startup id ("…_TIME<n>"), or else the server's current time; a
    // window manager that prevents focus stealing judges the request by it.
    static void bringToFront(QWidget *window, const QByteArray &startupId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The window manager's skip-taskbar state on X11; nothing elsewhere.
    void applySkipTaskbar();
    void applyMinimumSize();
    // The output a Wayland window goes full screen on.
    void moveToScreenAt(const QRect &bounds);
    void reportFullScreenOutput();

    QWidget *m_window;
    DisplayList *m_displays;
    Qt::WindowStates m_lastStates;
    bool m_skipTaskbar = false;
    QSize m_minimumSize; // of the framed window; none in full screen
    QPointer<QScreen> m_requestedScreen; // chosen for the next full screen
    QSize m_framedSize; // before full screen
    bool m_restoreFramedSize = false;
};

// Keeps a token the desktop handed over for raising the window (a
// notification service's ActivationToken) for the window's next activation,
// on Wayland; dropped elsewhere.
void offerActivationToken(const QByteArray &token);

// The host's way into bringToFront(), resolved from App at run time.
#define BORRIT_BRING_TO_FRONT_ENTRY "borritBringToFront"
using BorritBringToFrontEntry = void (*)(QWidget *window, const QByteArray *startupId);
