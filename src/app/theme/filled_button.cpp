#include "theme/filled_button.h"

#include "theme/app_theme.h"

#include <QResizeEvent>

FilledButton::FilledButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    setProperty(AppTheme::kFilledProperty, true);
}

void FilledButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    const int radius = std::min(AppTheme::kFilledButtonRadius, std::min(width(), height()) / 2);
    if (radius != m_radius) {
        m_radius = radius;
        setStyleSheet(QStringLiteral("border-radius: %1px;").arg(radius));
    }
}
