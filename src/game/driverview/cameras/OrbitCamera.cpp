/*
 * Turns the target's movement in each late update into a smoothed speed, a follow distance and two
 * eased angles, then places the camera on that orbit, aimed at a pivot above the target. The start
 * picks the camera, the rigid body and the brake source that these steps use.
 */
#include "game/driverview/cameras/OrbitCamera.h"

#include "engine/math/Rotation.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"

namespace {

constexpr float kMinDriftSpeed = 5.f;  ///< km/h
constexpr float kSqrStandstill = 0.000001f;

Ref<OrbitCamera> instance;

}  // namespace

OrbitCamera* OrbitCamera::Instance() {
    return instance;
}

void OrbitCamera::SetTarget(Object* t) {
    Target = t;
    if (t) _lastPos = t->Position();
}

void OrbitCamera::OnStart() {
    instance = this;
    _cam = Get<Camera>() ? Get<Camera>() : Camera::Main();
    _dist = Distance;
    if (!Target) return;
    _lastPos = Target->Position();
    if (!TargetRigidbody) TargetRigidbody = Target->GetInParent<RigidBody>();
    brakes = Target->GetInParent<IBrakeSource>();
}

void OrbitCamera::OnLateUpdate() {
    if (!_cam || !Target) return;
    const float dt = Time::Delta();
    // The exchange stores the new position and yields the old one, so a second call in the same
    // frame would measure no movement.
    const Vec3 moved = Target->Position() - std::exchange(_lastPos, Target->Position());
    _speed = SmoothSpeed(_speed, CarVelocity(TargetRigidbody, moved, dt), dt);
    _dist = FollowDistance(_dist, Distance, _speed, brakes, dt);

    const float follow = Damp01(Spring, dt);
    const Vec3 angles = Target->Angles();
    // A movement near zero has no usable direction, so the yaw then comes from the target itself.
    const bool drifting = DriftMode && _speed > kMinDriftSpeed && math::SqrLength(moved) > kSqrStandstill;
    _tilt = follow > 0.f ? math::LerpAngle(_tilt, angles.x + TiltAngle, follow) : TiltAngle;
    _rotY = math::LerpAngle(_rotY, drifting ? math::Yaw(moved) : angles.y, follow);

    const Vec3 pivot = Target->Position() + math::kUp * TargetYOffset;
    // The shake is added before the aim is taken, so a shaken camera still looks at the pivot.
    const Vec3 position = pivot + math::Euler(_tilt, _rotY, 0.f) * math::kBack * _dist + Vec3(shake.Step(dt), 0.f);
    _cam->GetObject().SetPose({position, math::LookRotation(pivot - position)});
}
