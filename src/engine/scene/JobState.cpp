#include "engine/scene/JobState.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Time.h"

namespace {

constexpr double kRounding = 1e-6;  ///< s, within which real time has come to a wait's end

}  // namespace

JobState::JobState(const Component& owner, Routine started)
    : owner(owner), isRoutine(true), innermost(started.handle), routine(std::move(started)) {
    innermost.promise().job = this;
}

JobState::JobState(const Component& owner, std::function<void()> call, double delay, double period)
    : owner(owner), isRoutine(false), call(std::move(call)), period(period) {
    BeginWait(Seconds(delay));
}

void JobState::BeginWait(Wait next) {
    wait = std::move(next);
    waitFrame = Time::Frame();
    due = (wait.kind == Wait::Kind::RealTime ? Time::Unscaled() : Time::Now()) + wait.seconds;
}

bool JobState::IsDue() const {
    if (wait.kind == Wait::Kind::FixedStep) return true;
    if (waitFrame == Time::Frame()) return false;
    switch (wait.kind) {
        // By the same rule as the game's own deadlines, so that a routine that waits out a deadline's seconds finds
        // it come.
        case Wait::Kind::GameTime: return Time::Reached(due);
        case Wait::Kind::RealTime: return Time::Unscaled() + kRounding >= due;
        case Wait::Kind::Condition: return wait.condition();
        default: return true;
    }
}

void JobState::RunIfDue() {
    try {
        if (!stopped && IsDue()) Run();
    } catch (...) {
        Log::Exception(owner.TypeName());
        Stop();
    }
}

void JobState::Run() {
    running = true;
    try {
        isRoutine ? Resume() : Call();
    } catch (...) {
        Log::Exception(owner.TypeName());
    }
    running = false;
    if (stopped) Stop();
}

void JobState::Resume() {
    innermost.resume();
    if (!routine.handle.done()) return;
    stopped = true;
    if (const auto failure = routine.handle.promise().failure) std::rethrow_exception(failure);
}

void JobState::Call() {
    stopped = period <= 0;
    due = std::max(due + period, Time::Now());
    call();
}

void JobState::Stop() {
    stopped = true;
    if (running) return;  // A routine cannot be freed under its own feet; `Run` does it at the next wait.
    wait = {};
    routine = {};
    call = {};
}
