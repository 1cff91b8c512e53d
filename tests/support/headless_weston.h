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
    // With more than one output, the program's weston is a nested one (its
    // Wayland back-end) side by side outputs of that size, inside a headless
    // weston: the headless back-end makes only one.
    bool start(const QSize &size, QString *why = nullptr, int outputs = 1);
    QString home() const { return m_home.path(); }
    QString runtimeDir() const { return m_home.filePath(QStringLiteral("run")); }
    QString socketName() const { return QStringLiteral("wayland-borrit"); }
    // For a client: the compositor's socket, QT_QPA_PLATFORM=wayland, no X display.
    QProcessEnvironment environment() const;

private:
    bool startWeston(QProcess &weston, const QStringList &args, const QString &parentSocket, QString *why);

    QTemporaryDir m_home;
    QProcess m_parent; // the headless one under a nested weston
    QProcess m_weston;
};
