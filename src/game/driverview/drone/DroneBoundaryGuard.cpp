/*
 * Adds up the pushes of six rays in each late update and eases the object's position by the
 * result.
 */
#include "game/driverview/drone/DroneBoundaryGuard.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"

Vec3 DroneBoundaryGuard::Clearance(Vec3 position, float rayLength, LayerMask layers) {
    Vec3 push = math::kZero;
    for (const Vec3& direction : RayDirections) {
        if (const auto hit = physics::Raycast(position, direction, rayLength, {layers})) {
            // A hit at 0.5 m on a 2 m ray pushes 1.5 m the other way. Equally near walls on
            // opposite sides cancel out.
            push -= direction * (rayLength - hit->distance);
        }
    }
    return push;
}

void DroneBoundaryGuard::OnLateUpdate() {
    const float dt = Time::Delta();
    if (dt <= 0.f) return;
    const Vec3 position = GetObject().Position();
    const Vec3 push = Clearance(position, rayLength, boundaryLayers) * pushBackForce * dt;
    _correction = math::SmoothDamp(_correction, push, correctionVelocity, smoothTime, dt);
    GetObject().SetPosition(position + _correction);
}
