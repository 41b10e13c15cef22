#include "app/SessionEnd.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

std::function<void()>& saveOnExit()
{
    static std::function<void()> save;
    return save;
}

void runSaveOnExit()
{
    // Taken first: a save that itself ended the program must not run again.
    const std::function<void()> save = std::exchange(saveOnExit(), nullptr);
    if (save)
        save();
}

} // namespace

SaveAtExit::SaveAtExit(std::function<void()> save)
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
          std::fprintf(stderr, "rudo: %s did not finish within %lld s; ending.\n", step,
                       static_cast<long long>(limit.count() / 1000));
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
