// Full screen, displays and keyboard focus after window events.
#include "screens/timer_screen.h"

#include "providers/settings_provider.h"
#include "screens/display_picker.h"
#include "widgets/overlay_host.h"

#include <QTimer>

void TimerScreen::focusAfterNextFrame()
{
    QTimer::singleShot(0, this, [this] { setFocus(); });
}

void TimerScreen::toggleFullscreen()
{
    m_isFullscreen = !m_isFullscreen;
    render();
    m_platform.windowManager->setFullScreen(m_isFullscreen);
}

void TimerScreen::checkDisplayCount()
{
    const int count = int(m_platform.displays->displays().size());
    if (count != m_displayCount) {
        m_displayCount = count;
        render();
    }
}

void TimerScreen::showMonitorPicker()
{
    const QList<DisplayInfo> displays = m_platform.displays->displays();
    const AppColors c = AppTheme::getColors(m_settings->currentTheme());
    auto *picker = new DisplayPicker(displays, c, this);
    SheetOptions options;
    options.backgroundColor = c.surface;
    options.topCornerRadius = 20;
    OverlayLayer *layer = m_overlays->showSheet(picker, options, [this, displays](const OverlayResult &result) {
        if (result.dismissed() || !result.value.isValid())
            return;
        const DisplayInfo &d = displays.at(result.value.toInt());
        // Move onto the display first, then full screen there.
        const QPointF origin = d.visiblePosition.value_or(QPointF(0, 0));
        m_platform.windowManager->setBounds(QRect(origin.toPoint(), d.size.toSize()));
        m_isFullscreen = true;
        render();
        m_platform.windowManager->setFullScreen(true);
    });
    connect(picker, &DisplayPicker::chosen, layer, [layer](int index) { layer->close(index); });
}
