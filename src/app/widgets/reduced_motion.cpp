/*
 * Keeps the flag in a never-freed singleton; both setters go through update(), which emits
 * changed() only when isOn() flips.
 */
#include "widgets/reduced_motion.h"

ReducedMotion &ReducedMotion::instance()
{
    // Never destroyed: widgets torn down at exit may still ask.
    static auto *const flag = new ReducedMotion;
    return *flag;
}

void ReducedMotion::update(bool on, bool unseen)
{
    const bool before = isOn();
    m_on = on;
    m_unseen = unseen;
    // e.g. setUnseen(true) while m_on is already true leaves isOn() true, so nothing is emitted.
    if (isOn() != before)
        emit changed(isOn());
}

void ReducedMotion::set(bool on)
{
    instance().update(on, instance().m_unseen);
}

void ReducedMotion::setUnseen(bool unseen)
{
    instance().update(instance().m_on, unseen);
}
