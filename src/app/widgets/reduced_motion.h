#pragma once

#include <QObject>

// Whether the interface moves less, for the whole process: with it on,
// whatever would blink, wiggle, slide or fade shows its end state at once.
// Timings, sounds and colours do not change. The app sets it from the
// desktop's preference and the Animations setting; widgets read it when they
// would start to move, and those that move on their own (the idle nose) follow
// its changes.
class ReducedMotion : public QObject {
    Q_OBJECT
public:
    static ReducedMotion &instance();
    static bool isOn() { return instance().m_on; }
    static void set(bool on);

signals:
    void changed(bool on);

private:
    ReducedMotion() = default;
    bool m_on = false;
};
