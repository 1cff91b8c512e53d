#pragma once

#include <QPushButton>

// A filled (raised) button. The frame's style sheet gives it the accent fill,
// the eye text colour and the padding; the button keeps its corner radius
// within half its height, because Qt drops a style-sheet radius that does not
// fit instead of rounding the ends fully.
class FilledButton : public QPushButton {
    Q_OBJECT
public:
    explicit FilledButton(const QString &text = QString(), QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_radius = -1;
};
