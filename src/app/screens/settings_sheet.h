#pragma once

#include "screens/picker_widgets.h"

#include <QWidget>

class OverlayHost;
class S;
class OverlayLayer;
class SettingsProvider;
class TimerProvider;

// One row of the settings sheet: the setting's name on the leading side, its
// value and a chevron on the trailing side.
class SettingTile : public TapRow {
    Q_OBJECT
public:
    explicit SettingTile(QWidget *parent = nullptr);
    QString label() const { return m_label; }
    // The value as read: the flag, when there is one, before the text.
    QString value() const;
    // The flag is drawn in the colour emoji font, before the value's text.
    // The tooltip is the tip, or the label without one.
    void set(const QString &label, const QString &value, const QString &flag = QString(), const QString &tip = QString());
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    QString m_value;
    QString m_flag;
};

// The current category's settings, each row opening its picker; follows the
// settings store while open. The language row asks the screen for the
// language dialog (languageRequested), which the screen opens once the sheet
// has closed.
class SettingsSheet : public QWidget {
    Q_OBJECT
public:
    // In the order shown; each has one entry in the row table (rowTable()).
    enum class Row {
        Focus, ShortBreak, LongBreak, Interval, DailyGoal, Theme, Language,
        AwayPolicy, Animations, SyncFolder, ShowInPanel, Notifications,
    };

    // What a row shows and what a tap on it opens. A new setting is one more
    // entry at the end of the table.
    struct RowText {
        QString label;
        QString value;
        QString flag = {};
        QString tip = {}; // the tooltip, when the label is not enough
    };
    struct RowSpec {
        Row row;
        RowText (*show)(const SettingsSheet &sheet, const S &s);
        void (*open)(SettingsSheet &sheet, const S &s);
    };
    static const QList<RowSpec> &rowTable();

    SettingsSheet(SettingsProvider &settings, TimerProvider &timer, OverlayHost &host, QWidget *parent = nullptr);

    // Opens the sheet from the bottom of what the host covers.
    static OverlayLayer *showSettingsSheet(OverlayHost &host, SettingsProvider &settings, TimerProvider &timer);

    SettingTile *tile(Row row) const;
    QList<SettingTile *> tiles() const { return m_tiles; }
    // What a tap on the row does.
    void activate(Row row);

    QSize sizeHint() const override;

signals:
    void languageRequested();
    // The sync folder row asks the screen for the platform's folder chooser.
    void syncFolderRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

    SettingsProvider &settings() const { return m_settings; }
    TimerProvider &timer() const { return m_timer; }
    OverlayHost &host() const { return m_host; }

private:
    void render();

    SettingsProvider &m_settings;
    TimerProvider &m_timer;
    OverlayHost &m_host;
    QLabel *m_title;
    PickerList *m_list;
    QList<SettingTile *> m_tiles;
};
