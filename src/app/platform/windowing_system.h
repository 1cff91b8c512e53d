#pragma once

// The window system Qt's platform plug-in talks to, decided once, when first
// asked (after the QApplication exists). Every X11 call sits behind isX11():
// on Wayland, or offscreen, none can be entered.
enum class WindowingSystem { X11, Wayland, Other };

WindowingSystem windowingSystem();
inline bool isX11() { return windowingSystem() == WindowingSystem::X11; }
inline bool isWayland() { return windowingSystem() == WindowingSystem::Wayland; }
