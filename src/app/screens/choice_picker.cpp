/*
 * Builds and opens a dialog for a setting that takes one of several named values. ChoicePicker
 * puts a heading over a PickerList holding one ChoiceRow per value and emits chosen with a row's
 * index when that row is tapped. showChoicePicker places the picker in a host dialog, passes the
 * index to the caller's callback and then closes the layer with that index. Each row paints its
 * own name and, only for the value in force, a check mark in the accent.
 */
#include "screens/choice_picker.h"

#include "widgets/material_icon.h"
#include "widgets/overlay_host.h"

#include <QPainter>
#include <QVBoxLayout>

ChoiceRow::ChoiceRow(const QString &text, bool current, const QColor &checkColor, QWidget *parent)
    : TapRow(parent), m_current(current), m_checkColor(checkColor)
{
    setFont(PickerStyle::font(this, 16));
    setText(text);
    setAccessibleName(text);
    setToolTip(text); // a long value is cut in the row
    setCheckable(true);
    setChecked(current);
}

void ChoiceRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintRowTint(p);
    // Space kept at the trailing side for the check: a 16-pixel margin, the 24-pixel icon and an
    // 8-pixel gap, 48 in all. It is kept even when no check is drawn, so every name gets the same
    // width.
    const int checkRoom = 16 + 24 + 8;
    // mirrored flips the rect in right-to-left, so the name always starts 16 pixels in from the
    // leading edge.
    const QRect name = mirrored(QRect(16, 0, width() - 16 - checkRoom, height()));
    p.setPen(Qt::white);
    p.drawText(name, Qt::AlignLeft | Qt::AlignVCenter, fontMetrics().elidedText(text(), Qt::ElideRight, name.width()));
    if (m_current)
        MaterialIcon::paint(p, mirrored(QRect(width() - 16 - 24, (height() - 24) / 2, 24, 24)), QStringLiteral("check"),
                            m_checkColor, 24);
}

ChoicePicker::ChoicePicker(const QString &title, const QStringList &values, int current, const AppColors &colors,
                           QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    QLabel *heading = PickerStyle::title(this, 20, QFont::DemiBold);
    heading->setText(title);
    column->addWidget(heading);
    auto *list = new PickerList(0, this);
    list->markAsChoiceList();
    for (int i = 0; i < values.size(); ++i) {
        auto *row = new ChoiceRow(values.at(i), i == current, colors.accent);
        // The check mark shows the value in force; a tap only chooses.
        connect(row, &QAbstractButton::clicked, this, [this, row, i] {
            // Setting the checked state back to whether the row is current undoes any toggle the
            // click made.
            row->setChecked(row->isCurrent());
            emit chosen(i);
        });
        list->addRow(row);
        m_rows.append(row);
    }
    // Each row is 56 pixels high, so four values ask for 280 by 224.
    list->setPreferredSize(QSize(280, 56 * int(values.size())));
    column->addWidget(list);
}

ChoiceRow *ChoicePicker::initialFocus() const
{
    for (ChoiceRow *row : m_rows)
        if (row->isCurrent())
            return row;
    // On an empty list value(0) gives null, which showChoicePicker checks before it sets focus.
    return m_rows.value(0);
}

OverlayLayer *showChoicePicker(OverlayHost &host, const QString &title, const QStringList &values, int current,
                               std::function<void(int)> onSelected, const AppColors &colors)
{
    auto *picker = new ChoicePicker(title, values, current, colors);
    DialogOptions o;
    o.backgroundColor = colors.surface;
    o.scrollable = false; // its list scrolls, in a short window too
    OverlayLayer *layer = host.showDialog(picker, o);
    QObject::connect(picker, &ChoicePicker::chosen, layer, [layer, onSelected = std::move(onSelected)](int index) {
        if (layer->isClosing())
            return; // a second tap while it leaves
        onSelected(index);
        layer->close(index);
    });
    if (ChoiceRow *row = picker->initialFocus())
        row->setFocus();
    return layer;
}
