#pragma once

#include "platform/clock.h"

// A clock that moves only when told to.
class FakeClock final : public Clock {
public:
    explicit FakeClock(qint64 micros = 0) : m_now(micros) {}
    // Local wall time, as the app's local clock would show it.
    explicit FakeClock(const QDateTime &local) : m_now(local.toMSecsSinceEpoch() * 1000) {}

    qint64 nowMicros() const override { return m_now; }
    void setNow(qint64 micros) { m_now = micros; }
    void setNow(const QDateTime &dt) { m_now = dt.toMSecsSinceEpoch() * 1000; }
    void advanceMicros(qint64 us) { m_now += us; }
    void advanceMs(qint64 ms) { m_now += ms * 1000; }
    void advanceSeconds(qint64 s) { m_now += s * 1000000; }

private:
    qint64 m_now;
};
