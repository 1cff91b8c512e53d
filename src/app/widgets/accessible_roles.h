#pragma once

#include <QVariant>
#include <QWidget>

// Marks for the accessibility layer where a widget alone cannot tell its
// role: a container whose buttons are the items of a list to choose from
// (each item's checked state is its selected state).
namespace AccessibleRoles {

inline void markList(QWidget *container)
{
    container->setProperty("accessibleList", true);
}

inline bool isList(const QWidget *w)
{
    return w && w->property("accessibleList").toBool();
}

} // namespace AccessibleRoles
