#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Focus rings show where the keyboard is, so they show only once the
// keyboard has moved the focus: a click or a sheet opened with the mouse
// focuses its control without drawing a ring.
namespace FocusRing {

// True when w has the focus and the focus in its window last moved by key.
bool shown(const QWidget *w);

} // namespace FocusRing

// Keeps the window's "focus moved by key" flag (Qt::WA_KeyboardFocusChange)
// true after Tab and Backtab and false after a mouse press, and repaints the
// focused control when it changes. Qt sets the flag on Tab but never clears
// it. Rows that move with the arrow keys set it themselves.
class KeyboardFocusCue : public QObject {
    Q_OBJECT
public:
    // Watches the window that scope belongs to, for as long as it lives.
    explicit KeyboardFocusCue(QWidget *scope);
    ~KeyboardFocusCue() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void set(bool byKey);

    QPointer<QWidget> m_scope;
};
