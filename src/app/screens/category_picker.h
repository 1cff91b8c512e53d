#pragma once

#include "theme/app_theme.h"
#include "widgets/overlay_host.h"

#include <QAbstractButton>
#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

class QLabel;
class QTimer;
class SettingsProvider;
class TimerProvider;

// One category in a pill with fully rounded ends; the current one on the
// accent. A tap chooses it. A long press, a right click, the context-menu key
// or Delete asks to remove it, when removal is allowed.
class CategoryChip : public QAbstractButton {
    Q_OBJECT
public:
    CategoryChip(const QString &id, const QString &name, bool current, const AppColors &colors,
                 QWidget *parent = nullptr);

    QString id() const { return m_id; }
    QString name() const { return m_name; }
    bool isCurrent() const { return m_current; }
    // The name as drawn in the current width, and whether it was cut.
    QString shownText(bool *elided = nullptr) const;
    void setLongPressEnabled(bool enabled) { m_longPressEnabled = enabled; }
    bool longPressEnabled() const { return m_longPressEnabled; }

    static constexpr int longPressMs = 500;
    static constexpr int paddingH = 16;
    static constexpr int paddingV = 10;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void longPressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    // Checked marks the category in force, which a tap only asks for.
    void nextCheckState() override {}
    bool event(QEvent *event) override;

private:
    QFont labelFont() const;
    void askRemoval();

    QString m_id;
    QString m_name;
    bool m_current;
    AppColors m_colors;
    bool m_longPressEnabled = false;
    QTimer *m_longPress;
    bool m_longPressFired = false;
    QPoint m_pressPos;
};

// The bottom sheet of categories: a title with an add button, a hint, and the
// chips in list order, wrapped into lines. Follows the settings store while
// open; the palette stays the one it was opened with.
class CategoryPickerSheet : public QWidget {
    Q_OBJECT
public:
    // host opens the add and removal dialogs over the sheet.
    CategoryPickerSheet(OverlayHost *host, SettingsProvider &settings, TimerProvider &timer, const AppColors &colors,
                        QWidget *parent = nullptr);

    QList<CategoryChip *> chips() const { return m_chips; }
    QAbstractButton *addButton() const { return m_addButton; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *hintLabel() const { return m_hint; }
    // Removal needs more than one category.
    bool removalOffered() const;
    void focusCurrentChip();

    // Rebuilds the chips from the store.
    void onSettingsChanged();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void choose(const QString &id);
    void retranslate();

    OverlayHost *m_host;
    SettingsProvider &m_settings;
    TimerProvider &m_timer;
    AppColors m_colors;
    QLabel *m_title;
    QLabel *m_hint;
    QAbstractButton *m_addButton;
    QWidget *m_wrap;
    QList<CategoryChip *> m_chips;
};

// Opens the category picker over the screen; the timer gets a fresh focus
// period of the chosen category's length.
OverlayLayer *showCategoryPicker(OverlayHost &host, SettingsProvider &settings, TimerProvider &timer,
                                 const AppColors &colors);
// Asks whether to remove id; nothing opens while only one category is left.
OverlayLayer *confirmDelete(OverlayHost &host, SettingsProvider &settings, const AppColors &colors,
                            const QString &id);
// Asks for a new category's name and adds it, trimmed, unless empty or taken.
OverlayLayer *showAddDialog(OverlayHost &host, SettingsProvider &settings, const AppColors &colors);
