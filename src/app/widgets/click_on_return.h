#pragma once

#include <QAbstractButton>
#include <QKeyEvent>

// Return and Enter click a focused button, once however long they are held;
// false for any other key, which the caller passes on.
inline bool clickOnReturn(QAbstractButton *button, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (!event->isAutoRepeat())
        button->click();
    event->accept();
    return true;
}
