#pragma once

#include <QObject>

// Whether the interface moves less, for the whole process: with it on,
// whatever would blink, wiggle, slide or fade shows its end state at once.
// Timings, sounds and colours do not change. The app sets it from the
// desktop's preference and the Animations setting; widgets read it when they
// would start to move, and those that move on their own (the idle nose) follow
// its changes.
//
// It is also on while nobody can see the window (minimised, covered, under the
// screen saver): motion no one sees is only cost.
class ReducedMotion : public QObject {
    Q_OBJECT
public:
    static ReducedMotion &instance();
    static bool isOn() { return instance().m_on || instance().m_unseen; }
    // The user's or the desktop's wish alone.
    static bool isPreferred() { return instance().m_on; }
    static bool isUnseen() { return instance().m_unseen; }
    static void set(bool on);
    static void setUnseen(bool unseen);

signals:
    // isOn() changed.
    void changed(bool on);

private:
    ReducedMotion() = default;
    void update(bool on, bool unseen);
    bool m_on = false;
    bool m_unseen = false;
};
