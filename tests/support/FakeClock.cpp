#include "support/FakeClock.h"

#include <QCoreApplication>
#include <QTimerEvent>
#include <algorithm>

void FakeClock::drive(QObject& owner)
{
    driven_.append(&owner);
}

void FakeClock::handleEvents(int maxMs)
{
    ++pumps_;
    noteStartedTimers();
    current_ = current_.addMSecs(std::clamp(maxMs, 1, stepMs));
    fireDueTimers();
    QCoreApplication::processEvents();
    if (onPump)
        onPump();
}

// A timer restarted since the last pump has a new id, and its interval counts from now.
void FakeClock::noteStartedTimers()
{
    for (const QPointer<QObject>& owner : std::as_const(driven_)) {
        if (!owner)
            continue;
        for (QTimer* timer : owner->findChildren<QTimer*>()) {
            const auto found = due_.constFind(timer);
            if (timer->isActive() && (found == due_.cend() || found->timerId != timer->timerId()))
                due_.insert(timer, {timer, timer->timerId(), current_.addMSecs(timer->interval())});
        }
    }
}

// Delivered as the event dispatcher delivers a due timer. The next time is set first: the
// timeout may wait, and its pumps must not deliver it again.
void FakeClock::fireDueTimers()
{
    const QList<QTimer*> timers = due_.keys();
    for (QTimer* timer : timers) {
        const auto found = due_.find(timer);
        if (found == due_.end() || !found->timer || !timer->isActive() ||
            found->timerId != timer->timerId()) {
            due_.remove(timer);
            continue;
        }
        if (found->at > current_)
            continue;
        found->at = current_.addMSecs(timer->interval());
        QTimerEvent event(timer->timerId());
        QCoreApplication::sendEvent(timer, &event);
    }
}
