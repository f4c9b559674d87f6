#pragma once

#include "engine/scene/Routine.h"

class Component;

/// A started routine or a delayed call, as the world schedules it.
struct JobState {
    JobState(const Component& owner, Routine routine);
    JobState(const Component& owner, std::function<void()> call, double delay, double period);

    void BeginWait(Wait next);

    /// Resumes the routine, or makes the call, if its wait is over.
    void RunIfDue();
    void Run();
    void Stop();

    const Component& owner;
    const bool isRoutine;
    bool stopped = false;
    Wait wait;
    Routine::Handle innermost;

private:
    bool IsDue() const;
    void Resume();
    void Call();

    Routine routine;
    std::function<void()> call;
    double period = 0;  ///< s; 0 for a single call
    double due = 0;
    int64_t waitFrame = 0;
    bool running = false;
};
