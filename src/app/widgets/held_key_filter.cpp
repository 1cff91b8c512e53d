#include "widgets/held_key_filter.h"

#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

HeldKeyFilter::HeldKeyFilter(QWidget *scope) : QObject(scope), m_scope(scope)
{
    // Key events reach the window before any widget, once per press, so an
    // application-wide filter sees each press exactly once.
    qApp->installEventFilter(this);
    // A key released while another program had the keyboard sends no release here.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            m_down.clear();
    });
}

HeldKeyFilter::~HeldKeyFilter()
{
    qApp->removeEventFilter(this);
}

int HeldKeyFilter::identity(const QKeyEvent *event)
{
    // The physical key where the platform names it: Shift may change what a
    // key means between its press and its release.
    if (event->nativeScanCode() != 0)
        return int(event->nativeScanCode()) | int(0x80000000u);
    return event->key();
}

bool HeldKeyFilter::focusTakesText(QWindow *window)
{
    QObject *focus = window->focusObject();
    if (!focus)
        return false;
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(focus, &query);
    return query.value(Qt::ImEnabled).toBool();
}

bool HeldKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!watched->isWindowType() || !m_scope)
        return false;
    if (type == QEvent::FocusOut && watched == m_scope->window()->windowHandle()) {
        m_down.clear();
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    if (watched != m_scope->window()->windowHandle())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const int id = identity(key);
    if (type == QEvent::KeyRelease) {
        // A repeat's fake release (which Qt marks) does not end the hold.
        if (!key->isAutoRepeat())
            m_down.remove(id);
        return false;
    }
    const bool held = key->isAutoRepeat() || m_down.contains(id);
    m_down.insert(id);
    return held && !focusTakesText(static_cast<QWindow *>(watched));
}
