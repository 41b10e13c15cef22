#pragma once

#include "common/Clock.h"

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <functional>

// A clock that moves only when events are pumped: every pump advances it by the time asked
// for (at most stepMs) at once, so waits of seconds run in microseconds. The timers it drives
// fire by its time inside those waits, as real timers fire inside a real wait.
class FakeClock final : public Clock
{
public:
    FakeClock() : current_(QDateTime(QDate(2026, 6, 1), QTime(12, 0))) {}

    QDateTime now() const override { return current_; }

    void advance(int ms) { current_ = current_.addMSecs(ms); }
    void set(const QDateTime& now) { current_ = now; }
    int pumps() const { return pumps_; }
    // From now on the QTimers of owner (its own and its children's) time out by this clock
    // whenever a pump moves it past their interval, counted from the pump that first saw them
    // running.
    void drive(QObject& owner);

    int stepMs = 1000;
    std::function<void()> onPump; // runs after each pump, with the clock already moved

protected:
    void handleEvents(int maxMs) override;

private:
    struct Due
    {
        QPointer<QTimer> timer; // gone once the timer is deleted
        int timerId;
        QDateTime at;
    };
    void noteStartedTimers();
    void fireDueTimers();

    QDateTime current_;
    QList<QPointer<QObject>> driven_;
    QHash<QTimer*, Due> due_;
    int pumps_ = 0;
};
