// The sheets the screen opens from its chips and the gear button.
#include "screens/timer_screen.h"

#include "providers/settings_provider.h"
#include "providers/timer_provider.h"
#include "screens/category_picker.h"
#include "screens/settings_sheet.h"
#include "widgets/overlay_host.h"
#include "widgets/stats_sheet.h"
#include "l10n/app_localizations.h"

#include <QPointer>

// Opens the settings sheet over the screen. The layer's content is cast back to SettingsSheet to
// reach its signals, so it has to be the sheet that showSettingsSheet put there.
void TimerScreen::openSettings()
{
    OverlayLayer *layer = SettingsSheet::showSettingsSheet(*m_overlays, *m_settings, *m_timer);
    auto *sheet = static_cast<SettingsSheet *>(layer->content());
    connect(sheet, &SettingsSheet::languageRequested, this, [this, layer] {
        // A second language request, while the sheet is already closing, would otherwise close it
        // again and open a second picker.
        if (layer->isClosing())
            return;
        layer->close();
        showLanguagePickerDialog(AppTheme::getColors(m_settings->currentTheme()));
    });
    connect(sheet, &SettingsSheet::syncFolderRequested, this, [this] {
        // The provider is held through a QPointer because the picker reports back through a
        // callback; if the provider is gone by then, the pointer is null and nothing is stored. An
        // empty optional, from a cancelled pick, keeps the current folder too.
        QPointer<SettingsProvider> settings(m_settings);
        m_platform.filePicker->pickFolder(S::of(this).syncFolderDialogTitle(), m_settings->syncFolder(),
                                          [settings](std::optional<QString> folder) {
                                              if (folder && settings)
                                                  settings->setSyncFolder(*folder);
                                          });
    });
}

void TimerScreen::openStatistics()
{
    // Statistics need only the history, the clock and the theme's colours; nothing here waits for
    // the sheet's result.
    StatsSheet::show(*m_overlays, *m_history, *m_platform.clock, AppTheme::getColors(m_settings->currentTheme()));
}

void TimerScreen::openCategoryPicker()
{
    // The category cannot change while a period runs.
    if (m_timer->isRunning())
        return;
    // The picker gets the timer as well as the settings, and its colours come from the current
    // theme.
    showCategoryPicker(*m_overlays, *m_settings, *m_timer, AppTheme::getColors(m_settings->currentTheme()));
}
