#pragma once

#include "platform/platform.h"
#include "platform/plugin_registry.h"

class BorritTimerApp;
class QWidget;

// Registers App's half of the platform plug-ins, each step guarded: a failure
// is logged and the next one still runs. Returns how many succeeded.
int registerAppPlugins(PluginRegistry *registry);

// Start-up: media back-end, window manager, window options, then the root,
// which runs without waiting for the window to be shown. Returns the root,
// owned by the caller.
BorritTimerApp *runStartup(Platform &platform, QWidget *view);
