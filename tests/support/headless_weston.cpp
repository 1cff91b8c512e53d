/*
 * Runs weston as a child process with its own temporary home and runtime folder, and environment()
 * points a client at it. With one output, start runs a single headless weston of the requested
 * size. With several, it first runs a headless parent big enough to hold them, then a weston using
 * the Wayland back-end, nested on the parent's socket. startWeston does the shared work: it builds
 * the child's environment, launches weston and waits for its socket file. The destructor stops
 * both children, first asking and then forcing.
 */
#include "support/headless_weston.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSize>
#include <QStandardPaths>
#include <QThread>

HeadlessWeston::HeadlessWeston()
{
    QDir(m_home.path()).mkpath(QStringLiteral("run"));
    // Wayland expects XDG_RUNTIME_DIR to be accessible only by its owner, hence the owner-only
    // permissions.
    QFile::setPermissions(runtimeDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

HeadlessWeston::~HeadlessWeston()
{
    // Stops the nested weston before its parent. Each gets three seconds after terminate before it
    // is killed.
    for (QProcess *p : {&m_weston, &m_parent}) {
        if (p->state() != QProcess::NotRunning) {
            p->terminate();
            if (!p->waitForFinished(3000)) {
                p->kill();
                p->waitForFinished();
            }
        }
    }
}

bool HeadlessWeston::startWeston(QProcess &weston, const QStringList &args, const QString &parentSocket, QString *why)
{
    // Every caller passes --socket=name as the last argument; "--socket=wayland-borrit" yields
    // "wayland-borrit".
    const QString socket = args.last().section(QLatin1Char('='), 1);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir());
    env.insert(QStringLiteral("HOME"), m_home.path());
    // Keeps weston away from the host's X server and compositor; only the nested weston is given
    // the parent's socket.
    env.remove(QStringLiteral("DISPLAY"));
    if (parentSocket.isEmpty())
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    else
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), parentSocket);
    weston.setProcessEnvironment(env);
    weston.setProcessChannelMode(QProcess::MergedChannels);
    // No idle time: the shell would lock the screen of a long test.
    weston.start(QStringLiteral("weston"), QStringList{QStringLiteral("--use-pixman"), QStringLiteral("--idle-time=0")} + args);
    if (!weston.waitForStarted(5000)) {
        *why = QStringLiteral("weston did not start");
        return false;
    }
    const QString path = runtimeDir() + QLatin1Char('/') + socket;
    QElapsedTimer t;
    t.start();
    // Polls every 100 ms for up to 10 s until the socket file exists, stopping early if weston
    // exits; waitForFinished serves as the sleep.
    while (t.elapsed() < 10000 && !QFile::exists(path) && weston.state() == QProcess::Running)
        weston.waitForFinished(100);
    // With merged channels, readAll carries weston's own stdout and stderr into the reason.
    if (!QFile::exists(path)) {
        *why = QStringLiteral("weston did not come up: %1").arg(QString::fromUtf8(weston.readAll()).trimmed());
        return false;
    }
    // The shell's panel and background are clients of their own, started next.
    QThread::msleep(500);
    return true;
}

bool HeadlessWeston::start(const QSize &size, QString *why, int outputs)
{
    QString reason;
    const auto fail = [&] {
        if (why)
            *why = reason;
        return false;
    };
    if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty()) {
        reason = QStringLiteral("weston is not installed (apt-get install weston)");
        return fail();
    }
    const QStringList sizeArgs{QStringLiteral("--width=%1").arg(size.width()),
                               QStringLiteral("--height=%1").arg(size.height())};
    if (outputs <= 1) {
        if (!startWeston(m_weston, QStringList{QStringLiteral("--backend=headless-backend.so")} + sizeArgs +
                                       QStringList{QStringLiteral("--socket=") + socketName()},
                         {}, &reason))
            return fail();
        return true;
    }
    const QString parent = QStringLiteral("wayland-parent");
    // The parent fits all outputs side by side plus a 200-pixel margin each way: for 800x600 and
    // two outputs it is 1800x800.
    if (!startWeston(m_parent,
                     {QStringLiteral("--backend=headless-backend.so"),
                      QStringLiteral("--width=%1").arg(size.width() * outputs + 200),
                      QStringLiteral("--height=%1").arg(size.height() + 200), QStringLiteral("--socket=") + parent},
                     {}, &reason))
        return fail();
    if (!startWeston(m_weston,
                     QStringList{QStringLiteral("--backend=wayland-backend.so"),
                                 QStringLiteral("--output-count=%1").arg(outputs)} +
                         sizeArgs + QStringList{QStringLiteral("--socket=") + socketName()},
                     parent, &reason)) {
        // Prefixes the output count so a nested failure is told apart from a parent one.
        reason = QStringLiteral("nested weston with %1 outputs: %2").arg(outputs).arg(reason);
        return fail();
    }
    return true;
}

QProcessEnvironment HeadlessWeston::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), socketName());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    env.remove(QStringLiteral("DISPLAY")); // no way back to X11
    env.insert(QStringLiteral("HOME"), m_home.path());
    // Config and data go under the temporary home, so a client touches no real user settings.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral(".local/share")));
    return env;
}
