/*
 * Lays out and drives the mascot's face. forSize turns one size into rectangles for eyes, nose and
 * mouth; paintBorritFace uses them to draw a still picture with the parts' painters, and
 * layoutParts uses them to place the child part widgets. BorritFace passes texts, colours and
 * state on to its parts, and the running and break flags choose the mouth's X or smile. While
 * stopped, a paused QVariantAnimation is moved by idleFrame from an elapsed clock, and a
 * single-shot timer sleeps through the nose's rest spans. Tap and long-press callbacks are stored
 * on the nose, and setSpeech reports name and value changes to assistive technology.
 */
#include "widgets/borrit_face.h"

#include "widgets/borrit_face_eye.h"
#include "widgets/borrit_face_mouth.h"
#include "widgets/borrit_face_nose.h"
#include "widgets/reduced_motion.h"

#include <QAccessible>
#include <QPainter>
#include <QVariantAnimation>
#include <cmath>

BorritFaceLayout BorritFaceLayout::forSize(double size)
{
    BorritFaceLayout l;
    // At size 280, s is 1 and the box is 280 × 252.
    const double s = size / 280.0;
    l.scale = s;
    l.box = QSizeF(size, 0.9 * size);
    // A column: free space above and below in the ratio 6 to 3, the eyes,
    // 20 of gap, and a 50 high box with the nose at its top and the mouth 26
    // below that.
    const double content = (60.0 + 20.0 + 50.0) * s;
    // At size 280 the content is 130 high, leaving 122 free, so the eyes start about 81.3 down.
    const double above = std::max(0.0, l.box.height() - content) * 6.0 / 9.0;
    // Two 60 wide eyes with a 20 gap span 140 × s, centred; at 280 the left eye starts at 70 and
    // the right one at 150.
    const double eyesLeft = (size - (60.0 + 20.0 + 60.0) * s) / 2.0;
    l.leftEye = QRectF(eyesLeft, above, 60.0 * s, 60.0 * s);
    l.rightEye = l.leftEye.translated(80.0 * s, 0.0);
    // The nose box starts below the 60 high eyes and the 20 gap.
    const double boxTop = above + 80.0 * s;
    l.nose = QRectF(size / 2.0 - 15.0 * s, boxTop, 30.0 * s, 22.0 * s);
    l.mouth = QRectF(size / 2.0 - 20.0 * s, boxTop + 26.0 * s, 40.0 * s, 20.0 * s);
    return l;
}

void paintBorritFace(QPainter *canvas, const BorritFacePicture &picture)
{
    const BorritFaceLayout l = BorritFaceLayout::forSize(picture.size);
    // Each painter draws from the origin with only its area's size, so the canvas is moved to the
    // area and restored afterwards.
    const auto paintAt = [canvas](const QRectF &area, const auto &painter) {
        canvas->save();
        canvas->translate(area.topLeft());
        painter.paint(canvas, area.size());
        canvas->restore();
    };
    paintAt(l.leftEye, EyePainter(picture.minutesText, picture.color, picture.textColor, 1.0, l.scale));
    paintAt(l.rightEye,
            EyePainter(picture.secondsText, picture.color, picture.textColor, picture.secondsEyeOpenness, l.scale));
    if (picture.focusing)
        paintAt(l.mouth, XMouthPainter(picture.color, 3.0 * l.scale));
    else
        paintAt(l.mouth, SmileMouthPainter(picture.color, 2.5 * l.scale));
    // The nose is drawn last, so it lies over the mouth, scaled 1.2 about its own centre.
    canvas->save();
    canvas->setRenderHint(QPainter::Antialiasing);
    canvas->translate(l.nose.center());
    canvas->scale(1.2, 1.2);
    canvas->setPen(Qt::NoPen);
    canvas->setBrush(picture.noseColor);
    canvas->drawPath(BorritNose::noseShape(l.scale));
    canvas->restore();
}

BorritFace::BorritFace(QWidget *parent)
    : QWidget(parent), m_leftEye(new SimpleEye(this)), m_rightEye(new SimpleEye(this)), m_mouth(new BorritMouth(this)),
      m_nose(new BorritNose(this)), m_animController(new QVariantAnimation(this))
{
    // Minutes stay on the left in every language: the parts are placed by
    // hand, never mirrored by a layout.
    setLayoutDirection(Qt::LeftToRight);
    m_animController->setStartValue(0.0);
    m_animController->setEndValue(1.0);
    m_animController->setDuration(kIdlePeriodMs);
    m_animController->setLoopCount(-1); // jumps back to 0, never reverses
    connect(m_animController, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &u) { m_nose->setIdleValue(u.toDouble()); });
    m_idleTimer.setSingleShot(true);
    connect(&m_idleTimer, &QTimer::timeout, this, &BorritFace::idleFrame);
    m_nose->setDrawnBeneath(m_mouth);
    connect(&ReducedMotion::instance(), &ReducedMotion::changed, this, &BorritFace::updateAnimation);
    for (SimpleEye *eye : {m_leftEye, m_rightEye})
        eye->setColor(m_color), eye->setTextColor(m_textColor);
    m_mouth->setColor(m_color);
    m_nose->setColor(m_color);
    // The parts are sized and placed before the idle cycle starts, so the nose has its scale when
    // it first moves.
    layoutParts();
    updateAnimation();
}

BorritFace::~BorritFace()
{
    m_animController->stop();
}

void BorritFace::layoutParts()
{
    const BorritFaceLayout l = BorritFaceLayout::forSize(m_size);
    // toAlignedRect rounds outward, so a fractional box never clips the parts.
    setFixedSize(QRectF(QPointF(0, 0), l.box).toAlignedRect().size());
    for (SimpleEye *eye : {m_leftEye, m_rightEye})
        eye->setScale(l.scale);
    m_leftEye->placeContent(l.leftEye);
    m_rightEye->placeContent(l.rightEye);
    m_mouth->setScale(l.scale);
    m_mouth->placeContent(l.mouth, BorritMouth::kMargin * l.scale + 1.0);
    m_nose->setScale(l.scale);
    m_nose->placeAround(l.nose.center());
}

void BorritFace::updateAnimation()
{
    m_animController->stop();
    // Rewinding to 0 and zeroing the nose leaves it at rest whenever the cycle stops, either
    // because the timer runs or because motion is reduced.
    m_animController->setCurrentTime(0);
    m_idleTimer.stop();
    m_nose->setIdleValue(0.0);
    // With motion reduced the stopped nose rests: no wiggle, no wake-ups.
    if (m_isRunning || ReducedMotion::isOn())
        return;
    // The cycle's clock is moved by idleFrame(), not by the animation driver:
    // the driver would wake 60 times a second, also while the nose rests.
    m_animController->start();
    // Paused rather than stopped: setCurrentTime then still emits valueChanged, which moves the
    // nose, without the driver's ticks.
    m_animController->pause();
    m_idleClock.start();
    idleFrame();
}

void BorritFace::idleFrame()
{
    // For example, 5300 ms elapsed gives t = 300, past the 250 ms of rest.
    const int t = int(m_idleClock.elapsed() % kIdlePeriodMs);
    m_animController->setCurrentTime(t);
    // The nose rests for the first tenth of the cycle, and from some point of
    // its dying swings on it stays closer to rest than the eye can tell: no
    // frames until the next swing starts.
    const int swingFrom = kIdlePeriodMs / 10;
    const int restFrom = int(std::ceil(m_nose->idleRestFrom() * kIdlePeriodMs));
    // With t = 100 the wait is 150. If restFrom were 2000, then t = 2100 would wait 2500 − 2100 +
    // 250 = 650, until the next swing begins.
    int wait = kIdleFrameMs;
    if (t < swingFrom)
        wait = swingFrom - t;
    else if (t >= restFrom)
        wait = kIdlePeriodMs - t + swingFrom;
    m_idleTimer.start(wait);
}

void BorritFace::advanceBlinks()
{
    m_leftEye->advance();
    m_rightEye->advance();
}

void BorritFace::setFramePresenter(FramePresenter *presenter)
{
    m_leftEye->setFramePresenter(presenter);
    m_rightEye->setFramePresenter(presenter);
}

void BorritFace::setMinutesText(const QString &text)
{
    m_leftEye->setText(text);
}

void BorritFace::setSecondsText(const QString &text)
{
    m_rightEye->setText(text);
}

void BorritFace::setSize(double size)
{
    // The negated comparison also rejects NaN, not only zero and negative sizes.
    if (size == m_size || !(size > 0.0))
        return;
    m_size = size;
    layoutParts();
}

void BorritFace::setIsRunning(bool running)
{
    if (running == m_isRunning)
        return;
    m_isRunning = running;
    m_nose->setIsRunning(running);
    // The X shows only while running outside a break; a break keeps the smile even while running.
    m_mouth->setIsFocusing(m_isRunning && !m_isBreak);
    // Only the running flag starts or stops the idle cycle; setIsBreak leaves it alone.
    updateAnimation();
}

void BorritFace::setIsBreak(bool isBreak)
{
    if (isBreak == m_isBreak)
        return;
    m_isBreak = isBreak;
    m_mouth->setIsFocusing(m_isRunning && !m_isBreak);
}

void BorritFace::setColor(const QColor &color)
{
    m_color = color;
    m_leftEye->setColor(color);
    m_rightEye->setColor(color);
    m_mouth->setColor(color);
    m_nose->setColor(color);
}

void BorritFace::setTextColor(const QColor &color)
{
    m_textColor = color;
    m_leftEye->setTextColor(color);
    m_rightEye->setTextColor(color);
}

void BorritFace::setOnTap(std::function<void()> onTap)
{
    m_nose->onTap = std::move(onTap);
}

void BorritFace::setOnLongPress(std::function<void()> onLongPress)
{
    m_nose->onLongPress = std::move(onLongPress);
}

void BorritFace::tap()
{
    if (m_nose->onTap)
        m_nose->onTap();
}

void BorritFace::longPress()
{
    if (m_nose->onLongPress)
        m_nose->onLongPress();
}

void BorritFace::setSpeech(const FaceSpeech &speech, bool announce)
{
    // The rename is checked before m_speech is replaced. NameChanged is sent only for a new name,
    // and the value is sent only when announce is set.
    const bool renamed = speech.name != m_speech.name;
    m_speech = speech;
    if (renamed) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    if (announce) {
        QAccessibleValueChangeEvent event(this, speech.value);
        QAccessible::updateAccessibility(&event);
    }
}
