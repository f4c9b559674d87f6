/*
 * Completes delays through the main thread's timers and starts detached threads.
 */
#include "engine/core/Task.h"

#include <thread>

Task<> Delay(double seconds) {
    auto state = std::make_shared<TaskState<void>>();
    MainThread::PostAfter(seconds, [state] { state->Finish(); });
    return Task<>(state);
}

void StartBackgroundThread(std::function<void()> work) {
    // The captured PendingWork stays counted until the closure is destroyed.
    std::thread([work = std::move(work), pending = PendingWork()] { work(); }).detach();
}
