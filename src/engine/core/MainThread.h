#pragma once

#include <chrono>
#include <functional>

/// The queue through which other threads, and timers, reach the main thread.
namespace MainThread {

/// Runs `call` at the next drain. Any thread may post.
void Post(std::function<void()> call);

/// Runs `call` at the first drain after `seconds` of real time. Main thread only.
void PostAfter(double seconds, std::function<void()> call);

/// Runs what has been posted so far, and the timers that are due. The application does this once a frame.
void Drain();

/// Blocks while a `PendingWork` lives and nothing has been posted. False when `limit` ran out first.
bool WaitForWork(std::chrono::milliseconds limit);

/// Drops what is still queued.
void Clear();

}  // namespace MainThread

/// Held while an answer is on its way from another thread. A virtual clock stands still meanwhile, so that a test
/// which runs faster than real time does not time out on a server that answers in a millisecond.
class PendingWork {
public:
    PendingWork();
    PendingWork(const PendingWork&) : PendingWork() {}
    PendingWork& operator=(const PendingWork&) = default;
    ~PendingWork();
};
