/*
 * Mirrors the scene's colliders and bodies in Bullet and advances the simulation. Changes only
 * mark things as queued or stale; ApplyChanges later places the colliders and then rebuilds the
 * bodies, which is why queries and steps have to flush or sync first. A collider without a body
 * that is no trigger gets a collision object of its own, while the others are found through the
 * tree or belong to a body's compound shape. Step syncs, simulates, pulls back fast bodies, and
 * only at the end lets the contact hooks run.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include "engine/core/RunLocal.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/physics/detail/Seams.h"

namespace physics {
namespace {

// Static solids and kinematic bodies share the immovable group and accept only the dynamic one, so
// they form no pairs among themselves.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kImmovableGroup = btBroadphaseProxy::StaticFilter;
constexpr float kBounceThreshold = 1.f;  ///< m/s; slower impacts do not bounce
constexpr float kDeepImpact = 0.1f;      ///< m that a continuous body may sink in within one step
constexpr float kImpactOverlap = 0.01f;  ///< m that it is left sunk in, so that the next step finds the contact

RunLocal<PhysicsWorld> world;

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    dynamics.setForceUpdateAllAabbs(false);
    dynamics.getSolverInfo().m_restitutionVelocityThreshold = kBounceThreshold;
}

void PhysicsWorld::Dynamics::solveConstraints(btContactSolverInfo& info) {
    // Bullet calls this between its collision detection and its solver, when the step's contacts
    // exist but have not been used yet.
    ContactTracker::Prepare(*getDispatcher(), world->tree);
    btDiscreteDynamicsWorld::solveConstraints(info);
}

void PhysicsWorld::Queue(Collider& collider) {
    ColliderProxy& proxy = collider.Proxy();
    // An id is given once and survives being placed anew. Zero means that there is none yet.
    if (proxy.id == 0) proxy.id = nextId++;
    if (!std::exchange(proxy.queued, true)) queued.emplace_back(collider);
    hasChanges = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderProxy& proxy = collider.Proxy();
    if (!proxy.IsPlaced()) return;
    if (RigidBody* body = proxy.placement.body) {
        std::erase(body->colliders, &collider);
        // This empties the body's compound shape, and has to happen before the collider's own
        // shape is freed below.
        Invalidate(*body);
    }
    if (proxy.solid) broadphase.destroyProxy(proxy.solid->getBroadphaseHandle(), &dispatcher);
    tree.Remove(collider);

    // The last entry fills the gap, so removal needs no search: taking B out of [A, B, C] leaves
    // [A, C], with C's index now 1.
    placed[proxy.listIndex] = placed.back();
    placed[proxy.listIndex]->Proxy().listIndex = proxy.listIndex;
    placed.pop_back();
    // The collision object points to the shape, so it goes first.
    proxy.solid.reset();
    proxy.shape.reset();
    proxy.placement = {};
}

void PhysicsWorld::Place(Collider& collider) {
    Remove(collider);
    ColliderProxy& proxy = collider.Proxy();
    const Placement placement = Placement::Of(collider);
    // A position or scale that is not finite leaves the collider out of the world.
    if (!math::IsFinite(placement.pose.position + placement.scale)) return;
    proxy.shape = collider.MakeShape(placement.scale);
    if (!proxy.IsPlaced()) return;
    proxy.placement = placement;
    proxy.poseVersion = collider.GetObject().PoseVersion();
    proxy.listIndex = placed.size();
    placed.push_back(&collider);

    RigidBody* body = placement.body;
    if (body) {
        // MoveProxy multiplies by the body's pose, which therefore has to be up to date.
        body->FollowObject();
        body->colliders.push_back(&collider);
        Invalidate(*body);
    }
    // This works out the transform and bounds that the tree and AddSolid need.
    MoveProxy(collider);
    if (!body || body->detectCollisions) tree.Insert(collider);
    if (!body && !collider.IsTrigger()) AddSolid(collider);
}

/// Static solids go into the broad phase alone. Bullet walks its list of objects several times a step, and a map has
/// thousands of them.
void PhysicsWorld::AddSolid(Collider& collider) {
    ColliderProxy& proxy = collider.Proxy();
    proxy.solid = std::make_unique<btCollisionObject>();
    proxy.solid->setCollisionShape(proxy.shape.get());
    proxy.solid->setWorldTransform(proxy.transform);
    proxy.solid->setUserPointer(&collider);
    // Bullet skips pairs in which neither object is active, so sleeping bodies that rest on this
    // solid cost no contact tests.
    proxy.solid->forceActivationState(ISLAND_SLEEPING);
    proxy.solid->setBroadphaseHandle(broadphase.createProxy(ToBullet(proxy.bounds.min), ToBullet(proxy.bounds.max),
                                                            proxy.shape->getShapeType(), proxy.solid.get(),
                                                            kImmovableGroup, kDynamicGroup, &dispatcher));
}

void PhysicsWorld::MoveProxy(Collider& collider) {
    ColliderProxy& proxy = collider.Proxy();
    const Placement& placement = proxy.placement;
    proxy.transform = ToBullet(placement.body ? placement.body->pose * placement.pose : placement.pose);
    proxy.bounds = BoundsOf(*proxy.shape, proxy.transform);
    proxy.moved = true;
    tree.Update(collider);
    if (!proxy.solid) return;
    proxy.solid->setWorldTransform(proxy.transform);
    // The dynamics world does not list this object and would not refresh its bounds by itself.
    dynamics.updateSingleAabb(proxy.solid.get());
}

void PhysicsWorld::Add(RigidBody& body) {
    bodies.push_back(&body);
    Invalidate(body);
}

void PhysicsWorld::Remove(RigidBody& body) {
    // Removing a collider erases it from the body's list, hence the copy. Queuing it again lets it
    // be placed according to what it belongs to by then.
    for (Collider* collider : std::vector(body.colliders)) {
        Remove(*collider);
        Queue(*collider);
    }
    Invalidate(body);
    std::erase(bodies, &body);
}

void PhysicsWorld::Invalidate(RigidBody& body) {
    // The body stays out of the world while its shape is empty, until ApplyChanges adds it back.
    if (body.simulated->isInWorld()) dynamics.removeRigidBody(body.simulated.get());
    while (body.shape->getNumChildShapes() > 0) body.shape->removeChildShapeByIndex(0);
    body.shape->recalculateLocalAabb();
    body.stale = true;
    hasChanges = true;
}

void PhysicsWorld::ApplyChanges() {
    std::vector<Ref<Collider>> batch = std::exchange(queued, {});
    // A map lists its colliders along its roads, an order that would make the trees degenerate into lists.
    Random().Shuffle(batch);
    for (Collider* collider : batch) {
        if (!collider) continue;
        // Cleared for disabled colliders too, or they could never be queued again.
        collider->Proxy().queued = false;
        if (collider->IsActiveAndEnabled()) Place(*collider);
    }
    // Placing colliders marks their bodies stale, so the bodies come second and each is rebuilt
    // once, however many of its colliders changed.
    for (RigidBody* body : bodies) {
        if (!body->stale) continue;
        body->Rebuild();
        body->WakeUp();
        const int group = body->kinematic ? kImmovableGroup : kDynamicGroup;
        const int mask = body->kinematic ? kDynamicGroup : kDynamicGroup | kImmovableGroup;
        // Without child shapes the mask is 0: the body still moves but collides with nothing.
        dynamics.addRigidBody(body->simulated.get(), group, body->shape->getNumChildShapes() > 0 ? mask : 0);
    }
    // Placing sets this flag again through Invalidate, so it is cleared last.
    hasChanges = false;
}

void PhysicsWorld::FollowObject(Collider& collider) {
    ColliderProxy& proxy = collider.Proxy();
    const uint32_t version = collider.GetObject().PoseVersion();
    if (std::exchange(proxy.poseVersion, version) == version) return;

    const Placement now = Placement::Of(collider);
    // A placement is relative to the body, so a collider that merely moved along with its body
    // ends here.
    if (now == proxy.placement) return;
    const bool isStatic = !now.body && !proxy.placement.body;
    // Only a static collider that keeps its scale can be moved in place. A new scale needs a new
    // shape, and a change of body needs new registrations.
    if (!isStatic || now.scale != proxy.placement.scale || !math::IsFinite(now.pose.position)) return Queue(collider);
    proxy.placement = now;
    MoveProxy(collider);
}

void PhysicsWorld::Sync(Collider& collider) {
    Flush();
    if (!collider.Proxy().IsPlaced()) return;
    if (RigidBody* body = collider.Body()) body->FollowObject();
    FollowObject(collider);
    Flush();
}

void PhysicsWorld::SyncAll() {
    for (RigidBody* body : bodies) body->FollowObject();
    // Colliders that must be placed anew are only queued here, so the list does not change while
    // it is walked.
    for (Collider* collider : placed) FollowObject(*collider);
    Flush();
}

void PhysicsWorld::ShowSimulatedPoses() {
    // All bodies read their objects before the second loop moves any of them.
    for (RigidBody* body : bodies) body->FollowObject();
    for (RigidBody* body : bodies) {
        if (!body->settled) body->Show(body->pose);
    }
}

void PhysicsWorld::ShowInterpolatedPoses(float fraction) {
    for (RigidBody* body : bodies) body->FollowObject();
    for (RigidBody* body : bodies) {
        const Pose& from = body->stepStart;
        const Pose& to = body->stepEnd;
        if (!body->interpolate || from == to) continue;
        body->Show(
            {math::Lerp(from.position, to.position, fraction), math::Lerp(from.rotation, to.rotation, fraction)});
    }
}

void PhysicsWorld::Step(float dt) {
    SyncAll();
    for (RigidBody* body : bodies) body->BeforeStep(dt);
    // With no substeps Bullet advances by exactly dt, in one step.
    dynamics.stepSimulation(dt, /*maxSubSteps=*/0);
    for (RigidBody* body : bodies) {
        // AfterStep comes second so that it sees the corrected transform, while `pose` still holds
        // the start of the step.
        if (body->continuous && !body->kinematic && !body->IsSleeping()) StopAtFirstImpact(*body);
        body->AfterStep();
    }

    moved.clear();
    std::ranges::copy_if(placed, std::back_inserter(moved), [](const Collider* each) { return each->Proxy().moved; });
    contacts.Update(dispatcher, tree, moved);
    // Cleared before the hooks run, so that what they move counts for the next step. The hooks
    // come last because they may destroy colliders that `moved` points to.
    for (Collider* collider : moved) collider->Proxy().moved = false;
    contacts.Dispatch();
}

/// Bullet's own continuous detection leaves out compound shapes, and every body here is one.
void PhysicsWorld::StopAtFirstImpact(RigidBody& body) {
    btTransform& transform = body.simulated->getWorldTransform();
    const Vec3 start = body.pose.TransformPoint(body.centerOfMass);
    const Vec3 travel = FromBullet(transform.getOrigin()) - start;
    const float length = math::Length(travel);
    // A shorter way cannot sink in too deep. This also keeps the division by `length` below away
    // from zero.
    if (length < kDeepImpact || !body.detectCollisions) return;

    float allowed = length;
    for (const Collider* collider : body.colliders) {
        const ColliderProxy& proxy = collider->Proxy();
        if (collider->IsTrigger() || !proxy.ConvexShape()) continue;
        const Pose from = body.pose * proxy.placement.pose;
        const Sweep sweep{{from.position, travel / length}, length, proxy.ConvexShape(), from.rotation};
        tree.VisitAlong(sweep, [&](Collider& other) {
            const auto hit = other.Proxy().solid ? sweep.Against(other) : std::nullopt;
            if (!hit) return;
            const float approach =
                -math::Dot(NormalAcrossSeam(tree, *hit, start).value_or(hit->normal), sweep.ray.direction);
            // The rest of the way, measured along the normal, is the depth. With 1 m of travel and
            // a hit at 0.4, a head-on impact sinks 0.6 m and is stopped at 0.41, while a grazing
            // one with an approach of 0.1 sinks 0.06 m and is left to the solver. Past this line
            // `approach` is positive, so the division is sound.
            if (approach * (length - hit->distance) < kDeepImpact) return;
            allowed = std::min(allowed, hit->distance + kImpactOverlap / approach);
        });
    }
    // Only the position is pulled back; rotation and velocity stay as the solver left them.
    if (allowed < length) transform.setOrigin(ToBullet(start + travel * (allowed / length)));
}

}  // namespace physics
