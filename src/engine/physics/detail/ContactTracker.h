#pragma once

#include <array>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/physics/detail/ColliderTree.h"

namespace physics {

/// Knows which colliders touch, and calls the collision and trigger hooks as that changes.
class ContactTracker {
public:
    /// Before the solver: gives each contact its materials, and takes the seams out of meshes.
    static void Prepare(btDispatcher& dispatcher, const ColliderTree& tree);

    /// After the step: compares what touches now with what did before.
    void Update(btDispatcher& dispatcher, const ColliderTree& tree, std::span<Collider* const> moved);

    /// Calls the hooks, which are free to destroy anything.
    void Dispatch();

private:
    static constexpr size_t kMaxContacts = 4;

    enum class Phase { Enter, Stay, Exit };

    struct Touch {
        std::pair<uint64_t, uint64_t> key;
        Ref<Collider> first;
        Ref<Collider> second;
        bool isTrigger = false;
        Phase phase = Phase::Enter;

        // As `first` sees them.
        Vec3 relativeVelocity;
        Vec3 impulse;
        std::array<ContactPoint, kMaxContacts> contacts;
        size_t contactCount = 0;

        std::tuple<uint64_t, uint64_t, bool> Order() const { return {key.first, key.second, isTrigger}; }
    };

    static Touch Between(Collider& a, Collider& b, bool isTrigger);
    static Collider* ColliderOf(const btCollisionObject& object, int childIndex);
    static void Tell(const Touch& touch, bool toFirst, std::vector<Component*>& receivers);

    bool WasTouching(const Touch& touch) const;
    void AddCollision(const btPersistentManifold& manifold);
    void AddTriggers(const ColliderTree& tree, std::span<Collider* const> moved);
    void MarkPhases();

    std::vector<Touch> touches;  ///< sorted, and then the exits
    std::vector<Touch> previous;
    std::vector<Component*> receivers;
};

}  // namespace physics
