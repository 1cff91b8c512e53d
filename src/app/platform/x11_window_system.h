#pragma once

#include <QByteArray>

class QImage;
class QPoint;
class QWidget;

// The calls that talk to an X server directly, through Qt's xcb connection.
// Each is made only behind isX11() (platform/windowing_system.h); each
// counts its entries, so a test can tell that none was made elsewhere.
namespace x11 {

// Whether a compositing manager owns the _NET_WM_CM_S0 selection.
bool compositorRunning();
// Adds or removes _NET_WM_STATE_SKIP_TASKBAR, on the property and, for a
// mapped window, through the window manager.
void applySkipTaskbar(QWidget *window, bool skip);
// Asks the window manager to un-minimise, raise and focus the window
// (_NET_ACTIVE_WINDOW) with the launch's time from its startup id
// ("…_TIME<n>"), or else the server's current time. False where that cannot
// be asked.
bool activate(QWidget *window, const QByteArray &startupId);
// XKB's detectable auto-repeat for Qt's connection. False where it cannot be asked.
bool requestDetectableKeyRepeat();
// Asks the server to tell the window when it becomes covered or uncovered
// (VisibilityNotify), besides the events Qt chose. False where it cannot.
bool selectVisibilityChanges(unsigned long window);
// For an xcb event: the VisibilityNotify state (kUnobscured,
// kPartiallyObscured, kFullyObscured) when it is one for `window`, else -1.
// Reads the event only; talks to no server and counts no entry.
constexpr int kUnobscured = 0;
constexpr int kPartiallyObscured = 1;
constexpr int kFullyObscured = 2;
int visibilityState(const void *event, unsigned long window);

// The XEmbed system tray's manager window on the default screen (the owner
// of _NET_SYSTEM_TRAY_S<n>), or 0 where there is none. Asks to be told when
// that window goes (DestroyNotify). One round trip, and one more the first time.
unsigned long trayManager();
// For an xcb event: 1 when a tray manager announces itself (a MANAGER
// message on the root window for the tray's selection), 0 when `manager`
// is destroyed, else -1. Reads the event only, with the names trayManager()
// looked up; talks to no server and counts no entry.
int trayManagerChange(const void *event, unsigned long manager);

// Whether a frame drawn in QImage::Format_RGB32 goes into the top-level
// `window` byte for byte: a TrueColor visual of depth 24 or 32 with masks
// 0xff0000/0xff00/0xff, 32 bits a pixel, and the server's byte order the
// host's. Asks the server once per window.
bool takesRgb32Frames(QWidget *window);
// Puts an RGB32 image into the top-level `window` at `at`, with a graphics
// context made once per window, and flushes; waits for no reply. False, with
// nothing sent, where takesRgb32Frames() is false or the image exceeds a
// request.
bool putRgb32Frame(QWidget *window, const QPoint &at, const QImage &image);

// How many times any of the above was entered.
int entryCount();

} // namespace x11
