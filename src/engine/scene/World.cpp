/*
 * Runs the life of components from creation to freeing. Enabled components wait in `newlyEnabled`
 * until `RunStarts` starts them and files them in the tick lists, which the frame's phases then
 * walk in priority order. Destroyed objects and components are only set aside, so raw pointers in
 * lists and running loops stay readable until `FreeDestroyed`. That call must therefore come when
 * no such loop is running.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/core/RunLocal.h"
#include "engine/scene/JobState.h"

namespace {

RunLocal<World> world;

// Lower priorities come first, and the stable sort keeps equal ones in the order they came.
void SortByPriority(std::vector<Component*>& components) {
    if (!std::ranges::is_sorted(components, {}, &Component::Priority)) {
        std::ranges::stable_sort(components, {}, &Component::Priority);
    }
}

bool WaitsForFixedStep(const JobState& job) {
    return job.wait.kind == Wait::Kind::FixedStep;
}

}  // namespace

World& World::Get() {
    return *world;
}

World::~World() {
    DestroyObjects(true);
    TaskFrame::DestroyAll();
    FreeDestroyed();
}

// The world holds the new object by raw pointer; a `unique_ptr` takes it over only in `Bury`.
Object& World::NewObject(std::string name, Object* parent) {
    auto* object = new Object(std::move(name));
    object->parent = parent;
    object->active = !parent || parent->active;
    object->Siblings().push_back(object);
    ++objectCount;
    NoteTreeChange();
    return *object;
}

void World::DestroyObjects(bool keptToo) {
    const auto goes = [keptToo](const Object* root) { return keptToo || !root->kept; };
    // Hooks may make new objects, hence the outer loop. Newest first: what came later tends to use what came before.
    while (std::ranges::any_of(roots, goes)) {
        // Walks a copy, as destroying changes `roots`. An object that a hook has meanwhile given a
        // parent is no longer a root and is skipped.
        for (Object* root : std::vector(roots.rbegin(), roots.rend())) {
            if (!root->parent && goes(root)) root->Destroy();
        }
    }
}

// Only the end of the outermost build refreshes the deferred components. The list is emptied
// first, so a build begun by one of their hooks collects into a fresh one.
void World::EndBuild() {
    if (--buildDepth == 0) Refresh(std::exchange(deferred, {}));
}

bool World::Defer(Component& component) {
    if (buildDepth > 0) deferred.push_back(&component);
    return buildDepth > 0;
}

void World::Refresh(std::vector<Component*> components) {
    NoteTreeChange();
    SortByPriority(components);
    for (Component* component : components) component->Refresh();
}

void World::Add(Component& component) {
    // Serials only grow, which is how `Find` can return the oldest first.
    component.serial = nextSerial++;
    componentsByType[typeid(component)].push_back(&component);
    NoteTreeChange();
}

void World::Bury(Object& object) {
    destroyedObjects.emplace_back(&object);
    --objectCount;
    NoteTreeChange();
}

void World::Bury(Component& component) {
    destroyedComponents.emplace_back(&component);
    listsHoldDestroyed = true;
    NoteTreeChange();
}

void World::RunStarts() {
    // A start hook may enable further components, so this repeats until none are left.
    while (!newlyEnabled.empty()) {
        std::vector<Component*> batch = std::exchange(newlyEnabled, {});
        SortByPriority(batch);
        for (Component* component : batch) {
            // It may have been disabled since it was queued.
            if (!component->running) continue;
            if (!std::exchange(component->started, true)) component->RunHook(&Component::OnStart);
            for (TickList* list : {&fixedUpdates, &updates, &lateUpdates}) {
                // A component that was disabled and enabled again between two runs of a list is
                // still in it; `listedTicks` prevents a second entry.
                if (!(component->usedTicks & list->tick) || (component->listedTicks & list->tick)) continue;
                component->listedTicks |= list->tick;
                const auto place =
                    std::ranges::upper_bound(list->components, component->Priority(), {}, &Component::Priority);
                // Goes behind its equals: a new 10 among 0, 10, 10, 20 lands just before the 20.
                list->components.insert(place, component);
            }
        }
    }
}

void World::RunTicks(TickList& list) {
    // Starts come before the loop, so the list does not grow while it is walked. What a tick hook
    // enables waits in `newlyEnabled` for the next `RunTicks`.
    RunStarts();
    for (Component* component : list.components) {
        if (component->running && component->started) component->RunHook(list.hook);
    }
    std::erase_if(list.components, [&list](Component* component) {
        const bool leaves = !component->running || !(component->usedTicks & list.tick);
        // Clearing the bit lets `RunStarts` list the component again once it is re-enabled.
        if (leaves) component->listedTicks &= ~list.tick;
        return leaves;
    });
}

void World::RunFixedUpdates() {
    RunTicks(fixedUpdates);
}

void World::RunUpdates() {
    RunTicks(updates);
}

void World::RunLateUpdates() {
    RunTicks(lateUpdates);
}

void World::RunFixedStepRoutines() {
    RunJobsIf(WaitsForFixedStep);
}

void World::RunJobs() {
    RunJobsIf([](const JobState& job) { return !job.isRoutine; });
    RunJobsIf([](const JobState& job) { return job.isRoutine && !WaitsForFixedStep(job); });
}

void World::RunJobsIf(bool (*selected)(const JobState&)) {
    // By index: jobs that start meanwhile are appended, and wait for the next round.
    for (size_t i = 0, count = jobs.size(); i < count; ++i) {
        // Stopped jobs stay in `jobs` until `FreeDestroyed`, so the count taken at the start
        // remains valid.
        if (selected(*jobs[i])) jobs[i]->RunIfDue();
    }
}

void World::ForgetDestroyedComponents() {
    const auto isDestroyed = [](const Component* component) { return !component->IsAlive(); };
    for (TickList* list : {&fixedUpdates, &updates, &lateUpdates}) std::erase_if(list->components, isDestroyed);
    for (auto& [type, components] : componentsByType) std::erase_if(components, isDestroyed);
    std::erase_if(newlyEnabled, isDestroyed);
}

void World::FreeDestroyed() {
    std::erase_if(jobs, [](const auto& job) { return job->stopped; });
    // The lists must drop their pointers before the memory behind them goes.
    if (std::exchange(listsHoldDestroyed, false)) ForgetDestroyedComponents();
    // While an object has keep tokens, it and its components wait for a later call.
    std::erase_if(destroyedComponents, [](const auto& component) { return component->object->keepTokens == 0; });
    // An object goes only after its components, which point at it.
    std::erase_if(destroyedObjects, [this](const auto& object) {
        return object->keepTokens == 0 && std::ranges::none_of(destroyedComponents, [&](const auto& component) {
                   return component->object == object.get();
               });
    });
}

void World::ForEachActive(const std::function<void(Component&)>& visit) {
    std::vector<Component*> components = Find([](Component*) { return true; }, Search::ActiveOnly);
    SortByPriority(components);
    for (Component* component : components) {
        // Checked again here, since an earlier visit may have destroyed this component.
        if (!component->created || component->dying) continue;
        try {
            visit(*component);
        } catch (...) {
            Log::Exception(component->TypeName());
        }
    }
}

std::vector<Component*> World::Find(bool (*matches)(Component*), Search search) const {
    std::vector<Component*> found;
    for (const auto& [type, components] : componentsByType) {
        // Components in one list share a type, so testing the first answers for all of them.
        if (components.empty() || !matches(components.front())) continue;
        std::ranges::copy_if(components, std::back_inserter(found), [search](const Component* component) {
            return component->IsAlive() && (component->object->active || search == Search::IncludeInactive);
        });
    }
    // The map has no useful order, so age order is restored here.
    std::ranges::sort(found, {}, &Component::serial);
    return found;
}
