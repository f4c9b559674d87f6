#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

class Collider;
struct Collision;

/// A behaviour on an `Object`. Override the hooks it needs; an exception that leaves one is logged.
class Component : public Referable {
public:
    /// The priority of bodies, colliders, renderers and widgets, which are ready before any game code runs.
    static constexpr int kEnginePriority = -1000;

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    /// Not to be used in a constructor.
    Object& GetObject() const { return *object; }
    bool HasTag(std::string_view tag) const { return object->HasTag(tag); }
    std::string TypeName() const;

    template <class T>
    T* Get() const {
        return object->Get<T>();
    }
    template <class T>
    T* GetInParent() const {
        return object->GetInParent<T>();
    }
    template <class T>
    T* GetInChildren(Search search = Search::ActiveOnly) const {
        return object->GetInChildren<T>(search);
    }

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool on);

    /// True from the enable hook to the disable hook.
    bool IsActiveAndEnabled() const { return running; }

    /// Destroys this component alone.
    void Destroy();

    /// Runs `routine` up to its first wait, and on from there in later frames. Not on an inactive object.
    Job Start(Routine routine);
    void StopRoutines();

    /// Calls after `seconds` of game time, unless the component is destroyed or the job stopped first.
    Job CallAfter(double seconds, std::function<void()> call);
    Job CallEvery(double firstDelay, double period, std::function<void()> call);
    void CancelCalls();

    /// Types with a lower priority run each hook first; equal ones run in the order they were enabled.
    virtual int Priority() const { return 0; }

    /// Adds a copy of this component to `clone`, for `scene::Clone`. By default a component is left out of clones.
    virtual void CloneOnto(Object& /*clone*/) const {}

    std::shared_ptr<const void> KeepInMemory() const { return object->KeepInMemory(); }

    /// Contact hooks, called by the physics on the components of the collider's object and of its body's.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    /// Once, when the object is first active, even if the component is disabled. Its fields are filled by then.
    virtual void OnCreate() {}
    virtual void OnEnable() {}

    /// Once, after every create hook of the scene and before this component's first step or update.
    virtual void OnStart() {}
    virtual void OnDisable() {}

    /// Only for a component whose create hook has run. Handles to it are still valid.
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Application;
    friend class Object;
    friend class World;

    enum Tick : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };

    // A type that does not override one of these is called once and then never again.
    virtual void OnFixedUpdate() { usedTicks &= ~kFixedUpdate; }
    virtual void OnUpdate() { usedTicks &= ~kUpdate; }
    virtual void OnLateUpdate() { usedTicks &= ~kLateUpdate; }

    /// Runs whichever of the create, enable and disable hooks the switches now call for.
    void Refresh();
    void RunHook(void (Component::*hook)());
    void RunDestroyHook();
    void Bury();
    Job Schedule(std::shared_ptr<JobState> job);
    void StopJobs(bool routines);

    Object* object = nullptr;
    std::vector<std::shared_ptr<JobState>> jobs;
    uint64_t serial = 0;
    uint8_t usedTicks = kFixedUpdate | kUpdate | kLateUpdate;
    uint8_t listedTicks = 0;
    bool enabled = true;
    bool created = false;
    bool running = false;
    bool started = false;
    bool dying = false;
};
