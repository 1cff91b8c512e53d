/*
 * Walks a fixed table of plug-in and channel names, asking the registry for each plug-in's
 * registrar and adding the matching channel to it.
 */
#include "generated_plugin_registrant.h"

#include "platform/plugin_registry.h"

void RegisterGeneratedPlugins(PluginRegistry *registry)
{
    // Device information, cloud services and barcode scanning are called by no
    // part of the app, so they are not registered.
    static const char *const plugins[][2] = {
        {"audio_session", "borrit/audio_session"},
        {"file_picker", "borrit/file_picker"},
        {"local_notifications", "borrit/local_notifications"},
        {"in_app_review", "borrit/in_app_review"},
        {"audio_player", "borrit/audio_player"},
        {"audio_media_backend", "borrit/audio_media_backend"},
        {"package_info", "borrit/package_info"},
        {"standard_directories", "borrit/standard_directories"},
        {"display_list", "borrit/display_list"},
        {"preference_store", "borrit/preference_store"},
        {"url_opener", "borrit/url_opener"},
        {"keep_awake", "borrit/keep_awake"},
        {"window_manager", "borrit/window_manager"},
    };
    // Rows are visited in table order, so HostPluginRegistry, which records names on first
    // request, lists them in this order.
    for (const auto &p : plugins) {
        // A null registrar skips that plug-in without adding a channel.
        if (PluginRegistrar *r = registry->registrarForPlugin(QString::fromLatin1(p[0])))
            r->addChannel(QString::fromLatin1(p[1]));
    }
}
