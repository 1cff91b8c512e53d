#pragma once

#include "widgets/painted_layer.h"

#include <QColor>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <functional>

class QVariantAnimation;

// The nose: the start/pause button and, held, the reset or skip control. A tap
// calls onTap; a long press (after the platform's press-and-hold delay) grows
// and shakes the nose for 1.5 s and then calls onLongPress once. While the
// timer is stopped it wiggles with the face's idle animation.
class BorritNose : public PaintedLayer {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    explicit BorritNose(QWidget *parent = nullptr);

    std::function<void()> onTap;
    std::function<void()> onLongPress;

    void setScale(double scale);
    void setIsRunning(bool running);
    void setColor(const QColor &color);
    // The face's idle value u, 0 to 1 over one 2.5 s cycle.
    void setIdleValue(double u);
    // Where the nose's centre sits in the parent. The widget covers the
    // resting, wiggling nose, and grows while a long press enlarges it: at
    // rest it stays clear of the eyes, which then repaint on their own.
    void placeAround(const QPointF &centreInParent);
    // A sibling partly under the resting nose (the mouth). At rest the nose
    // is opaque: it fills its widget with the window colour, draws this layer
    // and then itself, so a swing repaints the nose alone. During a long press
    // it grows over the eyes and is transparent again.
    void setDrawnBeneath(PaintedLayer *layer) { m_beneath = layer; }

    QColor color() const { return m_color; }
    bool isRunning() const { return m_isRunning; }
    bool isLongPressing() const { return m_isLongPressing; }
    // 0 to 1 over the 1.5 s hold, linear; exposed to drive it by explicit time.
    QVariantAnimation *longPressController() const { return m_longPressController; }

    // What is drawn now: fill, scale about the centre and angle in radians.
    QColor fillColor() const;
    double noseScale() const;
    double angle() const;
    // The drawn shape in this widget's coordinates (also the area that takes
    // pointer input).
    QPainterPath visibleShape() const;

    // The unscaled shape, 30 × 22 at scale 1, centred on the origin.
    static QPainterPath noseShape(double scale);
    // Rotation for an idle value u while the timer is stopped.
    static double idleAngle(double u);
    // The idle value from which the rest of the cycle's swing stays within
    // kUnseenPx of rest at this scale.
    double idleRestFrom() const;
    // A move of the nose's outline smaller than this is not drawn.
    static constexpr double kUnseenPx = 0.25;
    // The widget's extent around the nose centre, in units of scale: room for
    // the nose at three times its size, shaking, during a long press...
    static constexpr double kExtentWidth = 104.0;
    static constexpr double kExtentHeight = 84.0;
    // ...and otherwise for the nose at 1.2 times, turned any way (its
    // half-diagonal is 18.6), with a little to spare.
    static constexpr double kRestExtent = 48.0;
    static constexpr QRgb kRunningRed = 0xFFF44336;
    static constexpr int kLongPressMs = 1500;

    void startLongPress();
    void cancelLongPress();

protected:
    void renderLayer(QPainter &painter, const QSizeF &area) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Pose {
        QColor fill;
        double scale;
        double angle;
        bool operator==(const Pose &) const = default;
    };
    Pose pose() const;
    bool looksTheSame(const Pose &a, const Pose &b) const;
    QPainterPath shapeFor(const Pose &pose) const;
    void refresh();
    void place();
    void abortGesture();
    void onLongPressFinished();

    QVariantAnimation *m_longPressController;
    QTimer m_pressDelay;
    bool m_pressed = false;
    QPointF m_pressPos;
    bool m_isLongPressing = false;
    bool m_isRunning = false;
    QColor m_color = Qt::white;
    double m_scale = 1.0;
    QPointF m_centre;
    double m_idleValue = 0.0;
    mutable double m_restFrom = -1.0; // for m_scale; below 0 until computed
    Pose m_drawn;
    QPointer<PaintedLayer> m_beneath;
};
