#pragma once

#include "platform/display_list.h"
#include "theme/app_theme.h"

#include <QWidget>

class QAbstractButton;

// The list of connected displays: primary first, each with its size. Emits
// chosen() with the index of the display the user picked.
class DisplayPicker : public QWidget {
    Q_OBJECT
public:
    DisplayPicker(const QList<DisplayInfo> &displays, const AppColors &colors, QWidget *parent = nullptr);

    // The rows' titles, in order, as shown.
    QStringList titles() const;
    // The rows, in the order of the titles.
    QList<QAbstractButton *> rows() const { return m_rows; }

signals:
    void chosen(int index);

private:
    QStringList m_titles;
    QList<QAbstractButton *> m_rows;
};
