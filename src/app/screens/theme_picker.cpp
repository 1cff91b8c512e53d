/*
 * Builds the theme chooser: ThemePicker makes one ThemeRow per theme index, and render() marks the
 * row matching the settings store's current theme, running again on each store change and locale
 * change. A row tap emits chosen(), which showThemePicker turns into settings.setTheme() and
 * closing the overlay layer with the theme as its result. Focus starts on the current row.
 */
#include "screens/theme_picker.h"

#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"
#include "providers/settings_provider.h"
#include "widgets/material_icon.h"
#include "widgets/overlay_host.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

ThemeRow::ThemeRow(AppThemeType theme, QWidget *parent) : TapRow(parent), m_theme(theme)
{
    setFont(PickerStyle::font(this, 16));
    // Checkable so the checked state can mirror the current mark that setCurrent() sets.
    setCheckable(true);
}

void ThemeRow::setCurrent(bool current, const QColor &checkColor)
{
    // Skips the repaint when neither the mark nor its colour changed, since render() calls this
    // for every row on every store change.
    if (current == m_current && checkColor == m_checkColor)
        return;
    m_current = current;
    m_checkColor = checkColor;
    setChecked(current);
    update();
}

void ThemeRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintRowTint(p);

    // A 24 px circle 16 px in from the edge, centred vertically: at the 56 px hint height its top
    // is (56 − 24) / 2 = 16.
    const QRect circle = mirrored(QRect(16, (height() - 24) / 2, 24, 24));
    p.setBrush(AppTheme::getColors(m_theme).accent);
    p.drawEllipse(QRectF(circle));

    const int textStart = 16 + 24 + 16;
    const int checkRoom = 16 + 24 + 8;
    // The name runs from 56 px and leaves 48 px on the right for the check; at 280 px wide it gets
    // 280 − 56 − 48 = 176 px.
    const QRect name = mirrored(QRect(textStart, 0, width() - textStart - checkRoom, height()));
    p.setPen(Qt::white);
    p.drawText(name, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(text(), Qt::ElideRight, name.width()));
    if (m_current)
        MaterialIcon::paint(p, mirrored(QRect(width() - 16 - 24, (height() - 24) / 2, 24, 24)), QStringLiteral("check"),
                            m_checkColor, 24);
}

ThemePicker::ThemePicker(SettingsProvider &settings, QWidget *parent) : QWidget(parent), m_settings(settings)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    m_title = PickerStyle::title(this, 20, QFont::DemiBold);
    column->addWidget(m_title);
    m_list = new PickerList(0, this);
    m_list->setPreferredSize(QSize(280, 400));
    m_list->markAsChoiceList();
    for (int i = 0; i < kAppThemeTypeCount; ++i) {
        // Dereferenced without a check, so every index below kAppThemeTypeCount must map to a
        // theme.
        const AppThemeType theme = *appThemeTypeFromIndex(i);
        auto *row = new ThemeRow(theme);
        connect(row, &QAbstractButton::clicked, this, [this, theme] { emit chosen(theme); });
        m_list->addRow(row);
        m_rows.append(row);
    }
    column->addWidget(m_list);
    connect(&m_settings, &Store::changed, this, &ThemePicker::render);
    render();
}

ThemeRow *ThemePicker::currentRow() const
{
    for (ThemeRow *row : m_rows)
        if (row->isCurrent())
            return row;
    return nullptr;
}

void ThemePicker::render()
{
    const S &s = S::of(this);
    m_title->setText(s.chooseTheme());
    const AppThemeType current = m_settings.currentTheme();
    // All rows take the current theme's accent for the check, so switching theme recolours the
    // mark too.
    const QColor accent = AppTheme::getColors(current).accent;
    for (ThemeRow *row : std::as_const(m_rows)) {
        row->setText(L10nHelper::themeName(s, row->theme()));
        row->setCurrent(row->theme() == current, accent);
    }
}

void ThemePicker::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LocaleChange)
        render();
    QWidget::changeEvent(event);
}

OverlayLayer *showThemePicker(OverlayHost &host, SettingsProvider &settings)
{
    auto *picker = new ThemePicker(settings);
    DialogOptions o;
    o.backgroundColor = AppTheme::getColors(settings.currentTheme()).surface;
    o.scrollable = false; // its list scrolls, in a short window too
    OverlayLayer *layer = host.showDialog(picker, o);
    QObject::connect(picker, &ThemePicker::chosen, layer, [layer, &settings](AppThemeType theme) {
        // A second tap during the closing animation is dropped, so the theme is stored and the
        // layer closed once.
        if (layer->isClosing())
            return;
        settings.setTheme(theme);
        layer->close(int(theme));
    });
    if (ThemeRow *row = picker->currentRow())
        row->setFocus();
    return layer;
}
