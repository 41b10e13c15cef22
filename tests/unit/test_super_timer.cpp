#include "common/Clock.h"
#include "common/SuperTimer.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Short intervals keep these real-time tests in the tens of milliseconds.
class TestSuperTimer : public QObject
{
    Q_OBJECT
private slots:
    void ticksWhileEnabled()
    {
        TSuperTimer timer;
        timer.setInterval(20);
        QSignalSpy ticks(&timer, &TSuperTimer::OnTimer);
        QCOMPARE(timer.interval(), 20);
        timer.setEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 3, 2000);
        timer.setEnabled(false);
        const int count = ticks.count();
        QTest::qWait(80);
        QCOMPARE(ticks.count(), count);
    }

    void defaultIntervalIsOneSecond()
    {
        TSuperTimer timer;
        QCOMPARE(timer.interval(), 1000);
    }

    void ticksNeverOverlapWhenAHandlerPumpsEvents()
    {
        TSuperTimer timer;
        timer.setInterval(10);
        SystemClock clock;
        int running = 0;
        int deepest = 0;
        int ticks = 0;
        connect(&timer, &TSuperTimer::OnTimer, this, [&] {
            ++running;
            deepest = std::max(deepest, running);
            ++ticks;
            clock.pumpEvents(60); // a nested wait spanning several intervals
            --running;
        });
        timer.setEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 3, 3000);
        timer.setEnabled(false);
        QCOMPARE(deepest, 1);
    }

    void countDownFiresOnStopOnceAtTheFirstTick()
    {
        TSuperTimer timer;
        timer.setInterval(20);
        timer.setCountDown(true);
        QSignalSpy stops(&timer, &TSuperTimer::OnStop);
        timer.setEnabled(true);
        QTRY_COMPARE_WITH_TIMEOUT(stops.count(), 1, 2000);
        QVERIFY(!timer.enabled());
        QTest::qWait(80);
        QCOMPARE(stops.count(), 1);
    }

    void countDownUsesUpItsTimeValue()
    {
        TSuperTimer timer;
        timer.setInterval(20);
        timer.setCountDown(true);
        timer.setTimeValue(60);
        QSignalSpy ticks(&timer, &TSuperTimer::OnTimer);
        QSignalSpy stops(&timer, &TSuperTimer::OnStop);
        timer.setEnabled(true);
        QTRY_COMPARE_WITH_TIMEOUT(stops.count(), 1, 2000);
        QCOMPARE(ticks.count(), 3);
    }

    void enablingARunningTimerChangesNothing()
    {
        TSuperTimer timer;
        timer.setInterval(40);
        timer.setCountDown(true);
        timer.setTimeValue(80);
        QSignalSpy ticks(&timer, &TSuperTimer::OnTimer);
        QSignalSpy stops(&timer, &TSuperTimer::OnStop);
        // Enabled again right after the first tick: a check from outside could come only after a
        // busy machine had let the second tick through as well. A zero timer falls due before
        // the next tick.
        connect(&timer, &TSuperTimer::OnTimer, this, [&] {
            if (ticks.count() == 1) // a restart would add a third tick
                QTimer::singleShot(0, &timer, [&timer] { timer.setEnabled(true); });
        });
        timer.setEnabled(true);
        QTRY_COMPARE_WITH_TIMEOUT(stops.count(), 1, 2000);
        QCOMPARE(ticks.count(), 2);
    }
};

QTEST_MAIN(TestSuperTimer)
#include "test_super_timer.moc"
