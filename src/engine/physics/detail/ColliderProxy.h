#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/detail/Bullet.h"

namespace physics {

/// Where the scene tree puts a collider.
struct Placement {
    RigidBody* body = nullptr;
    Pose pose;  ///< of its centre, relative to the body, or to the world without one
    Vec3 scale = math::kOne;

    static Placement Of(const Collider& collider);
    bool operator==(const Placement&) const = default;
};

/// What the physics keeps for a collider.
struct ColliderProxy {
    std::shared_ptr<btCollisionShape> shape;  ///< null unless placed
    Placement placement;
    btTransform transform = btTransform::getIdentity();
    Bounds bounds;
    btDbvtNode* leaf = nullptr;                ///< null when queries cannot find it
    std::unique_ptr<btCollisionObject> solid;  ///< only for a static solid

    uint64_t id = 0;  ///< orders contact events the same way in every run
    size_t listIndex = 0;
    uint32_t poseVersion = 0;
    bool queued = false;
    bool moved = false;  ///< since triggers were last checked

    bool IsPlaced() const { return shape != nullptr; }

    const btConvexShape* ConvexShape() const {
        return shape && shape->isConvex() ? static_cast<const btConvexShape*>(shape.get()) : nullptr;
    }

    /// In world space, to either side. Zero unless the shape is a mesh.
    Vec3 TriangleNormal(int triangle) const;
};

}  // namespace physics
