/*
 * Hosts the App library in a Qt main window: the window keeps its creation frame, loads the
 * library, installs a bare view, registers plug-ins and then calls the entry point from the event
 * loop. The loaded library may also supply the bring-to-front routine.
 */
#include "main_window.h"

#include "generated_plugin_registrant.h"
#include "platform/window_manager.h"

#include <QCoreApplication>
#include <QTimer>

PluginRegistrar *HostPluginRegistry::registrarForPlugin(const QString &name)
{
    // A first request creates the registrar and appends the name to m_order; repeats return the
    // same one, so pluginNames() has no duplicates.
    auto it = m_registrars.find(name);
    if (it == m_registrars.end()) {
        it = m_registrars.insert(name, std::make_shared<PluginRegistrar>(name));
        m_order.append(name);
    }
    return it->get();
}

MainWindow::MainWindow(const QRect &contentRect, Qt::WindowFlags style) : QMainWindow(nullptr, style)
{
    setGeometry(contentRect);
}

bool MainWindow::windowDidLoad(const QString &libraryPath, QString *error)
{
    // 1. The view, and App behind it.
    m_view = new QWidget;
    m_library.setFileName(libraryPath);
    if (!m_library.load()) {
        *error = QStringLiteral("cannot load the application library %1: %2").arg(libraryPath, m_library.errorString());
        return false;
    }
    auto entry = reinterpret_cast<BorritAppEntry>(m_library.resolve(BORRIT_APP_ENTRY));
    if (!entry) {
        *error = QStringLiteral("the application library %1 has no entry point %2")
                     .arg(libraryPath, QString::fromLatin1(BORRIT_APP_ENTRY));
        return false;
    }
    // 2-4. Installing the view would resize the window to it; keep the frame.
    const QRect frame = geometry();
    setCentralWidget(m_view);
    setGeometry(frame);
    // 5. Plug-ins are registered before App's entry point runs.
    RegisterGeneratedPlugins(&m_registry);
    // A zero timer runs the entry point once the event loop starts; a refusal then exits with code
    // 1.
    QTimer::singleShot(0, this, [this, entry] {
        if (!entry(this, m_view, &m_registry)) {
            qCritical("BorritTimer: the application library refused to start");
            QCoreApplication::exit(1);
        }
    });
    return true;
}

void MainWindow::bringToFront(const QByteArray &startupId)
{
    // The window system's side lives in App's platform layer.
    if (auto entry = reinterpret_cast<BorritBringToFrontEntry>(m_library.resolve(BORRIT_BRING_TO_FRONT_ENTRY))) {
        entry(this, &startupId);
        return;
    }
    // Qt fallback when the library exports no bring-to-front routine; the token is unused here.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}
