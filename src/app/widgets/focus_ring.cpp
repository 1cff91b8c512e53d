/*
 * Shows keyboard focus rings only after keyboard navigation. An application-wide event filter
 * watches one window, sets Qt::WA_KeyboardFocusChange on Tab and Backtab, and clears it on a mouse
 * press or touch. FocusRing::shown combines that flag with the widget's focus.
 */
#include "widgets/focus_ring.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

bool FocusRing::shown(const QWidget *w)
{
    return w->hasFocus() && w->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

KeyboardFocusCue::KeyboardFocusCue(QWidget *scope) : QObject(scope), m_scope(scope)
{
    // An application filter sees events on the QWindow before its widgets do. The constructor's
    // parent makes the cue live as long as scope.
    qApp->installEventFilter(this);
}

KeyboardFocusCue::~KeyboardFocusCue()
{
    qApp->removeEventFilter(this);
}

void KeyboardFocusCue::set(bool byKey)
{
    QWidget *window = m_scope->window();
    // Only a real change repaints the focused widget, so repeated presses cost nothing.
    if (window->testAttribute(Qt::WA_KeyboardFocusChange) == byKey)
        return;
    window->setAttribute(Qt::WA_KeyboardFocusChange, byKey);
    if (QWidget *focus = window->focusWidget())
        focus->update();
}

bool KeyboardFocusCue::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // m_scope becomes null once the scope widget is gone; from then on every event passes
    // unchanged.
    if (!m_scope || (type != QEvent::MouseButtonPress && type != QEvent::TouchBegin && type != QEvent::KeyPress))
        return false;
    // Seen at the window, before any widget acts on it, or at a widget of it.
    QWidget *window = m_scope->window();
    const bool ours = watched->isWindowType() ? watched == window->windowHandle()
                                              : watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == window;
    if (!ours)
        return false;
    // Keys other than Tab and Backtab leave the flag as it is. Events are never consumed.
    if (type != QEvent::KeyPress)
        set(false);
    else if (const int key = static_cast<QKeyEvent *>(event)->key(); key == Qt::Key_Tab || key == Qt::Key_Backtab)
        set(true);
    return false;
}
