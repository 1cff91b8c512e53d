#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>

namespace OverlayPaint {

// Margin around a box that its shadow needs.
constexpr int shadowBlur = 18;

// A soft shadow for a rounded box of this size, with blur pixels of room on
// every side. Built once per size: blurring is too slow for a frame.
QImage softShadow(QSize box, qreal radius, bool bottomCornersSquare, QColor color, int blur = shadowBlur);

// A rounded rectangle, optionally with square bottom corners (a sheet).
QPainterPath roundedBox(const QRectF &rect, qreal radius, bool bottomCornersSquare);

} // namespace OverlayPaint
