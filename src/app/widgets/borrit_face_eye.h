#pragma once

#include "widgets/painted_layer.h"

#include <QAbstractAnimation>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QString>
#include <QTimer>

class FramePresenter;
class QPainter;
class QWindow;
class QVariantAnimation;

// One eye: a disc in `color` with the text in `textColor`, squashed
// vertically by the openness (1 open, 0.05 closed).
class EyePainter {
public:
    EyePainter(const QString &text, const QColor &color, const QColor &textColor, double openness, double scale);

    QString text() const { return m_text; }
    QColor color() const { return m_color; }
    QColor textColor() const { return m_textColor; }
    double openness() const { return m_openness; }

    void paint(QPainter *canvas, const QSizeF &areaSize) const;
    bool shouldRepaint(const EyePainter &oldPainter) const;

private:
    QString m_text;
    QColor m_color;
    QColor m_textColor;
    double m_openness;
    double m_scale;
};

// An eye that blinks to show a new text: it closes over 300 ms, swaps the text
// while closed and opens over 300 ms. A text that arrives while it reopens is
// shown by a second blink, so it never stays on an outdated number. With
// motion reduced a new text is simply drawn in place of the old, once.
//
// The blink's clock is moved by advance(), not by Qt's animation driver: while
// a period runs, the timer screen advances the eyes on every engine tick, so a
// blink frame costs no wake-up of its own. A frame timer takes over when no
// tick comes within a frame (a blink while the timer is stopped).
class SimpleEye : public PaintedLayer {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
public:
    explicit SimpleEye(QWidget *parent = nullptr);

    void setText(const QString &text);
    void setScale(double scale);
    void setColor(const QColor &color);
    void setTextColor(const QColor &color);

    QColor color() const { return m_color; }
    QColor textColor() const { return m_textColor; }
    QString displayedText() const { return m_displayedText; }
    QString pendingText() const { return m_pendingText; }
    // The controller's value through the blink curve: 0 open, 1 closed.
    double blinkValue() const;
    double openness() const { return opennessAt(blinkValue()); }
    // How open the eye is at a blink value (0 open, 1 closed): never quite shut.
    static double opennessAt(double blinkValue) { return 1.0 - 0.95 * blinkValue; }
    // The disc's radius in an eye `width` wide, before the blink squashes it.
    static double discRadius(double width) { return 0.9 * width / 2.0; }
    // The 300 ms controller, so callers can drive it by explicit time. It is
    // paused (not running) while the eye blinks: advance() moves it.
    QVariantAnimation *blinkController() const { return m_blinkController; }
    bool isBlinking() const;
    // Moves a running blink to the present; nothing when the eye is open.
    void advance();
    // How far the disc's edge lies from the centre, in pixels, `phaseMs`
    // into the running phase.
    double edgeAt(int phaseMs) const;
    // How long after the frame at `phaseMs` of the running phase the next
    // one is due, in ms: the next beat of kFrameMs at which the edge has
    // moved at least kMinEdgeStepPx, or the first beat past the phase.
    int frameDelayAfter(int phaseMs) const;
    // Whether the eye's own frame timer is waiting to draw the next frame.
    bool frameTimerActive() const { return m_frameTimer.isActive(); }
    // Puts the frames inside a blink on screen through `presenter` where it
    // can, past Qt's backing store; null: every frame through Qt.
    void setFramePresenter(FramePresenter *presenter) { m_framePresenter = presenter; }
    // Whether `area` of the eye lies inside all its ancestors and nothing
    // stacked above the eye (a later sibling of it or of an ancestor, however
    // translucent) meets it.
    bool uncoveredAt(const QRect &area) const;

    static constexpr int kBlinkMs = 300;
    static constexpr int kFrameMs = 16;
    // The least movement of the disc's edge worth a frame.
    static constexpr double kMinEdgeStepPx = 1.0;

protected:
    void renderLayer(QPainter &painter, const QSizeF &area) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onBlinkFinished();
    void showAtOnce();
    void refresh(bool blinkFrame = false);
    // Draws `band` as a paint would and hands it to the presenter; false
    // when the frame must take Qt's path.
    bool presentDirectly(const QRect &band);
    // Runs the controller in `direction` from `startMs` on the eye's clock.
    void startPhase(QAbstractAnimation::Direction direction, qint64 startMs);

    QVariantAnimation *m_blinkController;
    QElapsedTimer m_clock;
    qint64 m_phaseStartMs = 0;
    QTimer m_frameTimer;
    bool m_hasText = false;
    QString m_lastText;
    QString m_displayedText;
    QString m_pendingText;
    QColor m_color = Qt::white;
    QColor m_textColor = Qt::white;
    double m_scale = 1.0;
    EyePainter m_painter;
    FramePresenter *m_framePresenter = nullptr;
    QImage m_presented; // the last frame put past Qt, while the screen holds it
    QRect m_presentedBand;
    QImage m_frame;
    std::unique_ptr<QPainter> m_framePainter; // open on m_frame while frames skip Qt
    // The window whose exposures the eye watches, and whether Qt's backing
    // store holds an older frame of it than the screen shows.
    QPointer<QWindow> m_exposedWindow;
    bool m_backingStale = false;
};
