#pragma once

class PluginRegistry;

// Registers every platform plug-in with the registry, in a fixed order.
void RegisterGeneratedPlugins(PluginRegistry *registry);
