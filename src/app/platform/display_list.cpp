/*
 * Lists Qt's screens as DisplayInfo, with the primary one moved to the front, and reads the
 * pointer position.
 */
#include "platform/display_list.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

QList<DisplayInfo> QtDisplayList::displays() const
{
    QList<DisplayInfo> out;
    QScreen *primary = QGuiApplication::primaryScreen();
    QList<QScreen *> screens = QGuiApplication::screens();
    // removeOne fails when the primary is not listed, and then the order is left as Qt gives it.
    if (primary && screens.removeOne(primary))
        screens.prepend(primary);
    for (QScreen *s : screens) {
        const QRect avail = s->availableGeometry();
        // Here visiblePosition is always set, taken from the available geometry.
        out.append(DisplayInfo{s->name(), s->geometry().size(), QPointF(avail.topLeft()), avail.size(),
                               QPointF(s->geometry().topLeft())});
    }
    return out;
}

QPoint QtDisplayList::cursorPosition() const
{
    return QCursor::pos();
}
