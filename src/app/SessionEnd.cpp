#include "app/SessionEnd.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

std::function<bool()>& saveOnExit()
{
    static std::function<bool()> save;
    return save;
}

// Once saved, the program ends at once, with the code exit() was given: the destructors that
// exit() would run next can crash in the player's threads, which still work on the display
// that has gone.
void runSaveOnExit()
{
    // Taken first: a save that itself ended the program must not run again.
    const std::function<bool()> save = std::exchange(saveOnExit(), nullptr);
    if (save && save())
        std::_Exit(1);
}

} // namespace

SaveAtExit::SaveAtExit(std::function<bool()> save)
{
    static const bool registered = std::atexit(runSaveOnExit) == 0;
    if (registered)
        saveOnExit() = std::move(save);
}

SaveAtExit::~SaveAtExit()
{
    saveOnExit() = nullptr;
}

ExitWatchdog::ExitWatchdog(std::chrono::milliseconds limit, const char* step)
    : thread_([this, limit, step] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (finished_.wait_for(lock, limit, [this] { return done_; }))
              return;
          std::fprintf(stderr, "rudo: %s did not finish within %g s; ending.\n", step,
                       std::chrono::duration<double>(limit).count());
          // Not exit(): its handlers would wait for the same hung step.
          std::_Exit(1);
      })
{
}

ExitWatchdog::~ExitWatchdog()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
    }
    finished_.notify_one();
    thread_.join();
}
