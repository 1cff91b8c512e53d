#pragma once

#include "widgets/painted_layer.h"

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>

class QPainter;

// Draws the progress ring: the mascot's head outline, faint in full and in
// full colour for the remaining part, which runs from the top centre down both
// sides to the chin.
class BorritRingPainter {
public:
    // `progress` is expected clamped to 0..1 (BorritRing does it).
    BorritRingPainter(double progress, const QColor &color, double size);

    double progress() const { return m_progress; }
    QColor color() const { return m_color; }
    double size() const { return m_size; }
    // size × 10 / 280: the stroke follows the ring's size, not the area.
    double strokeWidth() const { return m_size * 10.0 / 280.0; }

    // paint() draws both layers: the faint whole outline, then the coloured part.
    void paint(QPainter *canvas, const QSizeF &areaSize) const;
    void paintBackground(QPainter *canvas, const QSizeF &areaSize) const;
    void paintProgress(QPainter *canvas, const QSizeF &areaSize) const;
    bool shouldRepaint(const BorritRingPainter &oldPainter) const;

    // The whole outline as one closed path: down the right side from the top
    // centre to the chin, then up the left side.
    static QPainterPath createBorritHeadPath(const QPointF &center, double side);
    // The coloured part: none, the closed outline, or a right piece from the
    // top centre and its mirror image on the left.
    QList<QPainterPath> generateProgressPaths(const QPointF &center, double side) const;

    // Below or at this nothing is coloured; at or above the outline is closed.
    static constexpr double kEmptyBelow = 0.001;
    static constexpr double kFullFrom = 0.999;

private:
    double m_progress;
    QColor m_color;
    double m_size;
};

// The ring's surface: `size` by `size`, rebuilt with new inputs on every
// render of the screen; repaints only when its painter says so.
class BorritRing : public PaintedLayer {
    Q_OBJECT
    Q_PROPERTY(double progress READ progress WRITE setProgress)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(double size READ ringSize WRITE setSize)
public:
    explicit BorritRing(QWidget *parent = nullptr);

    double progress() const { return m_painter.progress(); }
    QColor color() const { return m_painter.color(); }
    double ringSize() const { return m_painter.size(); }
    const BorritRingPainter &painter() const { return m_painter; }

    void setProgress(double progress);
    void setColor(const QColor &color);
    void setSize(double size);

protected:
    void renderLayer(QPainter &painter, const QSizeF &area) override;

private:
    void rebuild(double progress, const QColor &color, double size);
    QRegion changedTips(const BorritRingPainter &before, const BorritRingPainter &after) const;

    BorritRingPainter m_painter;
    // The faint outline changes only with the colour, the size or the area;
    // kept apart so a running period redraws just the coloured part.
    QPixmap m_background;
    QColor m_backgroundColor;
    double m_backgroundSize = 0.0;
};
