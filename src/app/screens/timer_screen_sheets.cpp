// The sheets the screen opens from its chips and the gear button.
#include "screens/timer_screen.h"

#include "providers/settings_provider.h"
#include "screens/settings_sheet.h"
#include "widgets/overlay_host.h"

void TimerScreen::openSettings()
{
    OverlayLayer *layer = SettingsSheet::showSettingsSheet(*m_overlays, *m_settings, *m_timer);
    auto *sheet = static_cast<SettingsSheet *>(layer->content());
    connect(sheet, &SettingsSheet::languageRequested, this, [this, layer] {
        if (layer->isClosing())
            return;
        layer->close();
        showLanguagePickerDialog(AppTheme::getColors(m_settings->currentTheme()));
    });
}

void TimerScreen::openStatistics()
{
}

void TimerScreen::openCategoryPicker()
{
}
