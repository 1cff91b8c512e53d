#pragma once

#include <QColor>
#include <QRectF>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

class BorritMouth;
class BorritNose;
class FramePresenter;
class QPainter;
class QVariantAnimation;
class SimpleEye;

// Where the parts of the face sit inside its box (`size` wide, 0.9 × `size`
// high); all lengths scale with size / 280.
struct BorritFaceLayout {
    double scale = 1.0;
    QSizeF box;
    QRectF leftEye;
    QRectF rightEye;
    QRectF nose;  // the unscaled nose, 30 × 22
    QRectF mouth; // the mouth's drawing area, 40 × 20

    static BorritFaceLayout forSize(double size);
};

// The face at rest, drawn in one go by the parts' painters without widgets:
// for pictures of the mascot and for measuring the cost of a frame.
struct BorritFacePicture {
    QString minutesText;
    QString secondsText;
    double size = 280.0;
    QColor color;
    QColor textColor;
    QColor noseColor;
    bool focusing = false;           // the "X" instead of the smile
    double secondsEyeOpenness = 1.0; // below 1 during a blink
};
// Draws into the face's box (`size` by 0.9 × `size`) at the canvas origin.
void paintBorritFace(QPainter *canvas, const BorritFacePicture &picture);

// What the face tells assistive technology: it is one element, the timer,
// with the nose's tap and long press as its actions.
struct FaceSpeech {
    QString name;  // the kind of period and its category: "Focus, Study"
    QString value; // "18 minutes 42 seconds left", with the state when stopped
    int remainingSeconds = 0;
    int totalSeconds = 0;
    QString tapAction;  // what a tap does now: "Start" or "Pause"
    QString holdAction; // what a long press does: "Reset" or "Skip break"
    bool operator==(const FaceSpeech &) const = default;
};

// The mascot's face inside the ring: minutes in the left eye, seconds in the
// right one, the nose as the start/pause button and the mouth. Each part is a
// child widget of its own, so a blink or a wiggle repaints only that part (an
// eye, being opaque, without anything beneath it). Only the nose takes
// pointer input.
class BorritFace : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
public:
    explicit BorritFace(QWidget *parent = nullptr);
    ~BorritFace() override;

    void setMinutesText(const QString &text);
    void setSecondsText(const QString &text);
    void setSize(double size);
    void setIsRunning(bool running);
    void setIsBreak(bool isBreak);
    void setColor(const QColor &color);
    void setTextColor(const QColor &color);
    void setOnTap(std::function<void()> onTap);
    void setOnLongPress(std::function<void()> onLongPress);
    // The nose's actions without the pointer, for assistive technology.
    void tap();
    void longPress();
    // Takes what the face says; `announce` tells assistive technology of the
    // new value, otherwise it is only there when asked for.
    void setSpeech(const FaceSpeech &speech, bool announce);
    const FaceSpeech &speech() const { return m_speech; }
    // Moves running blinks to the present; called on every engine tick, so
    // that blink frames ride on the tick's wake-up.
    void advanceBlinks();
    // Where the eyes put their blink frames past Qt's backing store; null: nowhere.
    void setFramePresenter(FramePresenter *presenter);

    double faceSize() const { return m_size; }
    bool isRunning() const { return m_isRunning; }
    bool isBreak() const { return m_isBreak; }
    QColor color() const { return m_color; }
    QColor textColor() const { return m_textColor; }

    SimpleEye *leftEye() const { return m_leftEye; }
    SimpleEye *rightEye() const { return m_rightEye; }
    BorritNose *nose() const { return m_nose; }
    BorritMouth *mouth() const { return m_mouth; }
    // The idle animation: 0 to 1 every 2.5 s while the timer is stopped,
    // unless motion is reduced.
    QVariantAnimation *animController() const { return m_animController; }
    // Whether the idle cycle runs, and in how many ms it draws next (-1 when
    // it does not run).
    bool idleAnimating() const { return m_idleTimer.isActive(); }
    int nextIdleFrameInMs() const { return m_idleTimer.remainingTime(); }

    static constexpr int kIdlePeriodMs = 2500;
    // A small, slow swing: 30 frames a second look the same as 60.
    static constexpr int kIdleFrameMs = 33;

private:
    void updateAnimation();
    void idleFrame();
    void layoutParts();

    SimpleEye *m_leftEye;
    SimpleEye *m_rightEye;
    BorritMouth *m_mouth;
    BorritNose *m_nose; // created last: drawn in front of the mouth
    QVariantAnimation *m_animController;
    QTimer m_idleTimer;
    QElapsedTimer m_idleClock;
    double m_size = 280.0;
    bool m_isRunning = false;
    bool m_isBreak = false;
    QColor m_color = Qt::white;
    QColor m_textColor = Qt::white;
    FaceSpeech m_speech;
};
