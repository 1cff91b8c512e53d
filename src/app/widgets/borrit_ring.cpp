/*
 * Draws a head-shaped progress outline from a table of cubic Bézier segments that describe its
 * right half; the left half is the mirror image. BorritRingPainter maps design units onto the
 * largest square of the canvas and draws the whole outline faintly. It then colours the part
 * selected by progress, measured by arc length: one piece runs from the top centre down the right
 * side and its mirror runs down the left. BorritRing holds one painter and replaces it on every
 * property change. It caches the faint outline in a pixmap and, for small progress steps, marks
 * only the boxes around the moving ends as dirty.
 */
#include "widgets/borrit_ring.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The right half of the head in design units (600 wide, mirror axis X = 300,
// Y down), from the top centre to the chin. Each segment starts where the one
// before ends.
struct Segment {
    // c1 and c2 are the control points; a segment's start point is not stored, segmentStart
    // supplies it.
    QPointF c1, c2, end;
};
// Start of the first segment and the point where the closed outline ends.
constexpr QPointF kTopCentre(300.0, 94.0);
// The design point that Mapping places on the canvas centre.
constexpr QPointF kDesignCentre(300.0, 270.0);
// x becomes 600 − x, which reflects about the vertical line x = 300.
constexpr double kMirrorX = 600.0;
constexpr int kSegmentCount = 16;
constexpr std::array<Segment, kSegmentCount> kSegments{{
    {{315.0, 94.0}, {330.0, 96.0}, {341.0, 98.0}},
    {{386.227, 110.035}, {388.717, 110.885}, {389.327, 109.795}},
    {{391.937, 105.125}, {400.287, 95.285}, {406.807, 89.205}},
    {{420.637, 76.285}, {431.927, 71.155}, {448.157, 70.415}},
    {{460.417, 69.845}, {467.197, 71.015}, {476.087, 75.215}},
    {{489.467, 81.545}, {500.547, 92.845}, {508.187, 107.925}},
    {{523.567, 138.315}, {517.157, 177.155}, {492.077, 205.515}},
    {{488.187, 209.919}, {474.047, 221.999}, {470.397, 224.039}},
    {{469.197, 224.709}, {470.297, 226.779}, {475.997, 234.619}},
    {{488.517, 251.819}, {498.197, 274.249}, {501.187, 292.959}},
    {{502.317, 300.049}, {502.567, 321.089}, {501.587, 327.029}},
    {{495.737, 362.619}, {478.734, 386.787}, {448.964, 410.827}},
    {{444.34, 413.7}, {439.72, 416.6}, {435.097, 419.489}},
    {{435.097, 419.489}, {410.053, 433.946}, {389.581, 438.505}},
    {{372.497, 442.309}, {347.456, 446.892}, {332.229, 455.543}},
    {{320.911, 461.973}, {311.525, 464.822}, {300.0, 465.0}},
}};

// Requires 0 ≤ i < kSegmentCount: segment 0 starts at the top centre, and every other segment
// starts at the end of the one before.
QPointF segmentStart(int i)
{
    return i == 0 ? kTopCentre : kSegments[size_t(i - 1)].end;
}

QPointF mirrored(const QPointF &p)
{
    return {kMirrorX - p.x(), p.y()};
}

// Bernstein form of a cubic: t = 0 gives p0 and t = 1 gives p3, with the control points pulling
// the curve in between.
QPointF cubicPoint(const QPointF &p0, const QPointF &p1, const QPointF &p2, const QPointF &p3, double t)
{
    const double u = 1.0 - t;
    return u * u * u * p0 + 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t * p3;
}

// Cumulative arc length at evenly spaced parameters of every segment, in
// design units. Measured once: the mapping to the canvas is a uniform scale,
// so a fraction of the length falls on the same parameter at any size.
constexpr int kSamples = 256;
struct ArcLengths {
    // along[i][k] is the length of segment i from its start up to parameter k / 256, so
    // along[i][0] is 0 and along[i][256] is the whole segment.
    std::array<std::array<double, kSamples + 1>, kSegmentCount> along{};
    // before[i] is the length of all segments ahead of segment i, so before[0] is 0 and before[16]
    // is the length of the half outline.
    std::array<double, kSegmentCount + 1> before{};
};

const ArcLengths &arcLengths()
{
    // A function-local static is built on the first call only, and C++ makes that initialisation
    // thread-safe.
    static const ArcLengths table = [] {
        ArcLengths t;
        double total = 0.0;
        for (int i = 0; i < kSegmentCount; ++i) {
            const Segment &s = kSegments[size_t(i)];
            const QPointF p0 = segmentStart(i);
            QPointF previous = p0;
            double length = 0.0;
            t.before[size_t(i)] = total;
            t.along[size_t(i)][0] = 0.0;
            for (int k = 1; k <= kSamples; ++k) {
                const QPointF p = cubicPoint(p0, s.c1, s.c2, s.end, double(k) / kSamples);
                // The curve is measured as 256 straight chords, so each length is a polyline
                // approximation and never exceeds the true arc.
                length += std::hypot(p.x() - previous.x(), p.y() - previous.y());
                t.along[size_t(i)][size_t(k)] = length;
                previous = p;
            }
            total += length;
        }
        t.before[kSegmentCount] = total;
        return t;
    }();
    return table;
}

// The parameter of segment i at which `length` (from the segment's start) is
// reached.
double parameterAtLength(int i, double length)
{
    // The samples grow with k, so the sorted search in the next line is valid.
    const auto &along = arcLengths().along[size_t(i)];
    // Finds the first sample greater than length, so the sample before it is the last one not past
    // length.
    const auto it = std::upper_bound(along.begin(), along.end(), length);
    // Only a negative length can land here, because along[0] is 0.
    if (it == along.begin())
        return 0.0;
    // A length at or past the segment's end clamps to its end.
    if (it == along.end())
        return 1.0;
    const auto k = int(it - along.begin()) - 1;
    const double a = along[size_t(k)];
    const double b = along[size_t(k + 1)];
    // Interpolates linearly between two samples; a zero-length chord would divide by zero, so it
    // counts as 0. For example, a length halfway between along[10] and along[11] gives (10 + 0.5)
    // / 256.
    const double within = b > a ? (length - a) / (b - a) : 0.0;
    return (k + within) / kSamples;
}

struct Mapping {
    QPointF center;
    double scale;
    // Shifts so that kDesignCentre sits at center, then scales uniformly, so shapes and length
    // ratios keep their proportions.
    QPointF operator()(const QPointF &design) const { return center + (design - kDesignCentre) * scale; }
};

Mapping mappingFor(const QPointF &center, double side)
{
    // For side = 280 the scale is 0.9 × 280 / 420 = 0.6, which puts the top centre (300, 94) at
    // 176 × 0.6 = 105.6 above the centre.
    return {center, 0.9 * side / 420.0};
}

} // namespace

BorritRingPainter::BorritRingPainter(double progress, const QColor &color, double size)
    : m_progress(progress), m_color(color), m_size(size)
{
}

QPainterPath BorritRingPainter::createBorritHeadPath(const QPointF &center, double side)
{
    const Mapping map = mappingFor(center, side);
    // The path starts at the mapped top centre; each cubicTo continues from wherever the path
    // currently ends.
    QPainterPath path(map(kTopCentre));
    for (const Segment &s : kSegments)
        path.cubicTo(map(s.c1), map(s.c2), map(s.end));
    // The left side runs each segment backwards in mirror image.
    for (int i = kSegmentCount - 1; i >= 0; --i) {
        const Segment &s = kSegments[size_t(i)];
        // Traversing a mirrored segment backwards means swapping its control points and ending at
        // its start point. The last step, for i = 0, therefore returns to the top centre.
        path.cubicTo(map(mirrored(s.c2)), map(mirrored(s.c1)), map(mirrored(segmentStart(i))));
    }
    // The last curve already ends on the start point, so closing only joins the stroke there.
    path.closeSubpath();
    return path;
}

QList<QPainterPath> BorritRingPainter::generateProgressPaths(const QPointF &center, double side) const
{
    // Written so that a not-a-number progress colours nothing.
    if (!(m_progress > kEmptyBelow))
        return {};
    // At 0.999 or more, one closed outline is drawn instead of two pieces meeting at the chin.
    if (m_progress >= kFullFrom)
        return {createBorritHeadPath(center, side)};

    const Mapping map = mappingFor(center, side);
    const ArcLengths &lengths = arcLengths();
    // The length of the right piece. The left piece is its mirror, so each side covers the same
    // fraction of its own half.
    const double wanted = lengths.before[kSegmentCount] * m_progress;

    QPainterPath right(map(kTopCentre));
    for (int i = 0; i < kSegmentCount; ++i) {
        const Segment &s = kSegments[size_t(i)];
        // A segment that ends at or before the wanted length is added whole.
        if (lengths.before[size_t(i + 1)] <= wanted) {
            right.cubicTo(map(s.c1), map(s.c2), map(s.end));
            continue;
        }
        // Split this segment where the wanted length ends (de Casteljau) and
        // keep the first part.
        const double t = parameterAtLength(i, wanted - lengths.before[size_t(i)]);
        // At t = 0 the kept part is a single point, so no curve is added and the piece ends at the
        // previous segment's end.
        if (t > 0.0) {
            const QPointF p0 = segmentStart(i);
            // Each step interpolates the previous points at t. At t = 0.5 these are midpoints, and
            // p0123 is the curve's point at t.
            const QPointF p01 = p0 + (s.c1 - p0) * t;
            const QPointF p12 = s.c1 + (s.c2 - s.c1) * t;
            const QPointF p23 = s.c2 + (s.end - s.c2) * t;
            const QPointF p012 = p01 + (p12 - p01) * t;
            const QPointF p123 = p12 + (p23 - p12) * t;
            const QPointF p0123 = p012 + (p123 - p012) * t;
            // The first part of the split has control points p01 and p012 and ends on the curve at
            // p0123. Its end is what changedTips reads as the tip.
            right.cubicTo(map(p01), map(p012), map(p0123));
        }
        // Segments after the split one are never reached.
        break;
    }

    // Maps x to 2 × center.x − x. Because Mapping puts the mirror axis at center.x, this is the
    // same as mirroring in design units.
    const QTransform reflect(-1.0, 0.0, 0.0, 1.0, 2.0 * center.x(), 0.0);
    return {right, reflect.map(right)};
}

namespace {
QPen ringPen(const QColor &color, double width)
{
    // Round caps give the open pieces rounded ends; round joins smooth the corners between
    // segments.
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}
} // namespace

void BorritRingPainter::paint(QPainter *canvas, const QSizeF &areaSize) const
{
    // The background goes first so the coloured part is stroked over the faint outline.
    paintBackground(canvas, areaSize);
    paintProgress(canvas, areaSize);
}

void BorritRingPainter::paintBackground(QPainter *canvas, const QSizeF &areaSize) const
{
    const QPointF center(areaSize.width() / 2.0, areaSize.height() / 2.0);
    QColor faint = m_color;
    // The full outline is drawn at 20% opacity of the ring's colour.
    faint.setAlphaF(0.2f);
    // save and restore leave the caller's pen, brush and hints as they were.
    canvas->save();
    canvas->setRenderHint(QPainter::Antialiasing);
    canvas->setBrush(Qt::NoBrush);
    canvas->setPen(ringPen(faint, strokeWidth()));
    // Sizing by the shorter side keeps the head inside a non-square area.
    canvas->drawPath(createBorritHeadPath(center, std::min(areaSize.width(), areaSize.height())));
    canvas->restore();
}

void BorritRingPainter::paintProgress(QPainter *canvas, const QSizeF &areaSize) const
{
    // Returning early skips the painter setup when nothing is coloured, including for a
    // not-a-number progress.
    if (!(m_progress > kEmptyBelow))
        return;
    const QPointF center(areaSize.width() / 2.0, areaSize.height() / 2.0);
    canvas->save();
    canvas->setRenderHint(QPainter::Antialiasing);
    canvas->setBrush(Qt::NoBrush);
    canvas->setPen(ringPen(m_color, strokeWidth()));
    // Draws either nothing, one closed path, or two mirrored pieces.
    for (const QPainterPath &path : generateProgressPaths(center, std::min(areaSize.width(), areaSize.height())))
        canvas->drawPath(path);
    canvas->restore();
}

bool BorritRingPainter::shouldRepaint(const BorritRingPainter &oldPainter) const
{
    // `!(a == b)` so that any comparison with a not-a-number value counts as a change.
    return !(m_progress == oldPainter.m_progress) || m_color != oldPainter.m_color;
}

// Starts full (progress 1), white and 280 units wide.
BorritRing::BorritRing(QWidget *parent) : PaintedLayer(parent), m_painter(1.0, QColor(Qt::white), 280.0)
{
    // Mouse events pass through to whatever lies below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setContentSize(QSizeF(280.0, 280.0));
}

void BorritRing::setProgress(double progress)
{
    // Goes through rebuild, which clamps the value and decides what to repaint.
    rebuild(progress, m_painter.color(), m_painter.size());
}

void BorritRing::setColor(const QColor &color)
{
    rebuild(m_painter.progress(), color, m_painter.size());
}

void BorritRing::setSize(double size)
{
    // Changing to the same size does nothing.
    if (size == m_painter.size())
        return;
    rebuild(m_painter.progress(), m_painter.color(), size);
    // A negative size gives an empty content area.
    const double side = std::max(0.0, size);
    setContentSize(QSizeF(side, side)); // a new area repaints in any case
}

void BorritRing::rebuild(double progress, const QColor &color, double size)
{
    // std::clamp leaves a not-a-number value as it is; the painter copes.
    const BorritRingPainter next(std::clamp(progress, 0.0, 1.0), color, size);
    // shouldRepaint compares only progress and colour. A change of size alone is stored here
    // without a repaint and relies on setContentSize in setSize.
    if (!next.shouldRepaint(m_painter)) {
        m_painter = next;
        return;
    }
    // The tips must be measured from the old painter before it is replaced.
    const QRegion tips = changedTips(m_painter, next);
    m_painter = next;
    // An empty region means a full redraw; otherwise only the pixels around the tips are redrawn.
    if (tips.isEmpty())
        markDirty();
    else
        markDirtyNow(tips);
}

QRegion BorritRing::changedTips(const BorritRingPainter &before, const BorritRingPainter &after) const
{
    // A running period moves the ends of the two pieces by a fraction of a
    // pixel per tick: only the pixels around the old and new ends change.
    // Anything else (a jump, a threshold, a new colour) redraws it all.
    constexpr double kSmallStep = 0.0025;
    // True only strictly between the two thresholds, where both pieces exist; a not-a-number value
    // is never open.
    const auto open = [](double p) {
        return p > BorritRingPainter::kEmptyBelow && p < BorritRingPainter::kFullFrom;
    };
    // A step larger than 0.0025 (a quarter of a percent) redraws everything, as does a change of
    // colour or size or a move to or from empty or full.
    if (before.color() != after.color() || before.size() != after.size() || !open(before.progress())
        || !open(after.progress()) || std::abs(before.progress() - after.progress()) > kSmallStep)
        return {};
    const QSizeF area = contentRect().size();
    const QPointF center(area.width() / 2.0, area.height() / 2.0);
    const double side = std::min(area.width(), area.height());
    const QList<QPainterPath> from = before.generateProgressPaths(center, side);
    const QList<QPainterPath> to = after.generateProgressPaths(center, side);
    // Half the stroke width plus a 2-pixel margin, so the round cap and antialiasing stay inside
    // the box.
    const double reach = after.strokeWidth() / 2.0 + 2.0;
    QRegion tips;
    // Both progress values are open, so each list holds exactly two paths: the right piece and the
    // left piece.
    for (int i = 0; i < 2; ++i) {
        const QPointF a = from[i].currentPosition();
        const QPointF b = to[i].currentPosition();
        // Covers both the old and the new end of the piece, grown on every side by reach and
        // rounded outward to whole pixels.
        tips += QRectF(a, b).normalized().adjusted(-reach, -reach, reach, reach).toAlignedRect();
    }
    return tips;
}

void BorritRing::renderLayer(QPainter &painter, const QSizeF &area)
{
    // The pixmap is sized in device pixels: a 280 × 280 area at ratio 2 gives 560 × 560.
    const qreal dpr = painter.device()->devicePixelRatioF();
    const QSize pixels = (area * dpr).toSize();
    // The faint outline is redrawn only when the pixel size, the pixel ratio, the colour or the
    // ring size has changed since it was cached.
    if (m_background.size() != pixels || m_background.devicePixelRatio() != dpr
        || m_backgroundColor != m_painter.color() || m_backgroundSize != m_painter.size()) {
        m_background = QPixmap(pixels);
        m_background.setDevicePixelRatio(dpr);
        // Starts transparent, so only the outline covers what lies below.
        m_background.fill(Qt::transparent);
        QPainter background(&m_background);
        m_painter.paintBackground(&background, area);
        m_backgroundColor = m_painter.color();
        m_backgroundSize = m_painter.size();
    }
    painter.drawPixmap(QPointF(0, 0), m_background);
    // The coloured part is drawn fresh on every render, over the cached outline.
    m_painter.paintProgress(&painter, area);
}
