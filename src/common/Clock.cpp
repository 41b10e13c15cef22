#include "common/Clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <limits>

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

void Clock::leaveIfEnded() const
{
    if (waitsEnded_)
        throw WaitsEnded();
}

void Clock::pumpEvents(int maxMs)
{
    leaveIfEnded();
    handleEvents(maxMs);
    leaveIfEnded();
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

bool Clock::waitUntil(const QDateTime& deadline, const std::function<bool()>& done, int pollMs)
{
    for (qint64 left = now().msecsTo(deadline); left > 0; left = now().msecsTo(deadline)) {
        if (done())
            return true;
        pumpEvents(int(std::min<qint64>(pollMs, left)));
    }
    return false;
}

// Nothing to look at in between: each pump sleeps until an event or the deadline.
void WaitSeconds(Clock& clock, int seconds)
{
    clock.waitUntil(
        clock.now().addSecs(seconds), [] { return false; }, std::numeric_limits<int>::max());
}
