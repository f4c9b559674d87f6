#pragma once

#include <vector>

#include "engine/physics/detail/ContactTracker.h"

namespace physics {

/// Keeps Bullet in step with the scene. Changes to colliders and bodies are collected and applied together before the
/// next step or query, so it does not matter in which order a builder adds and configures them.
class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    PhysicsWorld();

    const ColliderTree& Tree() const { return tree; }

    /// Has a collider placed, or placed anew.
    void Queue(Collider& collider);
    void Remove(Collider& collider);
    /// Takes a placed collider to where its placement and its body now put it.
    void MoveProxy(Collider& collider);

    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    /// Has a body's shape and mass properties rebuilt.
    void Invalidate(RigidBody& body);

    /// Applies the collected changes.
    void Flush() {
        if (hasChanges) ApplyChanges();
    }
    /// Also catches up with objects that were moved.
    void Sync(Collider& collider);
    void SyncAll();

    void ShowSimulatedPoses();
    void Step(float dt);
    void ShowInterpolatedPoses(float fraction);

private:
    class Dynamics final : public btDiscreteDynamicsWorld {
    public:
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        void solveConstraints(btContactSolverInfo& info) override;
    };

    void ApplyChanges();
    void Place(Collider& collider);
    void AddSolid(Collider& collider);
    void FollowObject(Collider& collider);
    void StopAtFirstImpact(RigidBody& body);

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    Dynamics dynamics{&dispatcher, &broadphase, &solver, &configuration};

    ColliderTree tree;
    ContactTracker contacts;
    std::vector<RigidBody*> bodies;
    std::vector<Collider*> placed;
    std::vector<Collider*> moved;
    std::vector<Ref<Collider>> queued;
    uint64_t nextId = 1;
    bool hasChanges = false;
};

}  // namespace physics
