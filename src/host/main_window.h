#pragma once

#include "platform/plugin_registry.h"

#include <QLibrary>
#include <QMainWindow>
#include <QMap>
#include <memory>

// The registry the host hands to App: one registrar per plug-in name.
class HostPluginRegistry final : public PluginRegistry {
public:
    PluginRegistrar *registrarForPlugin(const QString &name) override;
    QStringList pluginNames() const override { return m_order; }

private:
    QMap<QString, std::shared_ptr<PluginRegistrar>> m_registrars;
    QStringList m_order;
};

// The one main window. Its frame comes from the window description; the view
// that App draws into is installed by windowDidLoad().
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(const QRect &contentRect, Qt::WindowFlags style);

    // Creates the view, loads App, installs the view keeping the frame,
    // registers the plug-ins and schedules App's entry point. False, with the
    // reason in error, when App cannot be used.
    bool windowDidLoad(const QString &libraryPath, QString *error);

    QWidget *view() const { return m_view; }
    // Un-minimises, raises and activates the window, for a later launch whose
    // launch token is given: its startup id on X11, its activation token on
    // Wayland (empty when it had none).
    void bringToFront(const QByteArray &startupId);
    HostPluginRegistry &registry() { return m_registry; }

private:
    QWidget *m_view = nullptr;
    QLibrary m_library;
    HostPluginRegistry m_registry;
};
