/*
 * Implements PaintedLayer, a widget whose subclass draws its content through renderLayer(), either
 * straight onto the window or into a cached pixmap kept at the screen's device pixel ratio.
 * paintEvent() rebuilds that pixmap whole when m_dirty is set or its size or ratio no longer
 * match, redraws only m_dirtyRegion when that alone is set, and then composites it. markDirty()
 * and markDirtyNow() set those two markers; placeContent() and setContentSize() move the content
 * and mark all of it dirty. m_pendingRegion records requested areas that no paint has reached yet,
 * for updatePending().
 */
#include "widgets/painted_layer.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

PaintedLayer::PaintedLayer(QWidget *parent) : QWidget(parent)
{
    // Transparent parts of the layer let whatever lies beneath show through.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
}

void PaintedLayer::setPaintsBackdrop(bool paints)
{
    m_paintsBackdrop = paints;
    // Opaque painting is claimed only while the backdrop fills every pixel; otherwise Qt must
    // still paint the widgets beneath.
    setAttribute(Qt::WA_TranslucentBackground, !paints);
    setAttribute(Qt::WA_OpaquePaintEvent, paints);
    m_pendingRegion = rect();
    update();
}

void PaintedLayer::changeEvent(QEvent *event)
{
    // The backdrop colour is read from the palette at each paint, so a palette change only needs a
    // repaint; the cached layer itself stays valid.
    if (m_paintsBackdrop && event->type() == QEvent::PaletteChange) {
        m_pendingRegion = rect();
        update();
    }
    QWidget::changeEvent(event);
}

void PaintedLayer::startPaintStats()
{
    m_layerRenders = 0;
    m_paintEvents = 0;
    m_paintedRegion = QRegion();
    // Region collection starts only here, so before the first call m_paintedRegion stays empty.
    m_collectRegion = true;
}

void PaintedLayer::placeContent(const QRectF &rectInParent, double margin)
{
    // Example: rect (10.3, 5.5, 20×10) with margin 1 grows to (9.3, 4.5)–(31.3, 16.5); the aligned
    // rect is (9, 4, 23×13), and the content lands at (1.3, 1.5) inside it.
    const QRect covered = rectInParent.adjusted(-margin, -margin, margin, margin).toAlignedRect();
    const QRectF content = rectInParent.translated(-QPointF(covered.topLeft()));
    // Placing again with the same values costs no redraw.
    if (covered == geometry() && content == m_content)
        return;
    m_content = content;
    setGeometry(covered);
    // The content's offset inside the widget changed, so the whole layer is redrawn.
    markDirty();
}

void PaintedLayer::setContentSize(const QSizeF &size)
{
    const QRectF content(QPointF(0, 0), size);
    if (content == m_content)
        return;
    m_content = content;
    // Rounded up to whole pixels, e.g. 20.4×10 becomes 21×10.
    setFixedSize(QRectF(content).toAlignedRect().size());
    markDirty();
}

void PaintedLayer::markDirty(const QRect &dirty)
{
    // An empty rect stands for the whole widget: m_dirty makes the next paint rebuild the entire
    // layer.
    if (dirty.isEmpty()) {
        m_dirty = true;
        m_pendingRegion = rect();
        update();
        return;
    }
    // Accumulated until the next paint, where renderDirtyRegion() clears and redraws only this
    // area.
    m_dirtyRegion += dirty;
    m_pendingRegion += dirty;
    update(dirty);
}

void PaintedLayer::markDirtyNow(const QRegion &dirty)
{
    if (dirty.isEmpty()) {
        markDirty();
        return;
    }
    // A clean cached layer is brought up to date here, before anything is
    // sent: a step too small to change a pixel then costs no frame at all.
    const qreal dpr = devicePixelRatioF();
    // The shortcut needs a caching, fully clean layer whose size and ratio still match; in any
    // other case paintEvent() would rebuild it anyway.
    if (m_cachesLayer && !m_dirty && m_dirtyRegion.isEmpty() && !m_layer.isNull()
        && m_layer.size() == (QSizeF(size()) * dpr).toSize() && m_layer.devicePixelRatio() == dpr) {
        const QRect area = dirty.boundingRect().intersected(rect());
        // Device pixels covering the area; e.g. (2, 3, 5×5) at ratio 1.5 becomes (3, 4.5,
        // 7.5×7.5), aligned to (3, 4, 8×8).
        const QRect pixels = QRectF(QPointF(area.topLeft()) * dpr, QSizeF(area.size()) * dpr).toAlignedRect();
        const QImage before = m_layer.copy(pixels).toImage();
        // Assigned, not added: the condition above guarantees the region was empty.
        m_dirtyRegion = dirty;
        renderDirtyRegion();
        // repaint() paints synchronously; when no pixel changed, the widget is not painted at all.
        if (m_layer.copy(pixels).toImage() != before)
            repaint(dirty);
        return;
    }
    m_dirtyRegion += dirty;
    repaint(dirty);
}

void PaintedLayer::renderDirtyRegion()
{
    // Only part changed: clear and redraw just that part of the layer.
    QPainter layerPainter(&m_layer);
    // The clip keeps both the clearing and the redraw inside the dirty region, even though the
    // fill uses its bounding rect.
    layerPainter.setClipRegion(m_dirtyRegion);
    // Source mode writes transparency outright; with SourceOver, a transparent fill would leave
    // the old pixels in place.
    layerPainter.setCompositionMode(QPainter::CompositionMode_Source);
    layerPainter.fillRect(m_dirtyRegion.boundingRect(), Qt::transparent);
    layerPainter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // renderInto() draws the whole content, but the clip limits it to the dirty part; it also
    // empties m_dirtyRegion and counts a render.
    renderInto(layerPainter);
}

void PaintedLayer::resizeEvent(QResizeEvent *event)
{
    m_dirty = true;
    QWidget::resizeEvent(event);
}

void PaintedLayer::renderInto(QPainter &painter)
{
    // After drawing, into the layer or onto the window, nothing is left dirty.
    drawContentAt(painter, m_content.topLeft());
    m_dirty = false;
    m_dirtyRegion = QRegion();
    ++m_layerRenders;
}

void PaintedLayer::drawContentAt(QPainter &painter, const QPointF &origin)
{
    // save/restore keeps the antialiasing hint and translation from leaking into the caller's
    // painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(origin);
    renderLayer(painter, m_content.size());
    painter.restore();
}

void PaintedLayer::paintEvent(QPaintEvent *event)
{
    ++m_paintEvents;
    // Whatever this paint covers is no longer pending for updatePending().
    m_pendingRegion -= event->region();
    if (m_collectRegion)
        m_paintedRegion += event->region();
    QPainter painter(this);
    painter.setClipRegion(event->region());
    if (m_paintsBackdrop)
        painter.fillRect(event->region().boundingRect(), palette().color(QPalette::Window));
    if (!m_cachesLayer) {
        // Uncached: drawn straight onto the widget, clipped to the event region.
        renderInto(painter);
        return;
    }
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    // A zero-size widget has nothing to paint.
    if (pixels.isEmpty())
        return;
    if (m_dirty || m_layer.size() != pixels || m_layer.devicePixelRatio() != dpr) {
        // Only a size change reallocates; a change of ratio alone reuses the pixmap.
        if (m_layer.size() != pixels)
            m_layer = QPixmap(pixels);
        m_layer.setDevicePixelRatio(dpr);
        // Cleared to transparent before a full redraw, since the content is drawn over it.
        m_layer.fill(Qt::transparent);
        QPainter layerPainter(&m_layer);
        renderInto(layerPainter);
    } else if (!m_dirtyRegion.isEmpty()) {
        renderDirtyRegion();
    }
    // The pixmap's ratio makes it cover the widget in logical pixels; the clip limits it to the
    // event region.
    painter.drawPixmap(0, 0, m_layer);
}
