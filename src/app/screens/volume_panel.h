#pragma once

#include "theme/app_theme.h"

#include <QWidget>
#include <cmath>

// The sound control's volume panel: a volume glyph and a slider on a rounded
// box. A press anywhere on the track jumps there and drags on; the wheel
// and the arrow keys step the volume (Home and End go to the ends). Shown at less than its full height (while it grows or
// shrinks) it keeps its content centred and cut at its edges.
class VolumePanel : public QWidget {
    Q_OBJECT
public:
    explicit VolumePanel(QWidget *parent = nullptr);

    void setColors(const AppColors &colors);
    // The value shown, 0 to 1; setting it sends no signal.
    void setValue(double value);
    double value() const { return m_value; }
    // The value in whole percent, as assistive technology reads and sets it.
    int percent() const { return int(std::lround(m_value * 100)); }
    // A value chosen without the pointer or the keys: sent on like a drag's.
    void chooseValue(double value) { choose(value); }
    // 0 to 1; the whole panel, glyph and slider fade together.
    void setOpacity(qreal opacity);
    qreal opacity() const { return m_opacity; }
    bool isDragging() const { return m_dragging; }
    bool isHovered() const { return m_hovered; }
    // Where the slider runs and where its thumb is, in panel coordinates.
    QRectF trackRect() const;
    QPointF thumbCenter() const;

    static constexpr int kWidth = 180;
    static constexpr int kHeight = 32;
    static constexpr double kWheelStep = 0.05; // per notch

signals:
    // A value the user chose by press, drag or wheel.
    void valueChanged(double value);
    void dragStarted();
    void dragFinished();
    void hoverChanged(bool hovering);
    // The keyboard focus went elsewhere.
    void focusLeft();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Content coordinates: the full-height panel, centred in the widget.
    qreal contentTop() const { return (height() - kHeight) / 2.0; }
    double valueAt(qreal x) const;
    void choose(double value);
    void announceValue();

    AppColors m_colors;
    double m_value = 1.0;
    qreal m_opacity = 1.0;
    bool m_dragging = false;
    bool m_hovered = false;
    int m_wheelRemainder = 0; // fine-grained wheels add up to whole notches
};
