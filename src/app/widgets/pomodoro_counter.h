#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

// Today's completed pomodoros against the daily goal, on a pill: one dot per
// step up to a goal of 10, the count with a bar from 11 on. The widget is the
// pill plus glowRoom pixels on every side, where the glow of reached dots
// spills over; neighbours may sit that much closer.
class PomodoroCounter : public QWidget {
    Q_OBJECT
public:
    static constexpr int glowRoom = 8;
    static constexpr int maxDots = 10;

    explicit PomodoroCounter(QWidget *parent = nullptr);

    int completed() const { return m_completed; }
    int goal() const { return m_goal; }
    QColor activeColor() const { return m_activeColor; }
    QColor glowColor() const { return m_glowColor; }
    QColor backgroundColor() const { return m_backgroundColor; }
    QColor inactiveColor() const { return m_inactiveColor; }

    void setCompleted(int completed);
    void setGoal(int goal);
    void setActiveColor(QColor color);
    void setGlowColor(QColor color);
    void setBackgroundColor(QColor color);
    void setInactiveColor(QColor color);

    // What it shows: dots (how many, how many reached) or the count and its bar.
    bool showsDots() const { return m_goal <= maxDots; }
    int dotCount() const;
    int reachedDotCount() const;
    QString countText() const;
    QString goalText() const;
    qreal barFraction() const;
    QRect pillRect() const;
    QRect barRect() const; // empty while dots are shown

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont countFont() const;
    QFont goalFont() const;
    QSize pillSize() const;
    QRect mirrored(const QRect &r) const;
    void changed();
    void recolour(QColor &field, QColor color);

    int m_completed = 0;
    int m_goal = 2;
    QColor m_activeColor = QColor(0xFF, 0x6B, 0x6B);
    QColor m_glowColor = QColor(0xFF, 0x6B, 0x6B, 0x66);
    QColor m_backgroundColor = QColor(0x2A, 0x2A, 0x3E);
    QColor m_inactiveColor = QColor(0xFF, 0xFF, 0xFF, 0x80);
};
