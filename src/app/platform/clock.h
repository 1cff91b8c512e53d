#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

// The wall clock, and beside it a clock for measuring spans. Every "now" in
// the app comes from here so tests can move time.
class Clock {
public:
    Clock() = default;
    virtual ~Clock() = default;
    Clock(const Clock &) = delete;
    Clock &operator=(const Clock &) = delete;

    // Microseconds since the Unix epoch.
    virtual qint64 nowMicros() const = 0;
    // Microseconds on a clock that counts time spent suspended and never
    // jumps when the wall clock is set; only differences between readings mean anything.
    virtual qint64 bootMicros() const = 0;

    // Local date-time of nowMicros(), millisecond resolution.
    QDateTime nowLocal() const;

    // "YYYY-MM-DD" of a local date; the form every per-day key uses.
    static QString dateKey(const QDate &date);
};

// The system clock.
class SystemClock final : public Clock {
public:
    qint64 nowMicros() const override;
    qint64 bootMicros() const override;
};
