/*
 * Turns Bullet's contacts and trigger overlaps into enter, stay and exit hooks. Prepare sets
 * friction, bounce and normals on the contact points, which matters only before the solver reads
 * them. Update then collects the pairs that touch now, sorts them, and compares them with
 * `previous` to find each one's phase. Dispatch tells both sides of each pair. The comparison
 * relies on binary search, so `previous` has to be in order whenever WasTouching is called.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>

#include "engine/physics/detail/Seams.h"

namespace physics {
namespace {

/// Bullet also lists points that are merely near; closer than this many metres they touch.
constexpr float kTouching = 0.002f;

const PhysicsMaterial& MaterialOf(const Collider& collider) {
    static const PhysicsMaterial kPlain;
    return collider.material ? *collider.material : kPlain;
}

float Combine(float a, float b, PhysicsMaterial::Combine rule) {
    switch (rule) {
        case PhysicsMaterial::Combine::Minimum: return std::min(a, b);
        case PhysicsMaterial::Combine::Multiply: return a * b;
        case PhysicsMaterial::Combine::Maximum: return std::max(a, b);
        default: return (a + b) / 2.f;
    }
}

void ApplyMaterials(btManifoldPoint& point, const PhysicsMaterial& a, const PhysicsMaterial& b) {
    // std::max picks the rule declared later, so the order of the enumerators matters. Frictions
    // 0.6 and 0.2 give 0.4 if both say Average, but 0.2 if one says Minimum.
    point.m_combinedFriction = Combine(a.friction, b.friction, std::max(a.frictionCombine, b.frictionCombine));
    point.m_combinedRestitution = Combine(a.bounciness, b.bounciness, std::max(a.bounceCombine, b.bounceCombine));
}

/// `ground` is static, and the manifold's second object when `isSecond`.
void SmoothSeam(btManifoldPoint& point, const btPersistentManifold& manifold, Collider& ground, bool isSecond,
                const ColliderTree& tree) {
    // Bullet's normal points from the second object to the first. The sign makes it point out of
    // the ground, and the same sign turns the result back below.
    const float outwards = isSecond ? 1.f : -1.f;
    const RayHit contact{.collider = ground,
                         .point = FromBullet(isSecond ? point.m_positionWorldOnB : point.m_positionWorldOnA),
                         .normal = FromBullet(point.m_normalWorldOnB) * outwards,
                         .triangle = isSecond ? point.m_index1 : point.m_index0};
    const btCollisionObject& mover = *(isSecond ? manifold.getBody0() : manifold.getBody1());
    const auto face = NormalAcrossSeam(tree, contact, FromBullet(mover.getWorldTransform().getOrigin()));
    if (!face) return;
    point.m_normalWorldOnB = ToBullet(*face * outwards);
    // The depth has to be measured along the new normal. If A's point lies 0.1 m beside and 0.01 m
    // below B's, a normal straight up gives -0.01.
    point.m_distance1 = point.m_normalWorldOnB.dot(point.m_positionWorldOnA - point.m_positionWorldOnB);
}

bool CanTrigger(const Collider& a, const Collider& b) {
    // Two colliders without a body compare equal here, so static ones never trigger each other.
    // The test also drops a collider that finds itself in the tree.
    return (a.IsTrigger() || b.IsTrigger()) && a.Proxy().placement.body != b.Proxy().placement.body;
}

bool IsResting(const Collider* collider) {
    return collider && collider->Proxy().leaf && !collider->Proxy().moved;
}

void WakeBodyOf(const Collider* collider) {
    if (collider && collider->Body()) collider->Body()->WakeUp();
}

}  // namespace

Collider* ContactTracker::ColliderOf(const btCollisionObject& object, int childIndex) {
    // A static solid's user pointer is its collider, while a rigid body's is the RigidBody, as set
    // in Rebuild. The child index fits `colliders` because solids come first there.
    if (!btRigidBody::upcast(&object)) return static_cast<Collider*>(object.getUserPointer());
    const std::vector<Collider*>& colliders = static_cast<RigidBody*>(object.getUserPointer())->colliders;
    // A mesh on a body reports its triangle instead of its index.
    const bool isChild = childIndex >= 0 && static_cast<size_t>(childIndex) < colliders.size();
    return isChild ? colliders[childIndex] : colliders.front();
}

void ContactTracker::Prepare(btDispatcher& dispatcher, const ColliderTree& tree) {
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            btManifoldPoint& point = manifold.getContactPoint(p);
            Collider& a = *ColliderOf(*manifold.getBody0(), point.m_index0);
            Collider& b = *ColliderOf(*manifold.getBody1(), point.m_index1);
            ApplyMaterials(point, MaterialOf(a), MaterialOf(b));
            // Only static solids own a `solid`, so contacts between two bodies keep their normals.
            if (a.Proxy().solid) SmoothSeam(point, manifold, a, false, tree);
            if (b.Proxy().solid) SmoothSeam(point, manifold, b, true, tree);
        }
    }
}

ContactTracker::Touch ContactTracker::Between(Collider& a, Collider& b, bool isTrigger) {
    // The key is the same whichever way round the pair arrives: ids 9 and 4 give (4, 9) both
    // times. `first` and `second` keep the caller's order, on which the signs of normal, impulse
    // and velocity depend.
    return {.key = std::minmax(a.Proxy().id, b.Proxy().id), .first = a, .second = b, .isTrigger = isTrigger};
}

bool ContactTracker::WasTouching(const Touch& touch) const {
    return std::ranges::binary_search(previous, touch.Order(), {}, &Touch::Order);
}

void ContactTracker::Update(btDispatcher& dispatcher, const ColliderTree& tree, std::span<Collider* const> moved) {
    // MarkPhases appended the exits behind the sorted part. Removing them puts the list in order
    // again and keeps an exit from being reported twice.
    std::erase_if(touches, [](const Touch& touch) { return touch.phase == Phase::Exit; });
    previous.swap(touches);
    touches.clear();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) AddCollision(*dispatcher.getManifoldByIndexInternal(m));
    AddTriggers(tree, moved);

    std::ranges::sort(touches, {}, &Touch::Order);
    // Two moved trigger partners find each other once from either side, which gives the same touch
    // twice.
    const auto repeats = std::ranges::unique(touches, {}, &Touch::Order);
    touches.erase(repeats.begin(), repeats.end());
    MarkPhases();
}

void ContactTracker::AddCollision(const btPersistentManifold& manifold) {
    if (manifold.getNumContacts() == 0) return;
    Collider& a = *ColliderOf(*manifold.getBody0(), manifold.getContactPoint(0).m_index0);
    Collider& b = *ColliderOf(*manifold.getBody1(), manifold.getContactPoint(0).m_index1);
    Touch touch = Between(a, b, false);
    // Once they touch they count as touching while near, or a resting body would enter again and again.
    const bool wasTouching = WasTouching(touch);

    for (int p = 0; p < manifold.getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold.getContactPoint(p);
        // A point 0.005 m apart without impulse does not start a touch, but it keeps one going.
        if (!wasTouching && point.getDistance() > kTouching && point.getAppliedImpulse() <= 0.f) continue;
        const Vec3 normal = FromBullet(point.m_normalWorldOnB);
        touch.contacts[touch.contactCount++] = {FromBullet(point.getPositionWorldOnB()), normal};
        touch.impulse += normal * point.getAppliedImpulse();
    }
    if (touch.contactCount == 0) return;
    // This is the second's velocity as seen from the first: if `a` falls at 3 m/s onto resting
    // ground `b`, it is 3 m/s upwards.
    if (const RigidBody* body = b.Body()) touch.relativeVelocity += body->velocityBeforeStep;
    if (const RigidBody* body = a.Body()) touch.relativeVelocity -= body->velocityBeforeStep;
    touches.push_back(std::move(touch));
}

void ContactTracker::AddTriggers(const ColliderTree& tree, std::span<Collider* const> moved) {
    // Pairs at rest are carried over without a test. The others must be found again below, so
    // `moved` has to list the colliders whose flag is set. A collider without a leaf is in neither
    // group, and its touches end.
    for (const Touch& touch : previous) {
        if (touch.isTrigger && IsResting(touch.first) && IsResting(touch.second)) touches.push_back(touch);
    }
    for (Collider* collider : moved) {
        if (!collider->Proxy().leaf) continue;
        tree.VisitWithin(collider->Proxy().bounds, [&](Collider& other) {
            if (!CanTrigger(*collider, other) || !Overlaps(collider->Proxy(), other.Proxy())) return;
            touches.push_back(Between(*collider, other, true));
        });
    }
}

void ContactTracker::MarkPhases() {
    for (Touch& touch : touches) touch.phase = WasTouching(touch) ? Phase::Stay : Phase::Enter;

    // Exits are appended during the loop, so only the first `count` entries are sorted. The span
    // is made anew each time because push_back may move the storage.
    const size_t count = touches.size();
    for (const Touch& old : previous) {
        if (std::ranges::binary_search(std::span(touches).first(count), old.Order(), {}, &Touch::Order)) continue;
        touches.push_back({old.key, old.first, old.second, old.isTrigger, Phase::Exit});
        if (old.isTrigger) continue;
        // What a sleeping body rested on may have gone.
        WakeBodyOf(old.first);
        WakeBodyOf(old.second);
    }
}

void ContactTracker::Dispatch() {
    for (const Touch& touch : touches) {
        Tell(touch, true, receivers);
        Tell(touch, false, receivers);
    }
}

void ContactTracker::Tell(const Touch& touch, bool toFirst, std::vector<Component*>& receivers) {
    Collider* own = toFirst ? touch.first : touch.second;
    Collider* other = toFirst ? touch.second : touch.first;
    // With either collider gone neither side is told, not even of the exit.
    if (!own || !other) return;

    // A copy, since hooks may add and destroy components.
    receivers = own->GetObject().Components();
    // A body on the collider's own object is left out, or its components would get each hook
    // twice.
    if (const RigidBody* body = own->Body(); body && &body->GetObject() != &own->GetObject()) {
        std::ranges::copy(body->GetObject().Components(), std::back_inserter(receivers));
    }

    const float side = toFirst ? 1.f : -1.f;
    // Copied because the other side needs the normals unturned. After the flip they point from the
    // other collider towards `own`, for both receivers.
    auto contacts = touch.contacts;
    for (ContactPoint& contact : contacts) contact.normal *= side;
    const Collision collision{*other,
                              *own,
                              other->Body(),
                              touch.relativeVelocity * side,
                              touch.impulse * side,
                              std::span(contacts).first(touch.contactCount)};

    // Indexed by `phase`, so both arrays must keep the order of the Phase values.
    constexpr std::array kTriggerHooks{&Component::OnTriggerEnter, &Component::OnTriggerStay,
                                       &Component::OnTriggerExit};
    constexpr std::array kCollisionHooks{&Component::OnCollisionEnter, &Component::OnCollisionStay,
                                         &Component::OnCollisionExit};
    const auto phase = static_cast<size_t>(touch.phase);
    for (Component* receiver : receivers) {
        // Checked before each call, since an earlier hook may have disabled the receiver or
        // destroyed the other collider.
        if (!receiver->IsActiveAndEnabled() || !other->IsAlive()) continue;
        try {
            touch.isTrigger ? (receiver->*kTriggerHooks[phase])(*other)
                            : (receiver->*kCollisionHooks[phase])(collision);
        } catch (...) {
            // An exception ends only this receiver's hook; the remaining ones still run.
            Log::Exception(receiver->TypeName());
        }
    }
}

}  // namespace physics
