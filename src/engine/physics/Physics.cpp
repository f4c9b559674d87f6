/*
 * Answers rays, sweeps and overlaps, and passes the stages of a step on to the one `PhysicsWorld`.
 * A query flushes that world before it walks the tree, drops the colliders its filter excludes and
 * tests the others against its ray or shape. Rays and sweeps share one path, a ray being a cast
 * with a null shape. Queries for several results write into the caller's buffer and return the
 * part they filled.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/detail/Narrowphase.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/scene/Time.h"

namespace physics {
namespace {

constexpr float kLongestCast = 10'000.f;  ///< m

bool Passes(const Collider& collider, const QueryFilter& filter) {
    // A static collider has a null body, so the pointer is tested first: a filter that ignores no
    // body must not drop everything static.
    if (filter.ignoredBody && collider.Proxy().placement.body == filter.ignoredBody) return false;
    return filter.layers.Has(collider.GetLayer()) && (filter.triggers || !collider.IsTrigger());
}

// Colliders that are created or changed only wait in a queue. Without the flush, a query could
// miss them or meet their old shape.
const ColliderTree& FreshTree() {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Flush();
    return world.Tree();
}

/// Hands `report` the hit on each collider in the way of `shape`, or of a ray when that is null.
template <class Report>
void Cast(const btConvexShape* shape, const Pose& from, Vec3 direction, float maxDistance, const QueryFilter& filter,
          Report report) {
    // The direction is made a unit vector, so its length does not stretch the cast: (0, 0, 5) over
    // 2 m reaches 2 m. An infinite distance is cut to `kLongestCast`.
    const Sweep sweep{
        {from.position, math::Normalize(direction)}, std::min(maxDistance, kLongestCast), shape, from.rotation};
    if (!sweep.IsValid()) return;
    FreshTree().VisitAlong(sweep, [&](Collider& collider) {
        if (!Passes(collider, filter)) return;
        if (auto hit = sweep.Against(collider)) report(std::move(*hit));
    });
}

std::optional<RayHit> CastNearest(const btConvexShape* shape, Vec3 origin, Vec3 direction, float maxDistance,
                                  const QueryFilter& filter) {
    std::optional<RayHit> nearest;
    Cast(shape, {origin}, direction, maxDistance, filter, [&](RayHit&& hit) {
        // The tree promises no order here, so each hit is compared. Of two at the same distance,
        // the first one reported stays.
        if (!nearest || hit.distance < nearest->distance) nearest = std::move(hit);
    });
    return nearest;
}

std::span<RayHit> CastAll(const btConvexShape* shape, const Pose& from, Vec3 direction, float maxDistance,
                          std::span<RayHit> buffer, const QueryFilter& filter) {
    size_t count = 0;
    Cast(shape, from, direction, maxDistance, filter, [&](RayHit&& hit) {
        // Once the buffer is full, further hits are dropped, even nearer ones. The results are not
        // sorted either, so a caller who wants the nearest has to compare distances and bring
        // enough room.
        if (count < buffer.size()) buffer[count++] = std::move(hit);
    });
    return buffer.first(count);
}

std::span<Collider*> Overlap(const btConvexShape& shape, const Pose& pose, std::span<Collider*> buffer,
                             const QueryFilter& filter) {
    const btTransform transform = ToBullet(pose);
    size_t count = 0;
    FreshTree().VisitWithin(BoundsOf(shape, transform), [&](Collider& collider) {
        // A full buffer does not end the visit, but it spares the remaining colliders the costly
        // shape test.
        if (count == buffer.size() || !Passes(collider, filter)) return;
        if (Overlaps(shape, transform, collider.Proxy())) buffer[count++] = &collider;
    });
    return buffer.first(count);
}

}  // namespace

std::optional<RayHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter) {
    return CastNearest(nullptr, origin, direction, maxDistance, filter);
}

std::optional<RayHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                 const QueryFilter& filter) {
    const btSphereShape sphere(radius);
    return CastNearest(&sphere, origin, direction, maxDistance, filter);
}

std::span<RayHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, std::span<RayHit> buffer,
                             const QueryFilter& filter) {
    return CastAll(nullptr, {origin}, direction, maxDistance, buffer, filter);
}

std::span<RayHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance, std::span<RayHit> buffer,
                                const QueryFilter& filter) {
    const btSphereShape sphere(radius);
    return CastAll(&sphere, {origin}, direction, maxDistance, buffer, filter);
}

std::span<RayHit> ConvexCastAll(const Collider& shape, const Pose& from, Vec3 direction, float maxDistance,
                                std::span<RayHit> buffer, const QueryFilter& filter) {
    // The shape is read from the proxy before the cast does its own flush, so a collider that is
    // still queued has to get its shape here.
    PhysicsWorld::Get().Flush();
    const btConvexShape* convex = shape.Proxy().ConvexShape();
    // A collider with no convex shape gives an empty result. The cast starts at `from`, not where
    // the collider stands, and the collider itself is not left out: the filter has to exclude it,
    // as `CharacterController` does by layer.
    return convex ? CastAll(convex, from, direction, maxDistance, buffer, filter) : buffer.first(0);
}

std::span<Collider*> OverlapSphere(Vec3 center, float radius, std::span<Collider*> buffer, const QueryFilter& filter) {
    return Overlap(btSphereShape(radius), {center}, buffer, filter);
}

std::span<Collider*> OverlapBox(const Pose& center, Vec3 halfSize, std::span<Collider*> buffer,
                                const QueryFilter& filter) {
    return Overlap(btBoxShape(ToBullet(halfSize)), center, buffer, filter);
}

void SyncTransforms() {
    PhysicsWorld::Get().SyncAll();
}

void BeginStep() {
    PhysicsWorld::Get().ShowSimulatedPoses();
}

// Each call advances the world by the same fixed time, however long the frame took.
void Step() {
    PhysicsWorld::Get().Step(Time::kFixedDelta);
}

void Interpolate() {
    // No step runs while time stands still, but objects can still be moved.
    if (Time::Scale() == 0.f) SyncTransforms();
    PhysicsWorld::Get().ShowInterpolatedPoses(Time::FixedStepFraction());
}

}  // namespace physics
