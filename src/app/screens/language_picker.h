#pragma once

#include "screens/picker_widgets.h"
#include "theme/app_theme.h"

#include <QWidget>

class FilledButton;

// The first of the system's preferred languages, as a lower-case language code
// ("sv" for Swedish of Sweden); it need not be one the interface has.
QString systemLanguageCode();

// One language of the settings dialog: flag, own name above the English name,
// and a check mark when it is the language in force.
class LanguageRow : public TapRow {
    Q_OBJECT
public:
    LanguageRow(const QString &code, bool current, const AppColors &colors, QWidget *parent = nullptr);
    QString code() const { return m_code; }
    bool isCurrent() const { return m_current; }
    QSize sizeHint() const override { return {280, 64}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_code;
    bool m_current;
    AppColors m_colors;
};

// The settings' language dialog: "Choose Your Language" over the fifteen
// languages in a 280 × 400 box. Emits chosen() with a row's code.
class LanguageDialog : public QWidget {
    Q_OBJECT
public:
    // currentCode marks its row; a code outside the fifteen marks none.
    LanguageDialog(const QString &currentCode, const AppColors &colors, QWidget *parent = nullptr);
    QList<LanguageRow *> rows() const { return m_rows; }
    LanguageRow *currentRow() const;

signals:
    void chosen(const QString &code);

protected:
    void changeEvent(QEvent *event) override;

private:
    QLabel *m_title;
    QList<LanguageRow *> m_rows;
};

// One language of the first-launch picker; the selected one is outlined.
class FirstLaunchRow : public QAbstractButton {
    Q_OBJECT
public:
    FirstLaunchRow(const QString &code, const AppColors &colors, QWidget *parent = nullptr);
    QString code() const { return m_code; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QSize sizeHint() const override { return {272, 56}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    // Checked marks the selected language; the picker moves it.
    void nextCheckState() override {}

private:
    QString m_code;
    AppColors m_colors;
    bool m_selected = false;
};

// The question of the first start: which language? Fixed texts (the name of
// the application, "Choose Your Language") over the fifteen languages and a
// confirm button. Tapping or the arrow keys select; the button or Return
// confirm. Laid out left to right in every language: its texts are English
// and each language's own name.
class FirstLaunchLanguagePicker : public QWidget {
    Q_OBJECT
public:
    FirstLaunchLanguagePicker(const QString &preselected, const AppColors &colors, QWidget *parent = nullptr);

    static constexpr int kWidth = 320; // of the dialog, padding included
    static constexpr int kMaxHeight = 500;
    static constexpr int kRowPitch = 60; // a row and the gap below it

    // The preselection: the code when it is one of the fifteen, else "en".
    static QString preselectionFor(const QString &systemCode);

    QString selectedCode() const { return m_selected; }
    void select(const QString &code);
    QList<FirstLaunchRow *> rows() const { return m_rows; }
    PickerList *list() const { return m_list; }
    FilledButton *confirmButton() const { return m_confirm; }
    QSize sizeHint() const override;

signals:
    void confirmed(const QString &code);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void moveSelection(int delta);

    QString m_selected;
    PickerList *m_list;
    QList<FirstLaunchRow *> m_rows;
    FilledButton *m_confirm;
};
