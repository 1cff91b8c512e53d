#pragma once

#include "screens/picker_widgets.h"
#include "theme/app_theme.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class OverlayHost;
class OverlayLayer;

// One value of a choice: its text and, when it is the value in force, a check
// mark in the accent.
class ChoiceRow : public TapRow {
    Q_OBJECT
public:
    ChoiceRow(const QString &text, bool current, const QColor &checkColor, QWidget *parent = nullptr);
    bool isCurrent() const { return m_current; }
    QSize sizeHint() const override { return {280, 56}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_current;
    QColor m_checkColor;
};

// A title over a few named values, for a setting that is one of them.
// Emits chosen() with the index of the tapped value.
class ChoicePicker : public QWidget {
    Q_OBJECT
public:
    ChoicePicker(const QString &title, const QStringList &values, int current, const AppColors &colors,
                 QWidget *parent = nullptr);
    QList<ChoiceRow *> rows() const { return m_rows; }
    // Where the keyboard starts: the value in force, else the first.
    ChoiceRow *initialFocus() const;

signals:
    void chosen(int index);

private:
    QList<ChoiceRow *> m_rows;
};

// Opens the choice as a dialog over what the host covers. onSelected gets the
// chosen index before the dialog closes; a dismissal changes nothing.
OverlayLayer *showChoicePicker(OverlayHost &host, const QString &title, const QStringList &values, int current,
                               std::function<void(int)> onSelected, const AppColors &colors);
