#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// The end of a session that the window does not see coming. When the display goes away (a
// logout, an X server that dies), Qt ends the program with exit() from inside its event
// handling, and the window never closes; and the player may hang for good in stopping, inside
// its video output, once its window is gone.

// While it lives, the program's exit runs save first: the window's save of its settings and
// its place in the file, for an exit that did not close the window. A save that returns true
// has found the session cut off, and the program then ends at once, as exit(1).
class SaveAtExit
{
public:
    explicit SaveAtExit(std::function<bool()> save);
    ~SaveAtExit();
    SaveAtExit(const SaveAtExit&) = delete;
    SaveAtExit& operator=(const SaveAtExit&) = delete;
};

// Ends the program, saying so on standard error, if it still lives after limit: for a last
// step that may hang once everything worth keeping has been saved.
class ExitWatchdog
{
public:
    ExitWatchdog(std::chrono::milliseconds limit, const char* step);
    ~ExitWatchdog();
    ExitWatchdog(const ExitWatchdog&) = delete;
    ExitWatchdog& operator=(const ExitWatchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    std::thread thread_;
};
