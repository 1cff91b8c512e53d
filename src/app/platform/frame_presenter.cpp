#include "platform/frame_presenter.h"

#include "platform/windowing_system.h"
#include "platform/x11_window_system.h"

#include <QWidget>
#include <QWindow>

namespace {
// The top-level's native window is where the widget's pixels go: a widget
// with a native window of its own (or under one) is left to Qt.
bool drawsIntoItsTopLevel(const QWidget *widget)
{
    const QWidget *top = widget->window();
    return top->windowHandle() && top->internalWinId() != 0 && widget->nativeParentWidget() == top
        && widget->devicePixelRatioF() == 1.0;
}
} // namespace

QImage::Format QtFramePresenter::format(const QWidget *widget) const
{
    if (!isX11() || !widget || !drawsIntoItsTopLevel(widget))
        return QImage::Format_Invalid;
    return x11::takesRgb32Frames(widget->window()) ? QImage::Format_RGB32 : QImage::Format_Invalid;
}

bool QtFramePresenter::present(QWidget *widget, const QRect &rectInWidget, const QImage &pixels)
{
    // The window's visual is checked where the pixels are put.
    if (!isX11() || !widget || !drawsIntoItsTopLevel(widget) || pixels.format() != QImage::Format_RGB32
        || pixels.size() != rectInWidget.size())
        return false;
    QWidget *top = widget->window();
    if (!top->windowHandle()->isExposed())
        return false;
    return x11::putRgb32Frame(top, widget->mapTo(top, rectInWidget.topLeft()), pixels);
}
