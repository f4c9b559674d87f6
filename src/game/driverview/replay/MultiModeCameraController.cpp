/*
 * Runs the replay views in which the rig is placed anew each late update, relative to the car or
 * at a fixed trackside spot. `SetMode` ends the previous view, prepares the next and snaps the
 * smoothing state, after which `OnLateUpdate` hands over to one placing method per mode. These set
 * the position first and then turn the rig through `TurnTo`, because the line of sight starts from
 * the new position. `_smoothedRotation` is shared by all the views.
 */
#include "game/driverview/replay/MultiModeCameraController.h"

#include "engine/math/Noise.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "game/common/EventHandler.h"
#include "game/driverview/cameras/OrbitFreeCamera.h"

namespace {

// Squared, so about 3 cm.
constexpr float kSqrMinLookDistance = 0.001f;
constexpr float kSeedRange = 1000.f;

}  // namespace

void MultiModeCameraController::AssignTarget(Object& carTransform, Object* hubTransform) {
    target = carTransform;
    targetRigidbody = carTransform.Get<RigidBody>();
    tireFocusTransform = hubTransform;
    // Random starting points in the noise, so the shake differs from one assignment to the next.
    perlinSeeds = {Random::Shared().Range(0.f, kSeedRange), Random::Shared().Range(0.f, kSeedRange)};
    SnapToCurrentMode();
}

void MultiModeCameraController::SetMode(ReplayCameraType type) {
    // Comes first so that a zoomed camera gets its field of view back before `BeginTrackside`
    // saves it again. Chase and orbit need nothing more and leave this controller off.
    Stop();
    switch (type) {
        case ReplayCameraType::Chase:
        case ReplayCameraType::Orbit: return;
        case ReplayCameraType::CinematicStatic: BeginTrackside(); break;
        case ReplayCameraType::Tire: currentMode = CameraMode::TireFocused; break;
        case ReplayCameraType::Topdown: currentMode = CameraMode::TopDown; break;
        case ReplayCameraType::SideDrift: currentMode = CameraMode::SideDrift; break;
    }
    _cameraEnabled = true;
    SnapToCurrentMode();
}

// Starts the easing from the rig's present rotation. Without the fresh `_lastPos`, the first
// displacement in the side view would span all the car's travel since it was last recorded.
void MultiModeCameraController::SnapToCurrentMode() {
    if (CameraTransform) _smoothedRotation = CameraTransform->Rotation();
    if (target) _lastPos = target->Position();
    _smoothedDriftYawOffset = 0.f;
}

void MultiModeCameraController::OnCreate() {
    EventHandler::OnReplayCameraChanged.Add(*this, &MultiModeCameraController::SetMode);
    EventHandler::OnReplayExit.Add(*this, &MultiModeCameraController::Stop);
}

void MultiModeCameraController::OnLateUpdate() {
    if (!_cameraEnabled || !target || !CameraTransform) return;
    const float dt = Time::Delta();
    switch (currentMode) {
        case CameraMode::TireFocused: return PlaceAtTire(dt);
        case CameraMode::SideDrift: return PlaceAtSide(dt);
        case CameraMode::TopDown: return PlaceAbove(dt);
        case CameraMode::CinematicStatic: return PlaceTrackside(dt);
    }
}

void MultiModeCameraController::Stop() {
    if (_staticCam) _staticCam->fieldOfView = _savedFov;
    // Cleared so that a second `Stop` does not overwrite a field of view changed since.
    _staticCam = nullptr;
    _cameraEnabled = false;
}

void MultiModeCameraController::BeginTrackside() {
    currentMode = CameraMode::CinematicStatic;
    if (!CameraTransform) return;
    const OrbitFreeCamera* orbit = OrbitFreeCamera::Instance();
    // Fixed for the whole view: the orbit camera's place if there is one, else the rig's own.
    _staticCamPos = (orbit ? orbit->GetObject() : *CameraTransform).Position();
    _staticCam = CameraTransform->Get<Camera>();
    if (_staticCam) _savedFov = _staticCam->fieldOfView;
}

// The position is rigidly tied to the hub, or to the car without one; just the rotation is
// smoothed.
void MultiModeCameraController::PlaceAtTire(float dt) {
    const Object& focus = tireFocusTransform ? *tireFocusTransform : *target;
    CameraTransform->SetPosition(focus.TransformPoint(tireFocusOffset));
    TurnToLookAt(focus.Position(), tireLookSmoothSpeed, dt);
}

void MultiModeCameraController::PlaceAtSide(float dt) {
    const Vec3 car = target->Position();
    // `_lastPos` is swapped on each call, so the difference covers a single frame.
    const Vec3 velocity = CarVelocity(targetRigidbody, car - std::exchange(_lastPos, car), dt);
    float slide = 0.f;
    // At low speed the direction of movement says little about a slide, so the view eases back to
    // square.
    if (math::Length(velocity) > minDriftSpeed) {
        slide = math::SignedAngle(math::Flatten(target->Forward()), math::Flatten(velocity), math::kUp);
    }
    // A slide of 30 degrees swings the view by -18; one of 80 would give -48 and is held at -40.
    const float swing = math::Clamp(-slide * driftResponseStrength, -maxDriftYawOffset, maxDriftYawOffset);
    _smoothedDriftYawOffset = math::Lerp(_smoothedDriftYawOffset, swing, Damp01(driftYawLerpSpeed, dt));

    const Vec3 side = math::Euler(0.f, target->Angles().y + _smoothedDriftYawOffset, 0.f) * math::kRight;
    CameraTransform->SetPosition(car + side * sideLateralDistance + target->Forward() * sideForwardOffset +
                                 math::kUp * sideHeight);
    TurnToLookAt(car, followSmoothSpeed, dt);
}

void MultiModeCameraController::PlaceAbove(float dt) {
    const float wanted = topDownFollowHeading ? target->Angles().y : 0.f;
    // Continues from the yaw of the smoothed rotation. That yaw can be read back because the pitch
    // is 85; at 90, yaw and roll would merge.
    const float heading =
        math::LerpAngle(math::ToEuler(_smoothedRotation).y, wanted, Damp01(topDownHeadingLerpSpeed, dt));
    CameraTransform->SetPosition(target->Position() +
                                 math::Euler(0.f, heading, 0.f) * Vec3(0.f, topDownHeight, topDownForwardOffset));
    TurnTo(math::Euler(topDownPitchAngle, heading, 0.f), followSmoothSpeed, dt);
}

void MultiModeCameraController::PlaceTrackside(float dt) {
    // Puts the rig back on its spot each frame, so the shake does not add up.
    CameraTransform->SetPosition(_staticCamPos);
    TurnToLookAt(target->Position(), staticLookSmooth, dt);
    if (_staticCam) {
        const float distance = math::Distance(_staticCamPos, target->Position());
        // With the default settings, a car 40 m away gives 6 degrees, halfway between 2 and 10.
        const float wanted = math::Remap(distance, 0.f, staticFovMaxDist, staticFovMin, staticFovMax);
        _staticCam->fieldOfView = math::Lerp(_staticCam->fieldOfView, wanted, Damp01(staticFovSmooth, dt));
    }
    const Vec2 phase = perlinSeeds + static_cast<float>(Time::Now()) * shakeFrequency;
    const Vec2 noise(math::PerlinNoise(phase.x, 0.f), math::PerlinNoise(0.f, phase.y));
    // Noise from 0 to 1 becomes -1 to 1, at most about 2 cm each way. Applied after the turn, so
    // it runs along the view's own axes and does not disturb the aim.
    CameraTransform->SetPosition(CameraTransform->TransformPoint({(noise * 2.f - 1.f) * shakeAmplitude, 0.f}));
}

// Eases from the stored rotation, not the rig's, so `SnapToCurrentMode` has to run before a view
// starts.
void MultiModeCameraController::TurnTo(Quat rotation, float rate, float dt) {
    _smoothedRotation = math::Slerp(_smoothedRotation, rotation, Damp01(rate, dt));
    CameraTransform->SetRotation(_smoothedRotation);
}

void MultiModeCameraController::TurnToLookAt(Vec3 point, float rate, float dt) {
    const Vec3 sight = point - CameraTransform->Position();
    // A sight line this short has no reliable direction, so the rotation is left alone.
    if (math::SqrLength(sight) > kSqrMinLookDistance) TurnTo(math::LookRotation(sight), rate, dt);
}
