#pragma once

#include "screens/picker_widgets.h"
#include "theme/app_theme.h"

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class FilledButton;
class OverlayHost;
class OverlayLayer;
class QLabel;
class QLineEdit;

// One preset value as a pill: the accent when it is the value in force.
class ValueChip : public TapRow {
    Q_OBJECT
public:
    ValueChip(int value, bool highlighted, const AppColors &colors, QWidget *parent = nullptr);
    int value() const { return m_value; }
    bool isHighlighted() const { return m_highlighted; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_value;
    bool m_highlighted;
    AppColors m_colors;
};

// The content of a picker dialog for one number: a chip per preset, a custom
// entry and the Set button. Emits chosen() with a chip's value or with the
// entry's number (capped at the maximum); a bad entry emits nothing.
class DurationPicker : public QWidget {
    Q_OBJECT
public:
    DurationPicker(const QString &title, int currentValue, const AppColors &colors,
                   const std::optional<QList<int>> &options, int maxValue, QWidget *parent = nullptr);

    static constexpr int kContentWidth = 280;
    // Without given options the chips are these minutes and read "{n} min".
    static const QList<int> &minutePresets();
    // The entry as a whole decimal number (white space around it and a
    // leading "+" allowed, digits of any script), capped at maxValue;
    // nullopt for anything else and for 0 or less.
    static std::optional<int> parseEntry(const QString &text, int maxValue);

    QList<ValueChip *> chips() const { return m_chips; }
    QLineEdit *entry() const { return m_entry; }
    FilledButton *setButton() const { return m_set; }
    // Where the keyboard starts: the current value's chip, else the entry.
    QWidget *initialFocus() const;
    // Reads the entry as the Set button does.
    void submit();

signals:
    void chosen(int value);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    int m_maxValue;
    bool m_minutes;
    QLabel *m_title;
    QList<ValueChip *> m_chips;
    QLineEdit *m_entry;
    FilledButton *m_set;
};

// Opens the picker as a dialog over everything the host covers. onSelected
// gets the chosen value before the dialog closes; a dismissal changes nothing.
OverlayLayer *showDurationPicker(OverlayHost &host, const QString &title, int currentValue,
                                 std::function<void(int)> onSelected, const AppColors &colors,
                                 const std::optional<QList<int>> &options = std::nullopt, int maxValue = 180);
