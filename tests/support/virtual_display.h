#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// A private X display with a window manager, and the program started on it
// with a fresh profile: the way a user sees the app, for smoke tests.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    // False (with the reason) when Xvfb or the window manager cannot start.
    bool start(const QString &size = QStringLiteral("1440x900"), QString *why = nullptr);
    QString display() const { return m_display; }
    QString home() const { return m_home.path(); }
    QProcessEnvironment environment() const;

    // Runs a helper command (xdotool, xprop, wmctrl) on the display; its stdout.
    QString run(const QString &program, const QStringList &args, int *exitCode = nullptr) const;
    // The id of the first window whose title is exactly name, or empty.
    QString findWindow(const QString &name, int timeoutMs = 10000) const;

private:
    QTemporaryDir m_home;
    QString m_display;
    QProcess m_xvfb;
    QProcess m_wm;
};
