/*
 * Hands calls from other threads and from timers to whichever code drains the queue. Posted calls
 * and the pending-work count are guarded by one mutex, while the timers are touched without it and
 * so belong to the main thread. Drain runs both, and WaitForWork sleeps on the condition variable
 * that new calls and finished work signal.
 */
#include "engine/core/MainThread.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace {

struct Queue {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::function<void()>> calls;
    int pendingWork = 0;
    std::multimap<double, std::function<void()>> timers;
};

Queue& TheQueue() {
    static Queue& queue = *new Queue;  // Never freed: a background thread may post while the program exits.
    return queue;
}

std::vector<std::function<void()>> TakeCalls() {
    std::scoped_lock lock(TheQueue().mutex);
    return std::exchange(TheQueue().calls, {});
}

}  // namespace

namespace MainThread {

void Post(std::function<void()> call) {
    Queue& queue = TheQueue();
    std::scoped_lock lock(queue.mutex);
    queue.calls.push_back(std::move(call));
    queue.changed.notify_all();
}

void PostAfter(double seconds, std::function<void()> call) {
    TheQueue().timers.emplace(Clock::Realtime() + seconds, std::move(call));
}

void Drain() {
    // The lock is released before the calls run, so one of them may post again without deadlock;
    // what it posts waits for the next drain.
    auto calls = TakeCalls();
    auto& timers = TheQueue().timers;
    while (!timers.empty() && Clock::Reached(timers.begin()->first)) {
        calls.push_back(std::move(timers.extract(timers.begin()).mapped()));
    }
    for (const auto& call : calls) Log::Guard("MainThread", call);
}

bool WaitForWork(std::chrono::milliseconds limit) {
    Queue& queue = TheQueue();
    std::unique_lock lock(queue.mutex);
    // With no pending work this is true at once, even if nothing was posted.
    return queue.changed.wait_for(lock, limit, [&] { return queue.pendingWork == 0 || !queue.calls.empty(); });
}

void Clear() {
    TakeCalls();
    TheQueue().timers.clear();
}

}  // namespace MainThread

PendingWork::PendingWork() {
    std::scoped_lock lock(TheQueue().mutex);
    ++TheQueue().pendingWork;
}

PendingWork::~PendingWork() {
    std::scoped_lock lock(TheQueue().mutex);
    --TheQueue().pendingWork;
    TheQueue().changed.notify_all();
}
