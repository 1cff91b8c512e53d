#include "command_line.h"
#include "main_window.h"
#include "quit_signals.h"
#include "single_instance.h"
#include "test_input.h"

#include <QApplication>
#include <QIcon>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
// The initial frame from the window description, before App's options apply.
QRect frameFromDescription()
{
    QFile file(QStringLiteral(":/host/main_window.json"));
    QRect frame(0, 0, 800, 600);
    if (file.open(QIODevice::ReadOnly)) {
        const QJsonObject f = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("frame")).toObject();
        frame = QRect(f.value(QStringLiteral("x")).toInt(), f.value(QStringLiteral("y")).toInt(),
                      f.value(QStringLiteral("width")).toInt(800), f.value(QStringLiteral("height")).toInt(600));
    }
    return frame;
}

// A signal quits the way closing the window does; the root's teardown writes
// the state and releases the keep-awake lock.
void quitOnSignal(QWidget *window, int signal)
{
    std::fprintf(stderr, "BorritTimer: quitting on %s\n", strsignal(signal));
    window->close();
    QCoreApplication::quit();
}

// What the launcher gave this launch to take the focus with, passed on to a
// running copy: on Wayland the compositor's activation token
// (XDG_ACTIVATION_TOKEN, for xdg_activation_v1), on X11 the startup id
// ("…_TIME<timestamp>"). Qt reads and clears the X11 one when it connects to
// the display, so both are read before. Only printable characters without
// spaces: it travels as one word of a one-line request.
QByteArray launchToken()
{
    QByteArray id = qgetenv("XDG_ACTIVATION_TOKEN");
    if (id.isEmpty())
        id = qgetenv("DESKTOP_STARTUP_ID");
    if (id.size() > 512 || std::any_of(id.begin(), id.end(), [](char c) { return c <= ' ' || c > '~'; }))
        return {};
    return id;
}
} // namespace

int main(int argc, char **argv)
{
    if (const std::optional<int> exitCode = runCommandLine(argc, argv))
        return *exitCode;
    // The animated face sends a few small rectangles per frame. Through X11
    // shared memory, Qt waits for the server (a round trip) before painting
    // over a region flushed the frame before; sent over the socket, such small
    // images cost less than that wait. Set before the display connection
    // opens, unless the user has set it.
    if (qEnvironmentVariableIsEmpty("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    const QByteArray token = launchToken();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("BorritTimer"));
    QApplication::setApplicationVersion(QStringLiteral(BORRIT_VERSION));
    // The desktop entry's name; Wayland matches the window to it through this.
    QGuiApplication::setDesktopFileName(QStringLiteral(BORRIT_APP_ID));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(BORRIT_APP_ID)));
    // Closing the main window ends the program.
    QApplication::setQuitOnLastWindowClosed(true);

    // Before any window: a second copy for this profile only wakes the first.
    SingleInstance instance(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    instance.setLaunchToken(token);
    if (!instance.claim())
        return instance.handOver();

    MainWindow window(frameFromDescription(), Qt::Window);
    QObject::connect(&instance, &SingleInstance::activationRequested, &window, &MainWindow::bringToFront);
    // A quitting copy no longer answers: a launch meanwhile waits for it to
    // end and then starts, instead of being told that this copy runs.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &instance, &SingleInstance::stopListening);
    if (qEnvironmentVariableIntValue(TestInput::kVariable) == 1)
        new TestInput(&window);
    QuitSignals quitSignals([&window](int signal) { quitOnSignal(&window, signal); });
    const QString library = appLibraryPath();
    QString error;
    if (!window.windowDidLoad(library, &error)) {
        std::fprintf(stderr, "BorritTimer: %s\n", qPrintable(error));
        return 1;
    }
    return app.exec();
}
