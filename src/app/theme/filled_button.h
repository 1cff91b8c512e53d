#pragma once

#include <QPushButton>

// A filled (raised) button in the frame's theme: the accent (the palette's
// Highlight) as fill, the eye text colour (BrightText) for the label, padding
// of 50 by 16 and round ends (corner radius 50, at most half the height).
// Painted here rather than by a style sheet: a style sheet anywhere above a
// widget freezes the palette it inherits, which would stop theme changes.
class FilledButton : public QPushButton {
    Q_OBJECT
public:
    explicit FilledButton(const QString &text = QString(), QWidget *parent = nullptr);

    // The theme's shape unless a view asks for its own.
    void setShape(int paddingH, int paddingV, qreal radius);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_paddingH;
    int m_paddingV;
    qreal m_radius;
};
