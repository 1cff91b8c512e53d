/*
 * Derives local time and per-day keys from the abstract clock readings, and reads the system's
 * wall clock and a span clock.
 */
#include "platform/clock.h"

#include <chrono>

#ifdef Q_OS_LINUX
#include <time.h>
#endif

QDateTime Clock::nowLocal() const
{
    // Floor division so instants before the epoch still round down.
    const qint64 us = nowMicros();
    // Worked case: -1500 µs gives -((1500 + 999) / 1000) = -2 ms, and 1500 µs gives 1 ms.
    const qint64 ms = us >= 0 ? us / 1000 : -((-us + 999) / 1000);
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
}

QString Clock::dateKey(const QDate &date)
{
    // Month and day are zero-padded to two digits; the year is written as it is.
    return QStringLiteral("%1-%2-%3")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

qint64 SystemClock::nowMicros() const
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

qint64 SystemClock::bootMicros() const
{
#ifdef Q_OS_LINUX
    // CLOCK_BOOTTIME goes on through suspend, where CLOCK_MONOTONIC stops.
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0)
        return qint64(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
#endif
    using namespace std::chrono;
    // Used when CLOCK_BOOTTIME is unavailable or its read fails; this fallback may not count
    // suspended time.
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
