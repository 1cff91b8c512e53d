#include "widgets/borrit_face_eye.h"

#include "platform/frame_presenter.h"
#include "widgets/reduced_motion.h"
#include "widgets/timing_curves.h"

#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QVariantAnimation>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cmath>

namespace {
// Ease-in-out cubic, the same curve closing and opening.
const QEasingCurve &blinkCurve()
{
    static const QEasingCurve curve = cubicTimingCurve(0.645, 0.045, 0.355, 1.0);
    return curve;
}
} // namespace

EyePainter::EyePainter(const QString &text, const QColor &color, const QColor &textColor, double openness, double scale)
    : m_text(text), m_color(color), m_textColor(textColor), m_openness(openness), m_scale(scale)
{
}

namespace {
// The text of an eye laid out once for a size: its font, where its baseline
// starts and its outline, all relative to the eye's centre.
struct EyeText {
    QString text;
    double scale = 0.0;
    int dpi = 0;
    QFont font;
    QPointF origin;
    QPainterPath outline;
};

EyeText layOutEyeText(const QString &text, double scale, int dpi, const QPaintDevice *device)
{
    EyeText t{text, scale, dpi, {}, {}, {}};
    // Sizes are logical pixels; a point size keeps the fraction (18.9 at scale 0.7857).
    t.font.setWeight(QFont::DemiBold);
    const auto fontOfPixels = [&](double pixels) { t.font.setPointSizeF(pixels * 72.0 / dpi); };
    const auto onDevice = [&] { return device ? QFont(t.font, device) : t.font; };
    double pixels = 24.0 * scale;
    fontOfPixels(pixels);
    // A number with more digits than the eye holds (a long period's minutes)
    // shrinks until its ink keeps clear of the disc's rim.
    const double limit = 0.9 * 27.0 * scale;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const QFontMetricsF metrics(onDevice());
        t.origin = QPointF(-metrics.horizontalAdvance(text) / 2.0, -metrics.height() / 2.0 + metrics.ascent());
        const QRectF ink = metrics.tightBoundingRect(text).translated(t.origin);
        double reach = 0.0;
        for (const QPointF &corner : {ink.topLeft(), ink.topRight(), ink.bottomLeft(), ink.bottomRight()})
            reach = std::max(reach, std::hypot(corner.x(), corner.y()));
        if (reach <= limit)
            break;
        pixels *= 0.98 * limit / reach;
        fontOfPixels(pixels);
    }
    t.outline.addText(t.origin, onDevice(), text);
    return t;
}

// The last few layouts: a blink draws the same text in every frame, and
// shaping it each time cost more than drawing it.
const EyeText &eyeText(const QString &text, double scale, const QPaintDevice *device)
{
    const int deviceDpi = device ? device->logicalDpiY() : 96;
    const int dpi = deviceDpi > 0 ? deviceDpi : 96;
    // Never destroyed: fonts must not outlive the application object.
    static auto *const recent = new std::array<EyeText, 6>();
    static size_t next = 0;
    for (const EyeText &t : *recent)
        if (t.scale == scale && t.dpi == dpi && t.text == text)
            return t;
    EyeText &slot = (*recent)[next];
    next = (next + 1) % recent->size();
    slot = layOutEyeText(text, scale, dpi, device);
    return slot;
}
} // namespace

void EyePainter::paint(QPainter *canvas, const QSizeF &areaSize) const
{
    const QPointF c(areaSize.width() / 2.0, areaSize.height() / 2.0);
    canvas->save();
    canvas->setRenderHint(QPainter::Antialiasing);
    canvas->setRenderHint(QPainter::TextAntialiasing);
    // The squash applies to the disc and the text alike, about the centre.
    canvas->translate(c);
    canvas->scale(1.0, m_openness);

    const double radius = SimpleEye::discRadius(areaSize.width());
    canvas->setPen(Qt::NoPen);
    canvas->setBrush(m_color);
    canvas->drawEllipse(QPointF(0, 0), radius, radius);

    if (!m_text.isEmpty()) {
        const EyeText &text = eyeText(m_text, m_scale, canvas->device());
        if (m_openness == 1.0) {
            // Open: hinted glyphs, crisp at rest.
            canvas->setLayoutDirection(Qt::LeftToRight);
            canvas->setFont(text.font);
            canvas->setPen(m_textColor);
            canvas->drawText(text.origin, m_text);
        } else {
            // Squashed: the outline, which needs no shaping per frame.
            canvas->setBrush(m_textColor);
            canvas->drawPath(text.outline);
        }
    }
    canvas->restore();
}

bool EyePainter::shouldRepaint(const EyePainter &oldPainter) const
{
    return m_text != oldPainter.m_text || m_openness != oldPainter.m_openness || m_color != oldPainter.m_color
        || m_textColor != oldPainter.m_textColor;
}

SimpleEye::SimpleEye(QWidget *parent)
    : PaintedLayer(parent), m_blinkController(new QVariantAnimation(this)), m_painter({}, m_color, m_textColor, 1.0, 1.0)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Nothing but the screen's background lies under an eye, and a disc with
    // a cached text outline draws faster than a layer composites.
    setPaintsBackdrop(true);
    setCachesLayer(false);
    m_blinkController->setStartValue(0.0);
    m_blinkController->setEndValue(1.0);
    m_blinkController->setDuration(kBlinkMs);
    connect(m_blinkController, &QVariantAnimation::valueChanged, this, [this] { refresh(true); });
    connect(m_blinkController, &QVariantAnimation::finished, this, &SimpleEye::onBlinkFinished);
    m_clock.start();
    m_frameTimer.setSingleShot(true);
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_frameTimer, &QTimer::timeout, this, &SimpleEye::advance);
    // Motion held back mid-blink (the window hidden, or the user's wish):
    // the eye opens on its new number at once instead of drawing the rest.
    connect(&ReducedMotion::instance(), &ReducedMotion::changed, this, [this](bool on) {
        if (on && (isBlinking() || m_displayedText != m_pendingText))
            showAtOnce();
    });
}

double SimpleEye::blinkValue() const
{
    return blinkCurve().valueForProgress(m_blinkController->currentValue().toDouble());
}

bool SimpleEye::isBlinking() const
{
    return m_blinkController->state() != QAbstractAnimation::Stopped;
}

void SimpleEye::setText(const QString &text)
{
    if (!m_hasText) {
        m_hasText = true;
        m_lastText = m_displayedText = m_pendingText = text;
        refresh();
        return;
    }
    if (text == m_lastText)
        return;
    m_lastText = text;
    m_pendingText = text;
    if (ReducedMotion::isOn()) {
        showAtOnce();
        return;
    }
    if (!isBlinking())
        startPhase(QAbstractAnimation::Forward, m_clock.elapsed()); // the eye closes
}

void SimpleEye::showAtOnce()
{
    // A blink under way when motion was reduced ends open, without frames.
    if (isBlinking() || m_blinkController->currentTime() != 0) {
        const QSignalBlocker quiet(m_blinkController);
        m_blinkController->stop();
        m_blinkController->setDirection(QAbstractAnimation::Forward);
        m_blinkController->setCurrentTime(0);
    }
    m_frameTimer.stop();
    m_displayedText = m_pendingText;
    refresh();
}

void SimpleEye::startPhase(QAbstractAnimation::Direction direction, qint64 startMs)
{
    m_blinkController->setDirection(direction);
    m_blinkController->start(); // from the start of the direction: 0 forward, 300 backward
    m_blinkController->pause();
    m_phaseStartMs = startMs;
    m_frameTimer.start(frameDelayAfter(int(std::clamp<qint64>(m_clock.elapsed() - startMs, 0, kBlinkMs))));
}

double SimpleEye::edgeAt(int phaseMs) const
{
    const int controllerMs =
        m_blinkController->direction() == QAbstractAnimation::Forward ? phaseMs : kBlinkMs - phaseMs;
    const double value = blinkCurve().valueForProgress(double(controllerMs) / kBlinkMs);
    return opennessAt(value) * discRadius(contentRect().width());
}

int SimpleEye::frameDelayAfter(int phaseMs) const
{
    // About the ends of a phase the curve is flat: a frame there would move
    // the disc's edge by a fraction of a pixel. As the ring's tip does, the
    // edge then moves in whole-pixel steps; in the steep middle it moves
    // several pixels a beat, and no beat is skipped. Frames stay on the
    // 16 ms beat, so a tick that draws them in passing keeps the eye's own
    // timer from firing; the first beat past the phase's end draws its last
    // frame.
    const double edge = edgeAt(phaseMs);
    int next = phaseMs + kFrameMs;
    while (next < kBlinkMs && std::abs(edgeAt(next) - edge) < kMinEdgeStepPx)
        next += kFrameMs;
    return next - phaseMs;
}

void SimpleEye::advance()
{
    if (m_blinkController->state() != QAbstractAnimation::Paused)
        return;
    const int t = int(std::clamp<qint64>(m_clock.elapsed() - m_phaseStartMs, 0, kBlinkMs));
    const bool closing = m_blinkController->direction() == QAbstractAnimation::Forward;
    // Shut: the closed frame carries the new number, so the swap costs no
    // frame of its own.
    if (closing && t == kBlinkMs)
        m_displayedText = m_pendingText;
    m_blinkController->setCurrentTime(closing ? t : kBlinkMs - t);
    // Restarted on every frame, whoever drew it: while ticks keep coming the
    // timer never fires.
    if (isBlinking())
        m_frameTimer.start(frameDelayAfter(t));
    else
        m_frameTimer.stop();
}

void SimpleEye::onBlinkFinished()
{
    // The next phase starts where this one ended on the clock, so a late
    // frame does not stretch the blink; after a long stall (a suspended
    // machine) it starts a frame ago instead of jumping to its end.
    const qint64 phaseEnd = std::max(m_phaseStartMs + kBlinkMs, m_clock.elapsed() - kFrameMs);
    if (m_blinkController->direction() == QAbstractAnimation::Forward) {
        // Closed: swap the text (a frame of the blink: the squashed text
        // lies inside the disc's band), then open.
        m_displayedText = m_pendingText;
        refresh(true);
        startPhase(QAbstractAnimation::Backward, phaseEnd);
        return;
    }
    // Open again: a text that came in meanwhile gets a blink of its own.
    if (m_pendingText != m_displayedText)
        startPhase(QAbstractAnimation::Forward, phaseEnd);
}

void SimpleEye::setScale(double scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    markDirty();
    refresh();
}

void SimpleEye::setColor(const QColor &color)
{
    m_color = color;
    refresh();
}

void SimpleEye::setTextColor(const QColor &color)
{
    m_textColor = color;
    refresh();
}

void SimpleEye::refresh(bool blinkFrame)
{
    const EyePainter next(m_displayedText, m_color, m_textColor, openness(), m_scale);
    if (!next.shouldRepaint(m_painter))
        return;
    const EyePainter before = m_painter;
    m_painter = next;
    // A blink frame changes only the band that the taller of the two discs
    // covers, about the middle: the text is squashed with its disc, so a new
    // number inside a blink stays inside the band too.
    const bool inBlink = blinkFrame && before.openness() < 1.0 && next.openness() < 1.0;
    if ((next.text() != before.text() && !inBlink) || next.color() != before.color()
        || next.textColor() != before.textColor()) {
        markDirty();
        return;
    }
    const QRectF content = contentRect();
    const double half = std::max(before.openness(), next.openness()) * discRadius(content.width()) + 1.0;
    const QRect band = QRectF(content.left(), content.center().y() - half, content.width(), 2.0 * half)
                           .toAlignedRect()
                           .intersected(rect());
    // Inside a blink the frame may go past Qt's backing store; the frames
    // at rest go through it, so that what Qt holds of the eye is the open eye.
    if (inBlink && presentDirectly(band))
        return;
    m_presented = QImage(); // the screen will hold Qt's frame
    m_framePainter.reset();
    if (next.openness() == 1.0)
        m_backingStale = false; // this frame covers every one put past Qt
    if (blinkFrame)
        markDirtyNow(band);
    else
        markDirty(band);
}

bool SimpleEye::uncoveredAt(const QRect &area) const
{
    const QWidget *top = window();
    // Inside every ancestor: Qt clips a widget to them.
    QRect inWindow = area;
    for (const QWidget *w = this; w != top; w = w->parentWidget()) {
        if (!w->rect().contains(inWindow) || !w->parentWidget())
            return false;
        inWindow.translate(w->pos());
    }
    if (!top->rect().contains(inWindow))
        return false;
    for (const QWidget *w = this; w != top; w = w->parentWidget()) {
        // Children are in stacking order: the later, the higher.
        const QObjectList &siblings = w->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget *>(w)) + 1; i < siblings.size(); ++i) {
            const auto *above = qobject_cast<const QWidget *>(siblings.at(i));
            if (!above || above->isWindow() || !above->isVisible())
                continue;
            // Its children are clipped to it, so its rectangle holds them all.
            if (QRect(above->mapTo(top, QPoint(0, 0)), above->size()).intersects(inWindow))
                return false;
        }
    }
    return true;
}

bool SimpleEye::presentDirectly(const QRect &band)
{
    if (!m_framePresenter || band.isEmpty() || !isVisible() || !updatesEnabled() || updatePending(band))
        return false;
    const QWidget *top = window();
    if (!top->isVisible() || top->isMinimized() || !uncoveredAt(band))
        return false;
    // Whether the window takes direct frames is asked once a blink: it
    // changes only with the screen, which repaints the eye through Qt.
    const QImage::Format format = m_framePainter ? m_frame.format() : m_framePresenter->format(this);
    if (format == QImage::Format_Invalid)
        return false;
    // One image for every frame, as tall as the eye: a new image and its
    // paint engine on each frame cost more than drawing the band.
    if (m_frame.format() != format || m_frame.width() != band.width() || m_frame.height() < band.height()) {
        m_framePainter.reset();
        m_frame = QImage(band.width(), std::max(band.height(), height()), format);
        // The text's outline is laid out for the resolution of the device.
        m_frame.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
        m_frame.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    }
    // The painter stays open on the image across a blink's frames: opening
    // one costs about as much as drawing the band. Raster painting lands in
    // the image at once, so the rows below are complete.
    if (!m_framePainter)
        m_framePainter = std::make_unique<QPainter>(&m_frame);
    {
        // As paintEvent draws it: the window colour, then the eye.
        // Nothing outside the band is sent, so nothing is clipped to it.
        QPainter &painter = *m_framePainter;
        painter.setTransform(QTransform::fromTranslate(-band.left(), -band.top()));
        painter.fillRect(band, palette().color(QPalette::Window));
        drawContentAt(painter, contentRect().topLeft());
    }
    // The band's rows, without a copy.
    const QImage rows(m_frame.constBits(), band.width(), band.height(), m_frame.bytesPerLine(), format);
    // About the closed eye the curve is flat: a frame that changes no pixel
    // of the last one sent is not sent again.
    if (band == m_presentedBand && rows == m_presented)
        return true;
    if (!m_framePresenter->present(this, band, rows))
        return false;
    m_presented = rows.copy();
    m_presentedBand = band;
    m_backingStale = true;
    if (m_exposedWindow != top->windowHandle()) {
        if (m_exposedWindow)
            m_exposedWindow->removeEventFilter(this);
        m_exposedWindow = top->windowHandle();
        m_exposedWindow->installEventFilter(this);
    }
    return true;
}

bool SimpleEye::eventFilter(QObject *watched, QEvent *event)
{
    // An exposure is flushed from Qt's backing store: while that holds an
    // older frame of the eye, the eye is drawn again.
    if (event->type() == QEvent::Expose && watched == m_exposedWindow && m_backingStale)
        markDirty();
    return PaintedLayer::eventFilter(watched, event);
}

void SimpleEye::renderLayer(QPainter &painter, const QSizeF &area)
{
    m_painter.paint(&painter, area);
}
