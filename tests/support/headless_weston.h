#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// A private Wayland compositor (weston, headless, drawn by pixman) with one
// output, on a runtime folder and home of its own: the program runs on it as
// a native Wayland client.
class HeadlessWeston {
public:
    HeadlessWeston();
    ~HeadlessWeston();
    HeadlessWeston(const HeadlessWeston &) = delete;
    HeadlessWeston &operator=(const HeadlessWeston &) = delete;

    // False (with the reason) when weston is missing or does not come up.
    bool start(const QSize &size, QString *why = nullptr);
    QString home() const { return m_home.path(); }
    QString runtimeDir() const { return m_home.filePath(QStringLiteral("run")); }
    QString socketName() const { return QStringLiteral("wayland-borrit"); }
    // For a client: the compositor's socket, QT_QPA_PLATFORM=wayland, no X display.
    QProcessEnvironment environment() const;
    QString log() const;

private:
    QTemporaryDir m_home;
    QProcess m_weston;
};
