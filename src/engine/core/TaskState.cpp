/*
 * Resumes the waiters of a finished task, passes on its failure, and tracks coroutine frames until
 * they are destroyed.
 */
#include "engine/core/TaskState.h"

#include "engine/core/Log.h"

namespace {

std::vector<std::coroutine_handle<>>& UnfinishedFrames() {
    static std::vector<std::coroutine_handle<>> frames;
    return frames;
}

}  // namespace

TaskStateBase::~TaskStateBase() {
    if (!failureSeen) Log::Guard("Task", [this] { RethrowFailure(); });
}

void TaskStateBase::Finish() {
    done = true;
    while (!waiters.empty()) {
        const std::coroutine_handle<> waiter = waiters.front();
        // Removed before it resumes, since resuming may free the waiter's frame or change this
        // list.
        waiters.erase(waiters.begin());
        waiter.resume();
    }
}

void TaskStateBase::RethrowFailure() {
    if (!failure) return;
    failureSeen = true;
    std::rethrow_exception(failure);
}

void TaskFrame::Enlist(std::coroutine_handle<> coroutine) {
    UnfinishedFrames().push_back(handle = coroutine);
}

TaskFrame::~TaskFrame() {
    std::erase(UnfinishedFrames(), handle);
}

// Destroying a frame runs its TaskFrame destructor, which takes it off the list, so the loop ends.
void TaskFrame::DestroyAll() {
    while (!UnfinishedFrames().empty()) UnfinishedFrames().back().destroy();
}
