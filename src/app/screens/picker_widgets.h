#pragma once

#include "theme/app_theme.h"

#include <QAbstractButton>
#include <QFont>
#include <QLabel>
#include <QScrollArea>

// A tappable row or chip of the settings sheet and its pickers. Besides a tap,
// Space and Return or Enter choose it (a held key once); the arrow keys move
// to the row before or after it. The first arrow press after a pointer tap
// only shows where the keyboard focus is.
class QPainter;

class TapRow : public QAbstractButton {
    Q_OBJECT
public:
    explicit TapRow(QWidget *parent = nullptr);

    // Focus reached from the keyboard, drawn as a light tint.
    bool showsKeyboardFocus() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // A row that marks the value in force is checkable; a tap only chooses,
    // the picker marks what is then in force.
    void nextCheckState() override {}
    // The tint for hover, keyboard focus and a press, or transparent.
    QColor stateTint() const;
    // Sets up the painter and fills the whole row with stateTint().
    void paintRowTint(QPainter &painter) const;
    // A rectangle given left to right, mirrored in a right-to-left layout.
    QRect mirrored(const QRect &ltr) const;
};

// A column of rows scrolling inside the box it is given; transparent, with a
// thin light scroll bar. Focus moving onto a row scrolls it into view.
class PickerList : public QScrollArea {
    Q_OBJECT
public:
    explicit PickerList(int spacing = 0, QWidget *parent = nullptr);
    void addRow(QWidget *row);
    void setPageMargins(const QMargins &margins);
    QList<QWidget *> rows() const { return m_rows; }
    // Tells assistive technology that the rows are a list to choose from.
    void markAsChoiceList();
    // Scrolls to this offset as soon as the list has its size.
    void setInitialOffset(int offset);
    int offset() const;
    // The size the list asks for and never exceeds; in a smaller window it
    // takes what is left, down to nothing, and scrolls its rows.
    void setPreferredSize(const QSize &size);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_page;
    QList<QWidget *> m_rows;
    int m_pendingOffset = -1;
    QSize m_preferred;
};

namespace PickerStyle {
// A font of the given pixel size and weight.
QFont font(const QWidget *w, int pixelSize, int weight = QFont::Normal);
// The font for a flag or an emoji: the colour emoji font, whatever the
// system's fallback would pick.
QFont emojiFont(int pixelSize);
// A white title label of a dialog or sheet.
QLabel *title(QWidget *parent, int pixelSize, int weight);
// Makes a label draw in one colour regardless of the frame's palette.
void setTextColor(QWidget *w, const QColor &color);
} // namespace PickerStyle
