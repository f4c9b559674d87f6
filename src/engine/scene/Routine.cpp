/*
 * Links routines that await each other into one job, so that the scheduler resumes only the
 * innermost and control climbs back as each finishes.
 */
#include "engine/scene/Routine.h"

#include "engine/scene/JobState.h"

bool Job::IsRunning() const {
    const auto job = state.lock();
    return job && !job->stopped;
}

void Job::Stop() {
    if (const auto job = std::exchange(state, {}).lock()) job->Stop();
}

void Routine::WaitAwaiter::await_suspend(Handle routine) {
    JobState& job = *routine.promise().job;
    job.innermost = routine;
    job.BeginWait(std::move(wait));
}

Routine::Handle Routine::ChildAwaiter::await_suspend(Handle caller) const {
    child.promise().job = caller.promise().job;
    child.promise().caller = caller;
    // Returning the handle starts the child at once, within the caller's turn.
    return child;
}

void Routine::ChildAwaiter::await_resume() const {
    if (child.promise().failure) std::rethrow_exception(child.promise().failure);
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) const noexcept {
    const promise_type& promise = finished.promise();
    // If the job was stopped meanwhile, the caller is not resumed; control returns to
    // `JobState::Resume`.
    if (promise.caller && !promise.job->stopped) return promise.caller;
    return std::noop_coroutine();
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Job other) {
    // A job that has already ended does not suspend the routine.
    return {Until([other] { return !other.IsRunning(); })};
}
