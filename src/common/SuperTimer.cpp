/*
 * Wraps a precise QTimer that starts with a one-second interval. tick ignores re-entry through
 * ticking_, which a scope guard resets even when a handler throws. In count-down mode tick
 * subtracts the interval from remaining_, which setEnabled reloads from the time value each time
 * the timer starts.
 */
#include "common/SuperTimer.h"

#include <QScopeGuard>

TSuperTimer::TSuperTimer(QObject* parent) : QObject(parent)
{
    timer_.setInterval(1000);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TSuperTimer::tick);
}

void TSuperTimer::setEnabled(bool enabled)
{
    if (enabled == timer_.isActive())
        return;
    if (enabled) {
        remaining_ = timeValue_;
        timer_.start();
    } else {
        timer_.stop();
    }
}

void TSuperTimer::tick()
{
    if (ticking_)
        return;
    ticking_ = true;
    const auto done = qScopeGuard([this] { ticking_ = false; });
    emit OnTimer();
    if (countDown_) {
        // With a time value of 3500 and an interval of 1000, remaining_ goes 2500, 1500, 500,
        // -500. The fourth tick therefore stops the timer and emits OnStop after its OnTimer.
        remaining_ -= timer_.interval();
        if (remaining_ <= 0) {
            timer_.stop();
            emit OnStop();
        }
    }
}
