#pragma once

#include <typeindex>
#include <unordered_map>

#include "engine/scene/Component.h"

/// Owns every object and component, and calls their hooks. For the engine only: game code uses `scene::`.
class World {
public:
    static World& Get();
    ~World();

    Object& NewObject(std::string name, Object* parent);

    /// Destroys the objects of the scene; with `keptToo`, also those that survive scene loads.
    void DestroyObjects(bool keptToo);

    void RunFixedUpdates();
    void RunFixedStepRoutines();
    void RunUpdates();
    void RunJobs();
    void RunLateUpdates();

    /// Frees what was destroyed. No raw pointer is good across this call.
    void FreeDestroyed();

    /// Calls `visit` for each created component on an active object, in priority order.
    void ForEachActive(const std::function<void(Component&)>& visit);

    /// The components whose type passes `matches`, oldest first.
    std::vector<Component*> Find(bool (*matches)(Component*), Search search) const;

    const std::vector<Object*>& Roots() const { return roots; }
    int ObjectCount() const { return objectCount; }

    /// Changes whenever an object or component is made, destroyed, moved in the tree, activated or deactivated.
    uint64_t TreeVersion() const { return treeVersion; }

private:
    friend class BuildScope;
    friend class Component;
    friend class Object;

    struct TickList {
        Component::Tick tick;
        void (Component::*hook)();
        std::vector<Component*> components;
    };

    void BeginBuild() { ++buildDepth; }
    void EndBuild();

    /// Inside a build, keeps the component for its end and returns true.
    bool Defer(Component& component);
    void Refresh(std::vector<Component*> components);
    void Add(Component& component);
    void NoteEnabled(Component& component) { newlyEnabled.push_back(&component); }
    void NoteTreeChange() { ++treeVersion; }
    void Schedule(std::shared_ptr<JobState> job) { jobs.push_back(std::move(job)); }
    void Bury(Object& object);
    void Bury(Component& component);

    void RunStarts();
    void RunTicks(TickList& list);
    void RunJobsIf(bool (*selected)(const JobState&));
    void ForgetDestroyedComponents();

    std::vector<Object*> roots;
    std::unordered_map<std::type_index, std::vector<Component*>> componentsByType;
    std::vector<Component*> deferred;
    std::vector<Component*> newlyEnabled;
    TickList fixedUpdates{Component::kFixedUpdate, &Component::OnFixedUpdate};
    TickList updates{Component::kUpdate, &Component::OnUpdate};
    TickList lateUpdates{Component::kLateUpdate, &Component::OnLateUpdate};
    std::vector<std::shared_ptr<JobState>> jobs;
    std::vector<std::unique_ptr<Object>> destroyedObjects;
    std::vector<std::unique_ptr<Component>> destroyedComponents;
    bool listsHoldDestroyed = false;
    uint64_t nextSerial = 0;
    uint64_t treeVersion = 0;
    int objectCount = 0;
    int buildDepth = 0;
};
