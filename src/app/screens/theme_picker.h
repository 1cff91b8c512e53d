#pragma once

#include "screens/picker_widgets.h"
#include "theme/app_theme.h"

#include <QWidget>

class OverlayHost;
class OverlayLayer;
class SettingsProvider;

// One theme: a circle in its accent, its name and, when it is the current
// category's theme, a check mark.
class ThemeRow : public TapRow {
    Q_OBJECT
public:
    ThemeRow(AppThemeType theme, QWidget *parent = nullptr);
    AppThemeType theme() const { return m_theme; }
    bool isCurrent() const { return m_current; }
    void setCurrent(bool current, const QColor &checkColor);
    QSize sizeHint() const override { return {280, 56}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppThemeType m_theme;
    bool m_current = false;
    QColor m_checkColor;
};

// The eleven themes in stored order under "Choose Theme", in a 280 × 400 box.
// Follows the settings store while open. Emits chosen() on a tap.
class ThemePicker : public QWidget {
    Q_OBJECT
public:
    explicit ThemePicker(SettingsProvider &settings, QWidget *parent = nullptr);
    QList<ThemeRow *> rows() const { return m_rows; }
    PickerList *list() const { return m_list; }
    ThemeRow *currentRow() const;

signals:
    void chosen(AppThemeType theme);

protected:
    void changeEvent(QEvent *event) override;

private:
    void render();

    SettingsProvider &m_settings;
    QLabel *m_title;
    PickerList *m_list;
    QList<ThemeRow *> m_rows;
};

// Opens the theme picker over what the host covers. A tap stores the theme
// for the current category and closes it; a dismissal changes nothing.
OverlayLayer *showThemePicker(OverlayHost &host, SettingsProvider &settings);
