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
    QFile::setPermissions(runtimeDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_weston.setProcessChannelMode(QProcess::MergedChannels);
}

HeadlessWeston::~HeadlessWeston()
{
    if (m_weston.state() != QProcess::NotRunning) {
        m_weston.terminate();
        if (!m_weston.waitForFinished(3000)) {
            m_weston.kill();
            m_weston.waitForFinished();
        }
    }
}

bool HeadlessWeston::start(const QSize &size, QString *why)
{
    auto fail = [&](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty())
        return fail(QStringLiteral("weston is not installed (apt-get install weston); no Wayland compositor to run on"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir());
    env.insert(QStringLiteral("HOME"), m_home.path());
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("DISPLAY"));
    m_weston.setProcessEnvironment(env);
    // No idle time: the shell would lock the screen of a long test.
    m_weston.start(QStringLiteral("weston"),
                   {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
                    QStringLiteral("--width=%1").arg(size.width()), QStringLiteral("--height=%1").arg(size.height()),
                    QStringLiteral("--socket=") + socketName(), QStringLiteral("--idle-time=0")});
    if (!m_weston.waitForStarted(5000))
        return fail(QStringLiteral("weston did not start"));
    const QString socket = runtimeDir() + QLatin1Char('/') + socketName();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 10000 && !QFile::exists(socket) && m_weston.state() == QProcess::Running)
        m_weston.waitForFinished(100);
    if (!QFile::exists(socket))
        return fail(QStringLiteral("weston (headless back-end) did not come up: %1").arg(log()));
    // The shell's panel and background are clients of their own, started next.
    QThread::msleep(500);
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
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral(".local/share")));
    return env;
}

QString HeadlessWeston::log() const
{
    return QString::fromUtf8(const_cast<QProcess &>(m_weston).readAll()).trimmed();
}
