#pragma once

#include <span>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

struct ContactPoint {
    Vec3 point;
    Vec3 normal;  ///< points into the collider that is told of the collision
};

/// Two colliders that touch, as one of them sees it. Good only during the hook.
struct Collision {
    Collider& collider;  ///< the other one
    Collider& ownCollider;
    RigidBody* body = nullptr;               ///< the other one's; null when it is static
    Vec3 relativeVelocity;                   ///< m/s, the other's minus its own, from before the impact
    Vec3 impulse;                            ///< N s, received in this step
    std::span<const ContactPoint> contacts;  ///< at least one, but none on exit

    /// The other body's object, or the other collider's when that is static.
    Object& GetObject() const { return body ? body->GetObject() : collider.GetObject(); }
    bool HasTag(std::string_view tag) const { return GetObject().HasTag(tag); }
};
