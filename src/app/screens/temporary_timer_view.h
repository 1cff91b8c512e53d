#pragma once

#include <QWidget>

class BorritFace;
class BorritRing;
class QLabel;
class StoreContainer;
class TimerProvider;

// A plain view of the timer engine: the progress ring and the mascot face in
// a dial, the kind of period below. Space or a tap on the nose starts and
// pauses, a long hold on the nose resets (or skips a break). Stands in for the
// timer screen.
class TemporaryTimerView : public QWidget {
    Q_OBJECT
public:
    explicit TemporaryTimerView(StoreContainer &stores, QWidget *parent = nullptr);

    BorritRing *ring() const { return m_ring; }
    BorritFace *face() const { return m_face; }

    // The dial's side for a view of this height: 0.4 × height within 220..450.
    static double dialSize(int height);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    void onLongHold();
    void placeDial();

    TimerProvider *m_timer;
    BorritRing *m_ring;
    BorritFace *m_face;
    QLabel *m_kind;
    QLabel *m_hint;
};
