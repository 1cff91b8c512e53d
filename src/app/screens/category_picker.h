#pragma once

#include "theme/app_theme.h"
#include "widgets/overlay_host.h"

#include <QAbstractButton>
#include <QList>
#include <QPoint>
#include <QPushButton>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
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

// A flat text button of the dialogs; Return acts once, like a click.
class DialogTextButton : public QPushButton {
    Q_OBJECT
public:
    DialogTextButton(const QColor &color, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// "Remove this category?" under the raw id, with Cancel and Remove.
class RemoveCategoryDialog : public QWidget {
    Q_OBJECT
public:
    RemoveCategoryDialog(const QString &id, QWidget *parent = nullptr);

    QString titleText() const;
    QLabel *messageLabel() const { return m_message; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *removeButton() const { return m_remove; }

    static constexpr int kDialogWidth = 340;

signals:
    void answered(bool remove);

private:
    QWidget *m_title;
    QLabel *m_message;
    DialogTextButton *m_cancel;
    DialogTextButton *m_remove;
};

// A name entry under "New Category", with Cancel and Add. Return in the entry
// adds.
class AddCategoryDialog : public QWidget {
    Q_OBJECT
public:
    AddCategoryDialog(const AppColors &colors, QWidget *parent = nullptr);

    QLineEdit *entry() const { return m_entry; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *addButton() const { return m_add; }

    static constexpr int kDialogWidth = 340;

signals:
    // The entry's text as typed; empty names are the caller's to refuse.
    void submitted(const QString &text);
    void cancelled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_entry;
    DialogTextButton *m_cancel;
    DialogTextButton *m_add;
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
