#pragma once

#include <QDateTime>
#include <exception>
#include <functional>

// Thrown out of a wait once the window has closed: it ends the handler that waited, and
// nothing after the wait runs. The handler guards let it pass silently.
class WaitsEnded : public std::exception
{
public:
    const char* what() const noexcept override { return "the window has closed"; }
};

// The interval at which waits look at a file again.
constexpr int FilePollMs = 75;

// The wall clock and the message pump, behind one interface so that tests of the timed
// waits run in milliseconds. Every wait goes through waitUntil, so the rule for waits is kept
// in one place: a wait sleeps between events, and once the window has closed it ends at the
// next pump.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Handles the events that arrive within maxMs, sleeping until the next one; with
    // maxMs <= 0 handles only those already waiting. Throws WaitsEnded once waits have ended,
    // also when they end while these events are handled.
    void pumpEvents(int maxMs);
    // While now is before the deadline: true as soon as done() holds, tested before each
    // pump; false once the deadline is reached. Each pump sleeps at most pollMs.
    bool waitUntil(const QDateTime& deadline, const std::function<bool()>& done,
                   int pollMs = FilePollMs);
    // Throws WaitsEnded once waits have ended: for the step after a dialog, which waits in a
    // loop of its own.
    void leaveIfEnded() const;
    // From now on every wait ends: the window has closed.
    void endWaits() { waitsEnded_ = true; }
    bool waitsEnded() const { return waitsEnded_; }

protected:
    virtual void handleEvents(int maxMs) = 0;

private:
    bool waitsEnded_ = false;
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override;

protected:
    void handleEvents(int maxMs) override;
};

// Handles events for the given number of seconds; 0 or less returns at once.
void WaitSeconds(Clock& clock, int seconds);
