/*
 * Collects every platform interface header so that one include brings in all the facility types,
 * and defines Platform as a plain bundle of pointers to them, one per facility. Each pointer
 * starts as nullptr, and the struct neither owns nor deletes what it points to, so whoever fills
 * it must keep each object alive for as long as any holder of the Platform uses it.
 */
#pragma once

#include "platform/assets.h"
#include "platform/audio_player.h"
#include "platform/clock.h"
#include "platform/desktop_notifier.h"
#include "platform/display_list.h"
#include "platform/file_picker.h"
#include "platform/frame_presenter.h"
#include "platform/http_client.h"
#include "platform/keep_awake.h"
#include "platform/media_backend.h"
#include "platform/motion_preference.h"
#include "platform/panel_item.h"
#include "platform/preference_store.h"
#include "platform/review_requester.h"
#include "platform/session_watcher.h"
#include "platform/standard_directories.h"
#include "platform/timer_service.h"
#include "platform/sync_folder.h"
#include "platform/update_checker.h"
#include "platform/url_opener.h"
#include "platform/visibility.h"
#include "platform/window_manager.h"

// The facilities the app runs on, handed to stores and screens. Start-up
// fills it with the Qt implementations; tests fill it with fakes.
struct Platform {
    Clock *clock = nullptr;
    PreferenceStore *prefs = nullptr;
    KeepAwake *keepAwake = nullptr;
    WindowManager *windowManager = nullptr;
    DisplayList *displays = nullptr;
    MediaBackend *media = nullptr;
    HttpClient *http = nullptr;
    ReviewRequester *review = nullptr;
    StandardDirectories *directories = nullptr;
    Assets *assets = nullptr;
    FilePicker *filePicker = nullptr;
    AudioPlayerFactory *audio = nullptr;
    UrlOpener *urlOpener = nullptr;
    UpdateChecker *updates = nullptr;
    DesktopNotifier *notifier = nullptr;
    SessionWatcher *session = nullptr;
    MotionPreference *motion = nullptr;
    TimerService *timerService = nullptr;
    SyncFolder *syncFolder = nullptr;
    // Draws nothing until made visible; a caller that needs to know whether anyone sees the icon
    // asks isShown().
    PanelItem *panel = nullptr;
    Visibility *visibility = nullptr;
    FramePresenter *frames = nullptr;
};
