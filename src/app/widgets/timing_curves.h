#pragma once

#include <QEasingCurve>
#include <QPointF>

// A cubic Bézier timing curve from (0, 0) to (1, 1) through two control points.
inline QEasingCurve cubicTimingCurve(double x1, double y1, double x2, double y2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1.0, 1.0));
    return curve;
}
