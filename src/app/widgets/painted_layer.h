#pragma once

#include <QPixmap>
#include <QRegion>
#include <QWidget>

// A widget that draws into a cached layer of its own. The layer is redrawn only
// after markDirty(); any other paint event (a sibling repainting over it) just
// composites the cached pixels, so one part animating never makes another part
// draw its shapes again.
class PaintedLayer : public QWidget {
    Q_OBJECT
public:
    explicit PaintedLayer(QWidget *parent = nullptr);

    // How often the layer has drawn its content and how often it was painted
    // since startPaintStats(), which also starts collecting the painted area
    // (off before: over a long period the area would only grow).
    int layerRenders() const { return m_layerRenders; }
    int paintEvents() const { return m_paintEvents; }
    QRegion paintedRegion() const { return m_paintedRegion; }
    void startPaintStats();

    // Where the content sits. placeContent: a rectangle in the parent's
    // coordinates, grown by `margin` for strokes and antialiasing (the widget
    // covers it in whole pixels; the content keeps its exact position).
    // setContentSize: a fixed-size widget whose content starts at its corner.
    void placeContent(const QRectF &rectInParent, double margin = 0.0);
    void setContentSize(const QSizeF &size);
    QRectF contentRect() const { return m_content; }

    // Makes the widget opaque: each paint first fills it with the window
    // colour, which must be all that lies under it. Qt then repaints it on
    // its own, without painting the widgets beneath.
    void setPaintsBackdrop(bool paints);
    bool paintsBackdrop() const { return m_paintsBackdrop; }
    // Off: the content is drawn straight onto the window at every paint, for
    // content cheaper to draw than a cached layer is to clear and composite.
    void setCachesLayer(bool caches) { m_cachesLayer = caches; }
    // Draws the content with its corner at `origin` of `painter`, for an
    // opaque layer above that draws what lies beneath it. Counts no render.
    void drawContentAt(QPainter &painter, const QPointF &origin);
    // Whether a paint of part of `area` was asked for (markDirty()) and has
    // not happened yet.
    bool updatePending(const QRect &area) const { return m_pendingRegion.intersects(area); }

protected:
    // Draws the content into a transparent layer, the painter's origin at the
    // content's corner.
    virtual void renderLayer(QPainter &painter, const QSizeF &area) = 0;
    // Redraws the layer at the next paint; `dirty` is the part of the widget
    // that changed, and only that part is redrawn (the whole widget when empty).
    void markDirty(const QRect &dirty = QRect());
    // The same for an animation frame: drawn and flushed at once, which spares
    // the event loop a wake-up for the update request; nothing is flushed
    // when a cached layer's pixels came out the same.
    void markDirtyNow(const QRegion &dirty);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Draws the whole content with `painter` (the layer's or the window's)
    // and counts it; the layer is clean afterwards.
    void renderInto(QPainter &painter);
    // Redraws the dirty region of the cached layer.
    void renderDirtyRegion();

    QRectF m_content;
    QPixmap m_layer;
    bool m_dirty = true;
    QRegion m_dirtyRegion;
    int m_layerRenders = 0;
    int m_paintEvents = 0;
    QRegion m_paintedRegion;
    bool m_collectRegion = false;
    bool m_paintsBackdrop = false;
    bool m_cachesLayer = true;
    QRegion m_pendingRegion;
};
