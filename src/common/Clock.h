#pragma once

#include <QDateTime>

// The wall clock and the message pump, behind one interface so that tests of the timed
// waits run in milliseconds.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Handles the events that arrive within maxMs, sleeping until the next one; with
    // maxMs <= 0 handles only those already waiting.
    virtual void pumpEvents(int maxMs) = 0;
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override;
    void pumpEvents(int maxMs) override;
};

// Handles events for the given number of seconds; 0 or less returns at once.
void WaitSeconds(Clock& clock, int seconds);

// Milliseconds from now to the deadline, negative once it has passed.
qint64 msecsUntil(const Clock& clock, const QDateTime& deadline);

// The interval at which waits look at a file again.
constexpr int FilePollMs = 75;
