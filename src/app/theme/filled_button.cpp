/*
 * Paints a push button as a rounded accent fill with a centred label, taking its colours from the
 * widget palette so that theme changes reach it. The fill shifts towards the label colour when the
 * button is pressed, focused from the keyboard or hovered; a disabled button uses faint
 * window-text colours.
 */
#include "theme/filled_button.h"

#include "theme/app_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {
// Fill of a pressed, hovered or focused button: the label colour laid over
// the accent at a low opacity.
QColor overlaid(const QColor &fill, const QColor &label, double amount)
{
    // The fill's alpha is restored because mixing alpha would change its opacity. At 0.12, a fill
    // channel of 0 moves towards a label channel of 255 by 31.
    QColor c = lerpColor(fill, label, amount);
    c.setAlpha(fill.alpha());
    return c;
}
} // namespace

FilledButton::FilledButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent), m_paddingH(AppTheme::kFilledButtonPaddingH),
      m_paddingV(AppTheme::kFilledButtonPaddingV), m_radius(AppTheme::kFilledButtonRadius)
{
    // Without WA_Hover, entering and leaving don't repaint the button, so the hover fill would
    // never appear.
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

void FilledButton::setShape(int paddingH, int paddingV, qreal radius)
{
    m_paddingH = paddingH;
    m_paddingV = paddingV;
    m_radius = radius;
    // The size hint depends on the padding, so the layout must be told to ask again.
    updateGeometry();
    update();
}

QSize FilledButton::sizeHint() const
{
    // Measuring with TextShowMnemonic leaves the ampersand marker out of the width.
    const QSize label = fontMetrics().size(Qt::TextShowMnemonic, text());
    return QSize(label.width() + 2 * m_paddingH, label.height() + 2 * m_paddingV);
}

void FilledButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette &pal = palette();
    QColor fill = pal.color(QPalette::Highlight);
    QColor label = pal.color(QPalette::BrightText);
    if (!isEnabled()) {
        fill = pal.color(QPalette::WindowText);
        fill.setAlphaF(0.12);
        label = pal.color(QPalette::WindowText);
        label.setAlphaF(0.38);
    } else if (isDown()) {
        fill = overlaid(fill, label, 0.12);
    } else if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        fill = overlaid(fill, label, 0.12); // reached with the keyboard
    } else if (underMouse()) {
        fill = overlaid(fill, label, 0.08);
    }
    const QRectF r = rect();
    // The radius is capped at half the shorter side: a button 52 px high gets 26, which gives
    // fully round ends.
    const qreal radius = std::min<qreal>(m_radius, std::min(r.width(), r.height()) / 2);
    QPainterPath shape;
    shape.addRoundedRect(r, radius, radius);
    painter.fillPath(shape, fill);
    painter.setPen(label);
    painter.drawText(r, Qt::AlignCenter | Qt::TextShowMnemonic, text());
}
