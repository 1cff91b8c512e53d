#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>

class QKeyEvent;
class QWidget;
class QWindow;

// A held key acts once: presses of a key that is already down never reach
// the widgets of one window, until that key is released. Some repeats come
// as fresh presses (on X11 a busy connection turns a repeat's fake release
// and press into real ones), so keys are tracked, not only flags trusted.
// Text fields keep their repeats: holding Backspace there erases on.
class HeldKeyFilter : public QObject {
    Q_OBJECT
public:
    // Watches the window that scope belongs to, for as long as it lives.
    explicit HeldKeyFilter(QWidget *scope);
    ~HeldKeyFilter() override;

    bool isDown(int key) const { return m_down.contains(key); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static int identity(const QKeyEvent *event);
    static bool focusTakesText(QWindow *window);

    QPointer<QWidget> m_scope;
    QSet<int> m_down;
};
