/*
 * Wires the settings, history, achievements and sync stores together through their change signals,
 * so none of them needs to know the others. A settings change reconfigures sync, a local change
 * republishes this device's record, and a sync change passes other devices' data back and then
 * republishes.
 */
#include "sync_link.h"

#include "providers/achievements_provider.h"
#include "providers/history_provider.h"
#include "providers/settings_provider.h"
#include "providers/sync_provider.h"
#include "store_container.h"

#include <QGuiApplication>

void linkSync(StoreContainer &stores, QObject *context)
{
    SettingsProvider *settings = stores.read<SettingsProvider>();
    HistoryProvider *history = stores.read<HistoryProvider>();
    AchievementsProvider *achievements = stores.read<AchievementsProvider>();
    SyncProvider *sync = stores.read<SyncProvider>();
    // If any of the four stores isn't declared, nothing is connected.
    if (!settings || !history || !achievements || !sync)
        return;
    const auto configure = [=] {
        // Until the settings have loaded, sync is left unconfigured.
        if (settings->isLoaded())
            sync->configure(settings->syncFolder(), settings->syncDeviceId());
    };
    const auto publish = [=] {
        if (!sync->isOn())
            return;
        // Never an empty record for a history not read yet.
        history->loadHistory();
        achievements->loadData();
        sync->publish(history->ownHistory(), achievements->ownUnlockedIds(), achievements->ownTotalPomodoros());
    };
    const auto receive = [=] {
        history->setOtherDevices(sync->deviceId(), sync->others());
        achievements->setOtherDevices(sync->othersTotalPomodoros(), sync->othersUnlockedAchievements());
    };
    QObject::connect(settings, &Store::changed, context, [=] {
        configure();
        publish();
    });
    QObject::connect(history, &Store::changed, context, publish);
    QObject::connect(achievements, &Store::changed, context, publish);
    // Incoming data is handed on first, then this device's record is published again.
    QObject::connect(sync, &Store::changed, context, [=] {
        receive();
        publish();
    });
    if (qApp)
        QObject::connect(qApp, &QGuiApplication::applicationStateChanged, context, [sync](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                sync->rescan();
        });
    // Runs once now, so sync matches the current settings without waiting for a change.
    configure();
    publish();
}
