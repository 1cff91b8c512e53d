/*
 * Runs an Xvfb X server on a free display number with the openbox window manager, and runs X tools
 * such as xdotool against it. start finds the display, waits until xdotool can query it, then
 * starts openbox with environment(). run and findWindow are meant for use after a successful
 * start. environment() points clients at the display with a temporary home and runtime folder. The
 * destructor stops openbox and then Xvfb.
 */
#include "support/virtual_display.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

VirtualDisplay::VirtualDisplay() = default;

VirtualDisplay::~VirtualDisplay()
{
    for (QProcess *p : {&m_wm, &m_xvfb}) {
        if (p->state() != QProcess::NotRunning) {
            p->terminate();
            if (!p->waitForFinished(2000)) {
                p->kill();
                p->waitForFinished();
            }
        }
    }
}

bool VirtualDisplay::start(const QString &size, QString *why)
{
    auto fail = [&](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    // Takes the first number from 150 to 249 that has neither an X socket nor a lock file in /tmp.
    for (int n = 150; n < 250 && m_display.isEmpty(); ++n) {
        if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) && !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            m_display = QStringLiteral(":%1").arg(n);
    }
    if (m_display.isEmpty())
        return fail(QStringLiteral("no free display number"));
    m_xvfb.start(QStringLiteral("Xvfb"), {m_display, QStringLiteral("-screen"), QStringLiteral("0"),
                                          size + QStringLiteral("x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!m_xvfb.waitForStarted(5000))
        return fail(QStringLiteral("Xvfb did not start"));
    QElapsedTimer t;
    t.start();
    int code = -1;
    // xdotool getdisplaygeometry exits 0 only once the server accepts clients; it is polled every
    // 100 ms for up to 10 s.
    while (t.elapsed() < 10000) {
        run(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")}, &code);
        if (code == 0)
            break;
        QThread::msleep(100);
    }
    if (code != 0)
        return fail(QStringLiteral("Xvfb did not come up on %1").arg(m_display));
    m_wm.setProcessEnvironment(environment());
    m_wm.start(QStringLiteral("openbox"), {});
    if (!m_wm.waitForStarted(5000))
        return fail(QStringLiteral("openbox did not start"));
    QThread::msleep(500);
    return true;
}

QProcessEnvironment VirtualDisplay::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), m_home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral(".local/share")));
    // Creates the runtime folder, owner-only, on each call, so it exists before any client started
    // with this environment.
    QDir(m_home.path()).mkpath(QStringLiteral("run"));
    QFile::setPermissions(m_home.filePath(QStringLiteral("run")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("run")));
    return env;
}

QString VirtualDisplay::run(const QString &program, const QStringList &args, int *exitCode) const
{
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(program, args);
    p.waitForFinished(10000);
    // A crashed tool reports -1, so a caller never takes it for success.
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString VirtualDisplay::findWindow(const QString &name, int timeoutMs) const
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        const QString ids = run(QStringLiteral("xdotool"),
                                {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                 QStringLiteral("^%1$").arg(name)});
        if (!ids.isEmpty())
            return ids.split(QLatin1Char('\n')).first();
        QThread::msleep(100);
    }
    // Empty when no visible window matched within timeoutMs.
    return {};
}
