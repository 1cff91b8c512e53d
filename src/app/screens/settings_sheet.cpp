/*
 * Shows the settings as a rounded sheet listing one SettingTile per row of a static table. Each
 * RowSpec pairs a show function, giving a tile's label, value, flag and tooltip from the settings,
 * with an open function that opens a picker or emits a request signal. render() refreshes every
 * tile at construction, on each Store::changed and on a locale change. The pickers write to
 * SettingsProvider, so its change signal redraws the sheet. Tiles are indexed by Row, so the table
 * must list its rows in enum order, which the constructor asserts.
 */
#include "screens/settings_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/l10n_helper.h"
#include "providers/settings_provider.h"
#include "providers/timer_provider.h"
#include "screens/choice_picker.h"
#include "screens/duration_picker.h"
#include "screens/theme_picker.h"
#include "screens/timer_screen.h"
#include "widgets/material_icon.h"
#include "widgets/overlay_host.h"
#include "widgets/overlay_paint.h"

#include <QEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPointer>
#include <QPainter>
#include <QStyle>
#include <cmath>

namespace {
// Radius of the sheet's top corners, used both to paint the surface and to mask the list.
constexpr qreal kCornerRadius = 20;
constexpr int kPad = 16;
constexpr int kChevron = 20;

// The Animations setting's values, in the order of AnimationsSetting.
QStringList animationsValues(const S &s)
{
    // Indexed by int(AnimationsSetting), so the three entries must follow the enum's order.
    return {s.animationsSystem(), s.animationsOn(), s.animationsOff()};
}
} // namespace

SettingTile::SettingTile(QWidget *parent) : TapRow(parent)
{
    // The label and value share this 16 px font; only the flag uses the emoji font.
    setFont(PickerStyle::font(this, 16));
}

QString SettingTile::value() const
{
    // The flag and value joined with a space, used as the accessible description.
    return m_flag.isEmpty() ? m_value : m_flag + u' ' + m_value;
}

void SettingTile::set(const QString &label, const QString &value, const QString &flag, const QString &tip)
{
    // The tooltip is refreshed even when nothing else changed.
    setToolTip(tip.isEmpty() ? label : tip);
    // Unchanged texts return early, so a render() over all tiles repaints only the tiles that
    // differ.
    if (label == m_label && value == m_value && flag == m_flag)
        return;
    m_label = label;
    m_value = value;
    m_flag = flag;
    setAccessibleName(label);
    setAccessibleDescription(this->value());
    update();
}

QSize SettingTile::sizeHint() const
{
    return {360, 56};
}

void SettingTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintRowTint(p);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Absolute alignment: the label hugs the leading side and the value the trailing side, in
    // either direction.
    const Qt::Alignment lead = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter;
    const Qt::Alignment trail = (rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute | Qt::AlignVCenter;

    // In a 360 px tile the chevron starts at 324.
    const int chevronX = width() - kPad - kChevron;
    MaterialIcon::paint(p, mirrored(QRect(chevronX, (height() - kChevron) / 2, kChevron, kChevron)),
                        rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"), AppTheme::mutedWhite(),
                        kChevron);
    // The value keeps up to half of the room; the label takes what is left.
    const QFontMetrics fm = fontMetrics();
    const QFont flagFont = PickerStyle::emojiFont(16);
    const int flagW = m_flag.isEmpty() ? 0 : QFontMetrics(flagFont).horizontalAdvance(m_flag) + 6;
    // With width 360, room is 324 − 4 − 16 = 304. A value 80 px wide without a flag gets textW 81,
    // the label gets 304 − 81 − 12 = 211, and the value starts at 239.
    const int room = std::max(0, chevronX - 4 - kPad);
    // Rounded up, plus one pixel, so the integer width never falls short of the text's real width.
    const int fullW = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(m_value))) + 1;
    const int textW = std::max(0, std::min(fullW, room / 2 - flagW));
    const int labelW = std::max(0, room - flagW - textW - 12);
    const int valueX = chevronX - 4 - textW;
    p.setFont(font());
    p.setPen(Qt::white);
    p.drawText(mirrored(QRect(kPad, 0, labelW, height())), lead, fm.elidedText(m_label, Qt::ElideRight, labelW));
    p.setPen(AppTheme::mutedWhite());
    p.drawText(mirrored(QRect(valueX, 0, textW, height())), trail, fm.elidedText(m_value, Qt::ElideRight, textW));
    if (flagW > 0) {
        p.setFont(flagFont);
        // The flag sits just before the value, with the last 6 px of flagW as a gap.
        p.drawText(mirrored(QRect(valueX - flagW, 0, flagW - 6, height())), Qt::AlignCenter, m_flag);
    }
}

SettingsSheet::SettingsSheet(SettingsProvider &settings, TimerProvider &timer, OverlayHost &host, QWidget *parent)
    : QWidget(parent), m_settings(settings), m_timer(timer), m_host(host)
{
    // The sheet paints only its rounded surface; the corners stay transparent.
    setAttribute(Qt::WA_TranslucentBackground);
    m_list = new PickerList(0, this);
    m_list->setPageMargins(QMargins(8, 24, 8, 16));
    m_title = PickerStyle::title(this, 24, QFont::DemiBold);
    // No wrapping, so the title does not size the list by its rows.
    m_title->setWordWrap(false);
    m_title->setContentsMargins(kPad, 0, kPad, 12);
    // The title is the list's first row, so it scrolls with the tiles.
    m_list->addRow(m_title);
    for (const RowSpec &spec : rowTable()) {
        const Row row = spec.row;
        // Tiles are stored by position, so tile(row) finds the right one only if the table follows
        // the enum.
        Q_ASSERT(int(row) == m_tiles.size());
        auto *tile = new SettingTile;
        // The row is captured by value; a tap runs that row's open function.
        connect(tile, &QAbstractButton::clicked, this, [this, row] { activate(row); });
        m_list->addRow(tile);
        m_tiles.append(tile);
    }
    // Any settings change redraws every tile.
    connect(&m_settings, &Store::changed, this, &SettingsSheet::render);
    render();
}

OverlayLayer *SettingsSheet::showSettingsSheet(OverlayHost &host, SettingsProvider &settings, TimerProvider &timer)
{
    auto *sheet = new SettingsSheet(settings, timer, host);
    SheetOptions o;
    o.backgroundColor = Qt::transparent; // the sheet paints its surface, so it fades with the theme
    o.topCornerRadius = kCornerRadius;
    o.scrollable = false; // it scrolls inside its rounded box
    OverlayLayer *layer = host.showSheet(sheet, o);
    // The first tile takes focus after the sheet is shown; the table is never empty, so
    // constFirst() has a tile.
    sheet->m_tiles.constFirst()->setFocus();
    return layer;
}

SettingTile *SettingsSheet::tile(Row row) const
{
    // at() indexes the tiles by the Row's enum value.
    return m_tiles.at(int(row));
}

QSize SettingsSheet::sizeHint() const
{
    // The page's hint, which includes all rows and margins, so the sheet asks to show every row
    // without scrolling.
    return m_list->widget()->sizeHint();
}

const QList<SettingsSheet::RowSpec> &SettingsSheet::rowTable()
{
    // Built once on first use and shared by every sheet. The lambdas capture nothing and get the
    // sheet as an argument.
    static const QList<RowSpec> table{
        {Row::Focus,
         [](const SettingsSheet &sheet, const S &s) {
             return RowText{s.focusDuration(), s.nMin(sheet.settings().focusDuration())};
         },
         [](SettingsSheet &sheet, const S &s) {
             // The picker's callback holds the providers, not the sheet.
             SettingsProvider *settings = &sheet.settings();
             TimerProvider *timer = &sheet.timer();
             // Only the focus length reaches the engine at once; the others
             // wait for the next start.
             showDurationPicker(sheet.host(), s.focusDuration(), settings->focusDuration(), [settings, timer](int v) {
                 settings->setFocusDuration(v);
                 // The running timer takes the new length too.
                 timer->setDuration(v);
             }, AppTheme::getColors(settings->currentTheme()));
         }},
        {Row::ShortBreak,
         [](const SettingsSheet &sheet, const S &s) {
             return RowText{s.breakDuration(), s.nMin(sheet.settings().breakDuration())};
         },
         [](SettingsSheet &sheet, const S &s) {
             SettingsProvider *settings = &sheet.settings();
             // Writes only the stored setting; the timer takes it at its next start.
             showDurationPicker(sheet.host(), s.breakDuration(), settings->breakDuration(),
                                [settings](int v) { settings->setBreakDuration(v); },
                                AppTheme::getColors(settings->currentTheme()));
         }},
        {Row::LongBreak,
         [](const SettingsSheet &sheet, const S &s) {
             return RowText{s.longBreakDuration(), s.nMin(sheet.settings().longBreakDuration())};
         },
         [](SettingsSheet &sheet, const S &s) {
             SettingsProvider *settings = &sheet.settings();
             showDurationPicker(sheet.host(), s.longBreakDuration(), settings->longBreakDuration(),
                                [settings](int v) { settings->setLongBreakDuration(v); },
                                AppTheme::getColors(settings->currentTheme()), QList<int>{10, 15, 20, 25, 30});
         }},
        {Row::Interval,
         [](const SettingsSheet &sheet, const S &s) {
             return RowText{s.longBreakInterval(), s.nSessions(sheet.settings().longBreakInterval())};
         },
         [](SettingsSheet &sheet, const S &s) {
             SettingsProvider *settings = &sheet.settings();
             showDurationPicker(sheet.host(), s.longBreakInterval(), settings->longBreakInterval(),
                                [settings](int v) { settings->setLongBreakInterval(v); },
                                AppTheme::getColors(settings->currentTheme()), QList<int>{2, 3, 4, 5, 6}, 10);
         }},
        {Row::DailyGoal,
         [](const SettingsSheet &sheet, const S &s) {
             return RowText{s.dailyGoal(), s.nTimes(sheet.settings().dailyGoal())};
         },
         [](SettingsSheet &sheet, const S &s) {
             SettingsProvider *settings = &sheet.settings();
             showDurationPicker(sheet.host(), s.dailyGoalTimes(), settings->dailyGoal(),
                                [settings](int v) { settings->setDailyGoal(v); },
                                AppTheme::getColors(settings->currentTheme()), QList<int>{2, 4, 6, 8, 10, 12}, 50);
         }},
        {Row::Theme,
         [](const SettingsSheet &sheet, const S &s) {
             return RowText{s.theme(), L10nHelper::themeName(s, sheet.settings().currentTheme())};
         },
         [](SettingsSheet &sheet, const S &) { showThemePicker(sheet.host(), sheet.settings()); }},
        {Row::Language,
         [](const SettingsSheet &sheet, const S &s) {
             // The code comes from the locale in effect, for example Swedish gives "sv".
             const QString code = QLocale::languageToCode(sheet.settings().effectiveLocale().language());
             return RowText{s.language(), TimerScreen::getLanguageNativeName(code), TimerScreen::getLanguageFlag(code)};
         },
         [](SettingsSheet &sheet, const S &) { emit sheet.languageRequested(); }},
        {Row::AwayPolicy,
         [](const SettingsSheet &sheet, const S &s) {
             const bool pause = sheet.settings().awayPolicy() == AwayPolicy::PauseFocus;
             return RowText{s.duringSleepOrLock(), pause ? s.pauseFocus() : s.keepCounting()};
         },
         [](SettingsSheet &sheet, const S &s) {
             SettingsProvider *settings = &sheet.settings();
             // In the order of the enum: keep counting, pause focus.
             showChoicePicker(sheet.host(), s.duringSleepOrLock(), {s.keepCounting(), s.pauseFocus()},
                              settings->awayPolicy() == AwayPolicy::PauseFocus ? 1 : 0,
                              [settings](int index) {
                                  // Any index other than 1 means keep counting.
                                  settings->setAwayPolicy(index == 1 ? AwayPolicy::PauseFocus
                                                                     : AwayPolicy::KeepCounting);
                              },
                              AppTheme::getColors(settings->currentTheme()));
         }},
        {Row::Animations,
         [](const SettingsSheet &sheet, const S &s) {
             // The stored enum value indexes the localised names directly.
             return RowText{s.animations(), animationsValues(s).at(int(sheet.settings().animations()))};
         },
         [](SettingsSheet &sheet, const S &s) {
             SettingsProvider *settings = &sheet.settings();
             showChoicePicker(sheet.host(), s.animations(), animationsValues(s), int(settings->animations()),
                              [settings](int index) { settings->setAnimations(AnimationsSetting(index)); },
                              AppTheme::getColors(settings->currentTheme()));
         }},
        {Row::SyncFolder,
         [](const SettingsSheet &sheet, const S &s) {
             const QString folder = sheet.settings().syncFolder();
             // For "/home/a/Sync" the name is "Sync". A path without a last part, such as "/", has
             // an empty name, so the whole path is shown.
             const QString name = QFileInfo(folder).fileName();
             // The row has room for the folder's name; the whole path is its tooltip.
             return RowText{s.syncFolder(), folder.isEmpty() ? s.syncOff() : name.isEmpty() ? folder : name, {},
                            QDir::toNativeSeparators(folder)};
         },
         [](SettingsSheet &sheet, const S &s) {
             // With no folder yet, there is nothing to choose between; the folder request goes out
             // at once.
             if (sheet.settings().syncFolder().isEmpty()) {
                 emit sheet.syncFolderRequested();
                 return;
             }
             // Chosen already: another folder, or no syncing at all.
             QPointer<SettingsSheet> guard(&sheet);
             SettingsProvider *settings = &sheet.settings();
             // −1 preselects neither choice.
             showChoicePicker(sheet.host(), s.syncFolder(), {s.syncChooseAnotherFolder(), s.syncStop()}, -1,
                              [guard, settings](int index) {
                                  // Stopping needs only the provider. Asking for another folder
                                  // needs the sheet, and the QPointer skips the request once the
                                  // sheet is gone.
                                  if (index == 1)
                                      settings->setSyncFolder(QString());
                                  else if (index == 0 && guard)
                                      emit guard->syncFolderRequested();
                              },
                              AppTheme::getColors(settings->currentTheme()));
         }},
        {Row::ShowInPanel,
         [](const SettingsSheet &sheet, const S &s) {
             return RowText{s.showInPanel(), sheet.settings().showInPanel() ? s.settingOn() : s.settingOff()};
         },
         [](SettingsSheet &sheet, const S &s) {
             SettingsProvider *settings = &sheet.settings();
             // Index 0 is On, so the stored bool maps to 0 or 1 and back.
             showChoicePicker(sheet.host(), s.showInPanel(), {s.settingOn(), s.settingOff()},
                              settings->showInPanel() ? 0 : 1,
                              [settings](int i) { settings->setShowInPanel(i == 0); },
                              AppTheme::getColors(settings->currentTheme()));
         }},
        {Row::Notifications,
         [](const SettingsSheet &sheet, const S &s) {
             return RowText{s.notifications(), sheet.settings().desktopNotifications() ? s.settingOn() : s.settingOff()};
         },
         [](SettingsSheet &sheet, const S &s) {
             SettingsProvider *settings = &sheet.settings();
             // The same On/Off mapping as the panel row.
             showChoicePicker(sheet.host(), s.notifications(), {s.settingOn(), s.settingOff()},
                              settings->desktopNotifications() ? 0 : 1,
                              [settings](int i) { settings->setDesktopNotifications(i == 0); },
                              AppTheme::getColors(settings->currentTheme()));
         }},
    };
    return table;
}

void SettingsSheet::render()
{
    const S &s = S::of(this);
    m_title->setText(s.settings());
    // Every row is redrawn from the settings, in table order.
    for (const RowSpec &spec : rowTable()) {
        const RowText text = spec.show(*this, s);
        tile(spec.row)->set(text.label, text.value, text.flag, text.tip);
    }
}

void SettingsSheet::activate(Row row)
{
    // The table's position equals the Row's value, so at() finds the row's spec.
    rowTable().at(int(row)).open(*this, S::of(this));
}

void SettingsSheet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The frame's palette carries the surface, fading with a theme change.
    p.fillPath(OverlayPaint::roundedBox(QRectF(rect()), kCornerRadius, true), palette().color(QPalette::Button));
}

void SettingsSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The list is not in a layout, so it is sized by hand to cover the whole sheet.
    m_list->setGeometry(rect());
    // Rows scrolled up stay inside the rounded corners.
    m_list->setMask(QRegion(OverlayPaint::roundedBox(QRectF(rect()), kCornerRadius, true).toFillPolygon().toPolygon()));
}

void SettingsSheet::changeEvent(QEvent *event)
{
    // A locale change rerenders every text; a palette change only repaints the surface.
    if (event->type() == QEvent::LocaleChange)
        render();
    else if (event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}
