#pragma once

#include <optional>
#include <span>

#include "engine/math/Pose.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

/// Where a ray or a moving shape meets a collider.
struct RayHit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;           ///< out of the collider that was hit
    float distance = 0.f;  ///< m travelled
    int triangle = -1;     ///< of a mesh collider

    RigidBody* Body() const { return collider ? collider->Body() : nullptr; }
};

/// Which colliders a query sees: `{mask}`, `{.ignoredBody = car}`.
struct QueryFilter {
    LayerMask layers = LayerMask::All();
    bool triggers = false;
    const RigidBody* ignoredBody = nullptr;
};

/// Queries allocate nothing, and take directions of any length. A cast does not hit a convex collider it starts in.
/// They see new colliders at once, and those moved through their object from the next step or `SyncTransforms` on.
namespace physics {

inline constexpr Vec3 kGravity{0.f, -9.81f, 0.f};

/// These give the nearest hit.
std::optional<RayHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter = {});
std::optional<RayHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                 const QueryFilter& filter = {});

/// These fill `buffer` with a hit for each collider, in no order, and return the part they used.
std::span<RayHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::span<RayHit> buffer,
                             const QueryFilter& filter = {});
std::span<RayHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance, std::span<RayHit> buffer,
                                const QueryFilter& filter = {});
/// Sweeps the shape of an enabled collider other than a mesh, starting with its centre at `from`.
std::span<RayHit> ConvexCastAll(const Collider& shape, const Pose& from, Vec3 direction, float maxDistance,
                                std::span<RayHit> buffer, const QueryFilter& filter = {});

std::span<Collider*> OverlapSphere(Vec3 center, float radius, std::span<Collider*> buffer,
                                   const QueryFilter& filter = {});
std::span<Collider*> OverlapBox(const Pose& center, Vec3 halfSize, std::span<Collider*> buffer,
                                const QueryFilter& filter = {});

/// Makes queries see every collider where its object is now.
void SyncTransforms();

/// The application's part: before a fixed step's hooks, after them, and after the frame's last fixed step.
void BeginStep();
void Step();
void Interpolate();

}  // namespace physics
