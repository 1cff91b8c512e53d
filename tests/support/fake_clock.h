#pragma once

#include "platform/clock.h"

// A clock that moves only when told to. Moving it moves both of its clocks,
// as time passing does; jumpWall sets the wall clock alone, as a user or a
// network correction does.
class FakeClock final : public Clock {
public:
    explicit FakeClock(qint64 micros = 0) : m_now(micros) {}
    // Local wall time, as the app's local clock would show it.
    explicit FakeClock(const QDateTime &local) : m_now(local.toMSecsSinceEpoch() * 1000) {}

    qint64 nowMicros() const override { return m_now; }
    qint64 bootMicros() const override { return m_boot; }
    void setNow(qint64 micros) { advanceMicros(micros - m_now); }
    void setNow(const QDateTime &dt) { setNow(dt.toMSecsSinceEpoch() * 1000); }
    void advanceMicros(qint64 us)
    {
        m_now += us;
        m_boot += us;
    }
    void advanceMs(qint64 ms) { advanceMicros(ms * 1000); }
    void advanceSeconds(qint64 s) { advanceMicros(s * 1000000); }
    void jumpWall(qint64 micros) { m_now += micros; }

private:
    qint64 m_now;
    qint64 m_boot = 0;
};
