#include "widgets/reduced_motion.h"

ReducedMotion &ReducedMotion::instance()
{
    // Never destroyed: widgets torn down at exit may still ask.
    static auto *const flag = new ReducedMotion;
    return *flag;
}

void ReducedMotion::set(bool on)
{
    ReducedMotion &flag = instance();
    if (flag.m_on == on)
        return;
    flag.m_on = on;
    emit flag.changed(on);
}
