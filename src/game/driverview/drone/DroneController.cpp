/*
 * Turns the shared input state into flight, one frame at a time. OnUpdate first moves the object
 * along the heading it already has, then turns it and pitches the camera, and last tilts the body
 * by the velocity that Move has just left. Initialize must run before DroneHUD::Initialize, as it
 * resets the speed multiplier and finds the camera that the HUD asks for.
 */
#include "game/driverview/drone/DroneController.h"

#include <algorithm>

#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "game/driverview/drone/DroneBoundaryGuard.h"

void DroneController::Initialize(std::shared_ptr<const DroneInputState> inputState) {
    input = std::move(inputState);
    _currentPitch = 0.f;
    _speedMultiplier = 1.f;
    _currentLean = _pushCorrection = pushVelocity = math::kZero;
    if (!droneCamera) droneCamera = GetInChildren<Camera>();
}

void DroneController::OnUpdate() {
    const float dt = Time::Delta();
    if (!input || dt <= 0.f) return;
    Move(dt);
    Look(dt);
    if (droneBody) Lean(dt);
}

void DroneController::Move(float dt) {
    Vec3 position = GetObject().Position();
    Vec3 wish = WishedVelocity();
    if (usePushBack) {
        // This is a shift for one frame, added to the position and not to `_velocity`, so it
        // causes no lean. A clearance of length 0.5 at force 12 and dt 0.02 gives 0.12 m before
        // smoothing.
        const Vec3 push = DroneBoundaryGuard::Clearance(position, rayLength, boundaryLayers) * pushBackForce * dt;
        _pushCorrection = math::SmoothDamp(_pushCorrection, push, pushVelocity, pushSmoothTime, dt);
        position += _pushCorrection;
    } else {
        CancelBlockedMotion(wish);
    }
    _velocity = math::Lerp(_velocity, wish, dt / smoothTime);
    GetObject().SetPosition(position + _velocity * dt);
}

Vec3 DroneController::WishedVelocity() const {
    const Vec3 forward = math::Normalize(math::Flatten(GetObject().Forward()));
    const Vec3 right = math::Normalize(math::Flatten(GetObject().Right()));
    const float climb = (input->Ascend ? 1.f : 0.f) - (input->Descend ? 1.f : 0.f);
    const Vec3 level = forward * input->MoveInput.y + right * input->MoveInput.x;
    return (level * moveSpeed + math::kUp * climb * verticalSpeed) * _speedMultiplier;
}

void DroneController::CancelBlockedMotion(Vec3& wish) {
    for (const Vec3& direction : DroneBoundaryGuard::RayDirections) {
        if (!physics::Raycast(GetObject().Position(), direction, rayLength, {boundaryLayers})) continue;
        // Only the part that heads into the solid goes, which leaves a slide: a wish of (3, 0, 4)
        // against a hit along (0, 0, 1) becomes (3, 0, 0). The max keeps motion away from it.
        wish -= direction * std::max(math::Dot(wish, direction), 0.f);
        _velocity -= direction * std::max(math::Dot(_velocity, direction), 0.f);
    }
}

void DroneController::Look(float dt) {
    const Quat turn = math::AngleAxis(input->LookInput.x * yawSpeed * _speedMultiplier * dt, math::kUp);
    GetObject().SetRotation(math::Normalize(turn * GetObject().Rotation()));
    _currentPitch = math::Clamp(_currentPitch - input->LookInput.y * pitchSpeed * dt, minPitch, maxPitch);
    if (cameraPivot) cameraPivot->SetLocalAngles({_currentPitch, 0.f, 0.f});
}

void DroneController::Lean(float dt) {
    const Vec3 share = GetObject().InverseTransformDirection(_velocity) / moveSpeed;
    // At the default speeds, 7.5 m/s forward is a share of 0.5 and tilts x by -11 degrees. The
    // clamp holds the lean at its maximum when the multiplier takes the drone beyond `moveSpeed`.
    const Vec3 wanted = Vec3(math::Clamp(share.z, -1.f, 1.f), 0.f, math::Clamp(share.x, -1.f, 1.f)) * -maxLeanAngle;
    _currentLean = math::SmoothDamp(_currentLean, wanted, leanVelocity, leanSmooth, dt);
    droneBody->SetLocalAngles(_currentLean);
}
