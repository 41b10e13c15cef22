#pragma once

#include "common/Clock.h"

#include <functional>

// A clock that moves only when events are pumped: every pump advances it by the time asked
// for (at most stepMs) at once, so waits of seconds run in microseconds.
class FakeClock final : public Clock
{
public:
    FakeClock() : current_(QDateTime(QDate(2026, 6, 1), QTime(12, 0))) {}

    QDateTime now() const override { return current_; }

    void advance(int ms) { current_ = current_.addMSecs(ms); }
    void set(const QDateTime& now) { current_ = now; }
    int pumps() const { return pumps_; }

    int stepMs = 1000;
    std::function<void()> onPump; // runs after each pump, with the clock already moved

protected:
    void handleEvents(int maxMs) override;

private:
    QDateTime current_;
    int pumps_ = 0;
};
