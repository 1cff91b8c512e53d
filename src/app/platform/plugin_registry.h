#pragma once

#include <QString>
#include <QStringList>

// The host's registry of platform plug-ins: one registrar per plug-in name,
// on which the plug-in records the channels it answers. Shared by the host
// program and App, so it stays header-only.
class PluginRegistrar {
public:
    explicit PluginRegistrar(QString name) : m_name(std::move(name)) {}
    QString name() const { return m_name; }
    void addChannel(const QString &channel) { m_channels.append(channel); }
    QStringList channels() const { return m_channels; }

private:
    QString m_name;
    QStringList m_channels;
};

class PluginRegistry {
public:
    PluginRegistry() = default;
    virtual ~PluginRegistry() = default;
    PluginRegistry(const PluginRegistry &) = delete;
    PluginRegistry &operator=(const PluginRegistry &) = delete;

    // The registrar for a plug-in, made on first request; nullptr if refused.
    virtual PluginRegistrar *registrarForPlugin(const QString &name) = 0;
    // Plug-in names in the order they were first requested.
    virtual QStringList pluginNames() const = 0;
};

// The C entry point App exports; the host resolves it by this name.
#define BORRIT_APP_ENTRY "borritAppMain"
class QMainWindow;
class QWidget;
using BorritAppEntry = bool (*)(QMainWindow *window, QWidget *view, PluginRegistry *registry);
