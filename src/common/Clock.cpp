#include "common/Clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

void Clock::pumpEvents(int maxMs)
{
    if (waitsEnded_)
        throw WaitsEnded();
    handleEvents(maxMs);
    if (waitsEnded_)
        throw WaitsEnded();
}

void SystemClock::handleEvents(int maxMs)
{
    if (maxMs <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    // A local loop sleeps in the event dispatcher until an event or the timer arrives.
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(maxMs);
    // Once the application is quitting, a new loop returns at once: sleep instead of spinning.
    if (loop.exec() != 0) {
        QCoreApplication::processEvents();
        QThread::msleep(std::min(maxMs, FilePollMs));
    }
}

qint64 msecsUntil(const Clock& clock, const QDateTime& deadline)
{
    return clock.now().msecsTo(deadline);
}

void WaitSeconds(Clock& clock, int seconds)
{
    const QDateTime deadline = clock.now().addSecs(seconds);
    for (qint64 left = msecsUntil(clock, deadline); left > 0; left = msecsUntil(clock, deadline))
        clock.pumpEvents(int(left));
}
