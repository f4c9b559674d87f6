/*
 * Drives a component's hooks and jobs. Refresh compares the switches with what has already run and
 * calls the hooks that are due; Destroy goes through it once more, then runs the destroy hook and
 * hands the component to the world.
 */
#include "engine/scene/Component.h"

#include "engine/core/TypeName.h"
#include "engine/scene/JobState.h"
#include "engine/scene/World.h"

Component::~Component() = default;

std::string Component::TypeName() const {
    return TypeNameOf(typeid(*this));
}

void Component::SetEnabled(bool on) {
    if (std::exchange(enabled, on) != on && object && created) Refresh();
}

void Component::Refresh() {
    const auto isLive = [this] { return object->active && !dying; };
    if (!object->active) StopRoutines();

    if (isLive() && (!created || (enabled && !running)) && World::Get().Defer(*this)) return;
    // Marked before the hook runs, so a Refresh from inside it cannot create twice.
    if (isLive() && !std::exchange(created, true)) RunHook(&Component::OnCreate);

    // Asked again, because the create hook may have deactivated the object or destroyed this
    // component.
    const bool shouldRun = isLive() && enabled;
    if (std::exchange(running, shouldRun) == shouldRun) return;
    if (running) World::Get().NoteEnabled(*this);
    RunHook(running ? &Component::OnEnable : &Component::OnDisable);
}

void Component::RunHook(void (Component::*hook)()) {
    try {
        (this->*hook)();
    } catch (...) {
        Log::Exception(TypeName());
    }
}

void Component::Destroy() {
    if (std::exchange(dying, true)) return;
    // With `dying` set this can only lead to the disable hook, which thus comes before the destroy
    // hook.
    Refresh();
    RunDestroyHook();
    Bury();
}

void Component::RunDestroyHook() {
    StopRoutines();
    if (created) RunHook(&Component::OnDestroy);
}

void Component::Bury() {
    CancelCalls();
    std::erase(object->components, this);
    Expire();
    World::Get().Bury(*this);
}

Job Component::Start(Routine routine) {
    if (dying) return {};
    if (!object->active) {
        Log::Warning("[{}] A routine cannot start on the inactive object \"{}\".", TypeName(), object->name);
        return {};
    }
    const auto state = std::make_shared<JobState>(*this, std::move(routine));
    // Listed before its first stretch runs, so StopRoutines called from inside the routine finds
    // it.
    const Job job = Schedule(state);
    state->Run();
    return job;
}

Job Component::CallAfter(double seconds, std::function<void()> call) {
    return CallEvery(seconds, 0, std::move(call));
}

Job Component::CallEvery(double firstDelay, double period, std::function<void()> call) {
    if (dying) return {};
    return Schedule(std::make_shared<JobState>(*this, std::move(call), firstDelay, period));
}

Job Component::Schedule(std::shared_ptr<JobState> job) {
    std::erase_if(jobs, [](const auto& other) { return other->stopped; });
    jobs.push_back(job);
    World::Get().Schedule(job);
    return Job(job);
}

void Component::StopRoutines() {
    StopJobs(true);
}

void Component::CancelCalls() {
    StopJobs(false);
}

void Component::StopJobs(bool routines) {
    // Walks a copy, so that a change to `jobs` during a stop cannot upset the loop.
    for (const auto& job : std::vector(jobs)) {
        if (job->isRoutine == routines) job->Stop();
    }
}
