#pragma once

#include <QImage>
#include <QRect>

class QWidget;

// Puts a finished rectangle of a widget's pixels on screen directly, where the
// window system has a cheaper way than the toolkit's flush of its backing
// store. An animation frame that only this widget draws can skip Qt's paint
// and flush; Qt's backing store is not updated, so the caller keeps Qt's path
// for the frames Qt must hold (a widget at rest).
class FramePresenter {
public:
    FramePresenter() = default;
    virtual ~FramePresenter() = default;
    FramePresenter(const FramePresenter &) = delete;
    FramePresenter &operator=(const FramePresenter &) = delete;

    // The format to draw a frame of `widget` in, or QImage::Format_Invalid
    // when its frames cannot be put on screen directly, pixel for pixel as
    // Qt would (then the caller takes Qt's path).
    virtual QImage::Format format(const QWidget *widget) const = 0;
    // Puts `pixels` (drawn in format()) at `rectInWidget` of the widget on
    // screen; never waits for the window system. The pixels may be the
    // caller's scratch image: they are not kept past the call. False when it
    // could not: nothing was put and the caller takes Qt's path.
    virtual bool present(QWidget *widget, const QRect &rectInWidget, const QImage &pixels) = 0;
};

// On X11: one PutImage of the rectangle into the top-level's window, with a
// graphics context made once per window. Elsewhere (Wayland, offscreen) and
// for any window whose pixels would not come out the same, it declines.
class QtFramePresenter final : public FramePresenter {
public:
    QImage::Format format(const QWidget *widget) const override;
    bool present(QWidget *widget, const QRect &rectInWidget, const QImage &pixels) override;
};
