#include "providers/timer_provider.h"
#include "support/fake_platform.h"

#include <QTest>

// One engine tick while running: the clock read, the end check and the
// notification with a listener that formats the countdown as a view would.
class TimerTickBench : public QObject {
    Q_OBJECT

private slots:
    void tickWithNotification()
    {
        FakeClock clock(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        FakePreferenceStore prefs;
        FakeKeepAwake lock;
        TimerProvider timer(clock, prefs, lock);
        QCoreApplication::processEvents();
        QString shown;
        double progress = 0;
        QObject::connect(&timer, &Store::changed, [&] {
            shown = timer.formattedMinutes() + QLatin1Char(':') + timer.formattedSeconds();
            progress = timer.progress();
        });
        timer.toggleTimer();
        QBENCHMARK {
            clock.advanceMicros(16);
            timer.tick();
        }
        QVERIFY(timer.isRunning());
        QVERIFY(progress < 1.0);
        QVERIFY(!shown.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TimerTickBench)
#include "bench_timer_tick.moc"
