#include "platform/windowing_system.h"

#include <QGuiApplication>

WindowingSystem windowingSystem()
{
    // The plug-in cannot change while the application runs.
    static const WindowingSystem system = [] {
        const QString name = QGuiApplication::platformName();
        if (name == QLatin1String("xcb"))
            return WindowingSystem::X11;
        // "wayland", and its variants such as "wayland-egl" or "wayland-brcm".
        if (name.startsWith(QLatin1String("wayland")))
            return WindowingSystem::Wayland;
        return WindowingSystem::Other;
    }();
    return system;
}
