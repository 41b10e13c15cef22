#pragma once

#include <QString>
#include <functional>

class Dialogs;

// Runs a handler from the message loop: an error abandons it and is shown in the standard
// error box. A wait ended by the closing of the window ends it silently.
void runGuarded(Dialogs& dialogs, const std::function<void()>& handler);

// Runs a handler whose errors are swallowed silently (closing, the stop event). A wait ended
// by the closing of the window is no error: it goes on to the guard of the handler this runs
// in, so that handler stops too.
void runSilently(const std::function<void()>& handler);

// Runs a timer handler. An error is shown once: the same text is not shown again until a
// run has ended without error, so a fault that repeats every second does not bury the user
// in boxes; the timer keeps ticking.
class TimerErrorReporter
{
public:
    explicit TimerErrorReporter(Dialogs& dialogs) : dialogs_(dialogs) {}
    void run(const std::function<void()>& handler);

private:
    Dialogs& dialogs_;
    QString lastShown_;
};

// The text of whatever was thrown.
QString errorText(const std::exception& error);
