#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

class QGraphicsOpacityEffect;
class QPainter;
class QVariantAnimation;

// The screen's controls are reached with Tab, so every one works without a
// mouse; a click leaves the keys with the screen. A focused control takes
// Return or Enter (a held key once) and leaves Space and the letters to the
// screen's own keys.

// The base of the screen's controls: Return or Enter presses the control
// (the first press only, and only one that reaches it while it has the
// focus); every other key and every release go on to the screen. The ring
// of keyboard focus shows once the keyboard moved the focus.
class ScreenButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit ScreenButton(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    // A checkable control shows a state its owner sets (full screen, the
    // sound playing); a click only asks for the change.
    void nextCheckState() override {}
    // A light ring just inside the control's rounded shape, when the
    // keyboard focus is here.
    void paintFocusRing(QPainter &p, qreal radius) const;
};

// A rounded pill holding a row of texts and icons, optionally tappable.
// Used for the streak and category chips and the break label. Given less
// width than it asks for, its texts that may give way do so, last first:
// an elidable one ends in "…" (with too little room even for that it goes),
// a droppable one goes whole; what was cut shows in full as the tooltip.
class PillChip : public ScreenButton {
    Q_OBJECT
public:
    struct Segment {
        enum Kind { Text, Icon } kind = Text;
        QString text;       // the text, or the icon's name
        QFont font;         // for icons only the pixel size counts
        QColor color;
        int gapBefore = 0;  // px before this segment
        enum Squeeze { Keep, Elide, Drop } squeeze = Keep;
    };

    explicit PillChip(QWidget *parent = nullptr);

    void setSegments(const QList<Segment> &segments);
    QList<Segment> segments() const { return m_segments; }
    void setPill(const QColor &background, qreal radius, int padH, int padV);
    // A chip that is not interactive ignores taps and shows no hand cursor.
    void setInteractive(bool interactive);
    bool isInteractive() const { return m_interactive; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // The width with every text that may give way cut down to "…" (those
    // that can be), or left out.
    int squeezedWidth(bool keepEllipsis = true) const;
    // The texts as painted at the current width ("" for one left out).
    QStringList shownTexts() const;

    static Segment text(const QString &text, int pixelSize, const QColor &color, int weight = QFont::Normal,
                        qreal letterSpacing = 0, int gapBefore = 0);
    // A text that may be cut short, or one that may be left out.
    static Segment squeezable(Segment::Squeeze how, const QString &text, int pixelSize, const QColor &color,
                              int weight = QFont::Normal, qreal letterSpacing = 0, int gapBefore = 0);
    static Segment icon(const QString &name, int pixelSize, const QColor &color, int gapBefore = 0);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QSize segmentSize(const Segment &s, const QString &text) const;
    void measure();
    // Fits the texts into the current width.
    void squeeze();

    QList<Segment> m_segments;
    QStringList m_shown; // per segment, what is painted
    QSize m_sizeHint; // measured when the contents change: text measuring is costly
    QColor m_background;
    qreal m_radius = 20;
    int m_padH = 12;
    int m_padV = 6;
    bool m_interactive = true;
};

// A 40 × 40 rounded square with a 20 px icon, as in the screen's corners.
class IconButton : public ScreenButton {
    Q_OBJECT
public:
    IconButton(const QString &icon, QWidget *parent = nullptr);
    void setIcon(const QString &icon);
    QString iconName() const { return m_icon; }
    void setColors(const QColor &background, const QColor &iconColor);
    QSize sizeHint() const override { return {40, 40}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    QColor m_background;
    QColor m_iconColor;
};

// Two contents in one place; switching between them cross-fades over 400 ms.
class CrossFadeSlot : public QWidget {
    Q_OBJECT
public:
    CrossFadeSlot(QWidget *first, QWidget *second, QWidget *parent = nullptr);
    // Shows the second content when true; animates only on a real switch.
    void showSecond(bool second);
    bool showsSecond() const { return m_second; }
    // 0: only the first visible, 1: only the second.
    qreal position() const { return m_position; }
    QVariantAnimation *animation() const { return m_animation; }
    QSize sizeHint() const override;
    // Places both contents again, e.g. after one of them changed its size.
    void relayout();

    static constexpr int kDurationMs = 400;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void apply(qreal t);
    void place(QWidget *w);

    QWidget *m_first;
    QWidget *m_secondWidget;
    QGraphicsOpacityEffect *m_firstOpacity;
    QGraphicsOpacityEffect *m_secondOpacity;
    QVariantAnimation *m_animation;
    bool m_second = false;
    qreal m_position = 0;
};
