/*
 * Keeps the collider's proxy in step with the component: changes and enabling queue it with
 * `PhysicsWorld`, disabling removes it, and a question about its extent syncs it first.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/detail/Narrowphase.h"
#include "engine/physics/detail/PhysicsWorld.h"

using physics::PhysicsWorld;

Collider::Collider(Vec3 center) : proxy(std::make_unique<physics::ColliderProxy>()), center(center) {}

Collider::~Collider() = default;

void Collider::SetTrigger(bool on) {
    if (std::exchange(trigger, on) != on) Invalidate();
}

void Collider::SetCenter(Vec3 offset) {
    if (std::exchange(center, offset) != offset) Invalidate();
}

RigidBody* Collider::Body() const {
    return proxy->IsPlaced() ? proxy->placement.body : physics::Placement::Of(*this).body;
}

Bounds Collider::GetBounds() {
    PhysicsWorld::Get().Sync(*this);
    return proxy->IsPlaced() ? proxy->bounds : Bounds::FromCenter(GetObject().Position(), math::kZero);
}

Vec3 Collider::ClosestPoint(Vec3 point) {
    // This syncs the proxy, so it has to come before the proxy's placement and shape are read
    // below.
    const Bounds bounds = GetBounds();
    const bool isConvex = proxy->IsPlaced() && proxy->shape->isConvex();
    return isConvex ? physics::ClosestPointOn(*proxy, point) : bounds.ClosestPoint(point);
}

void Collider::Invalidate() {
    // A collider that is switched off needs no queueing here: `OnEnable` queues it later, with the
    // values it has by then.
    if (IsActiveAndEnabled()) PhysicsWorld::Get().Queue(*this);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Queue(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Get().Remove(*this);
}
