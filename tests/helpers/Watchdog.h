#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

//==============================================================================
/** Ends the test process with a message when it outlives its time limit, so a
    message loop that never returns fails the test there and then instead of
    hanging it until the runner's timeout. A test that is merely stuck in one
    dispatch cannot fail itself: the thread that would report is the one stuck.
*/
class ScopedWatchdog
{
public:
    ScopedWatchdog (std::string whatIsWatched, std::chrono::seconds limit)
        : what (std::move (whatIsWatched)),
          watcher ([this, limit]
          {
              std::unique_lock<std::mutex> lock (mutex);

              if (! finished.wait_for (lock, limit, [this] { return done; }))
              {
                  std::fprintf (stderr, "Failure: %s did not return within %lld s\n",
                                what.c_str(), (long long) limit.count());
                  std::fflush (stderr);
                  std::_Exit (1);
              }
          })
    {
    }

    ~ScopedWatchdog()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            done = true;
        }

        finished.notify_one();
        watcher.join();
    }

private:
    std::string what;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watcher;
};
