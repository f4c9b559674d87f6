#pragma once

#include <optional>

#include "engine/physics/Physics.h"
#include "engine/physics/detail/ColliderProxy.h"

/// Exact tests against one collider.
namespace physics {

/// A ray, or a convex shape that moves along one.
struct Sweep {
    Ray ray;
    float length = 0.f;
    const btConvexShape* shape = nullptr;
    Quat rotation = math::kNoRotation;

    bool IsValid() const;
    /// How far the shape reaches from the ray along each axis.
    Vec3 Reach() const;
    std::optional<RayHit> Against(Collider& collider) const;
};

bool Overlaps(const btConvexShape& shape, const btTransform& transform, const ColliderProxy& other);
/// Two meshes never overlap.
bool Overlaps(const ColliderProxy& a, const ColliderProxy& b);

/// For a convex collider.
Vec3 ClosestPointOn(const ColliderProxy& proxy, Vec3 point);

}  // namespace physics
