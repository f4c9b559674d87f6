/*
 * Places the rig inside the car for the interior and dashboard modes, which share this code and
 * differ in their profile and first choice of anchor. Each frame hides the car's head, gathers
 * look and steering input, eases them and turns the seat's pose by the result. The lens found on
 * entry is saved in the profile, and LeaveInterior restores it along with the hidden renderers.
 * Leaving must therefore go through that method.
 */
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/driverview/cameras/DriftCameraController.h"
#include "game/driverview/cameras/DurvaneVehicleAdopeter.h"
#include "game/vehicle/Vehicle.h"

namespace {

float Within(float value, Vec2 limits) {
    return math::Clamp(value, limits.x, limits.y);
}

}  // namespace

void DriftCameraController::PlaceInterior(Profile_Interior& profile, float dt) {
    // Repeated each frame, so a change of car shows the old head and hides the new one without
    // further handling.
    HideHeadOf(currentActiveCar);
    if (!profile.initialized) BeginInterior(profile);

    const Vec2 look = ReadLookInput(profile);
    const float follow = Damp01(profile.lookSmooth, dt);
    // The limits act on the target, so a drag beyond them is lost and turning back answers at
    // once. The smoothed value only moves between allowed angles.
    profile.targetYaw = Within(profile.targetYaw + look.x, profile.yawLimits);
    profile.targetPitch = Within(profile.targetPitch - look.y, profile.pitchLimits);
    profile.smoothedYaw = math::Lerp(profile.smoothedYaw, profile.targetYaw, follow);
    profile.smoothedPitch = math::Lerp(profile.smoothedPitch, profile.targetPitch, follow);
    profile.smoothedSteer = math::Lerp(profile.smoothedSteer, SteeringInput(), Damp01(profile.steeringSmooth, dt));

    const Pose seat = InteriorPose(profile);
    // Steering is added outside the look limits. With the defaults, a smoothed steer of 0.5 and a
    // look of 10 degrees give a yaw of 22.5 and a roll of -1.25.
    const Vec3 turn(profile.smoothedPitch, profile.smoothedSteer * profile.steeringYaw + profile.smoothedYaw,
                    -profile.smoothedSteer * profile.steeringRoll);
    const Quat wanted = seat.rotation * math::Euler(profile.localEulerAngles + turn);
    // The position is taken unsmoothed, because any lag would let the camera drift out of the seat
    // at speed. Only the rotation is eased.
    carCam->SetPose({seat.position, math::Slerp(carCam->Rotation(), wanted, follow)});

    if (!camera) return;
    const float fov = Within(profile.defaultFov, profile.zoomFovLimits);
    camera->fieldOfView = math::Lerp(camera->fieldOfView, fov, Damp01(profile.zoomSmooth, dt));
    camera->nearPlane = profile.nearClipPlane;
}

void DriftCameraController::BeginInterior(Profile_Interior& profile) {
    // Without this guard, a restart of the view would save its own narrow lens settings over those
    // it has to give back.
    if (camera && !profile.hasSavedCameraState) {
        profile.savedFov = camera->fieldOfView;
        profile.savedNearClipPlane = camera->nearPlane;
        profile.hasSavedCameraState = true;
    }
    profile.smoothedYaw = profile.smoothedPitch = profile.targetYaw = profile.targetPitch = 0.f;
    // Starts from the present steering, so entering in mid-corner does not swing the view.
    profile.smoothedSteer = SteeringInput();
    profile.initialized = true;
    // A finger already on the screen must be lifted and set down again before it can turn the
    // view.
    interiorTouchLookActive = false;
}

// Tries the dashboard anchor in that mode, then the car's head, then the profile's anchor, and
// last a fixed point in the car's space. A car without a dashboard anchor therefore shows the head
// view.
Pose DriftCameraController::InteriorPose(const Profile_Interior& profile) const {
    std::optional<Pose> anchor;
    if (currentActiveCar) {
        if (currentMode == CameraMode::Dashboard) anchor = currentActiveCar->TryGetDashboardCameraPose();
        if (!anchor) anchor = currentActiveCar->TryGetInteriorCameraPose();
    }
    if (anchor) return {anchor->position, profile.useHeadAnchorRotation ? anchor->rotation : carTransform->Rotation()};
    if (profile.cameraAnchor) return profile.cameraAnchor->WorldPose();
    return {carTransform->TransformPoint(profile.localPosition), carTransform->Rotation()};
}

float DriftCameraController::SteeringInput() const {
    const float steering =
        currentVehicle ? currentVehicle->getStandardInput().getSteerFinalInput() : input::Axis("Horizontal");
    return math::Clamp(steering, -1.f, 1.f);
}

Vec2 DriftCameraController::ReadLookInput(const Profile_Interior& profile) {
    Vec2 look(0.f);
    if (input::IsHeld(Key::RightMouse) && !ui::IsOverUi(input::MousePosition())) {
        look += Vec2(input::Axis("Mouse X"), input::Axis("Mouse Y")) * profile.lookSensitivity;
    }

    const auto touches = input::Touches();
    // Looking takes exactly one finger. A second one ends the drag, and lifting it does not resume
    // it.
    if (touches.size() != 1 || touches[0].phase == Touch::Phase::Ended) {
        interiorTouchLookActive = false;
        return look;
    }
    const Touch& touch = touches[0];
    if (touch.phase == Touch::Phase::Began) {
        interiorTouchLookActive = !ui::IsOverUi(touch.position);
        interiorLastTouchPosition = touch.position;
    } else if (touch.phase == Touch::Phase::Moved && interiorTouchLookActive && !ui::IsOverUi(touch.position)) {
        // The exchange returns the old position and stores the new one. At the default 0.08, a
        // move of 100 pixels adds 8 degrees.
        look += (touch.position - std::exchange(interiorLastTouchPosition, touch.position)) * profile.touchSensitivity;
    }
    return look;
}

void DriftCameraController::HideHeadOf(DurvaneVehicleAdopeter* car) {
    // The earlier car is shown first, while the reference to it still exists. A null `car` only
    // restores.
    if (interiorHiddenCar && interiorHiddenCar.Get() != car) interiorHiddenCar->SetInteriorCameraRenderersHidden(false);
    interiorHiddenCar = car;
    if (car) car->SetInteriorCameraRenderersHidden(true);
}

void DriftCameraController::LeaveInterior() {
    // Goes through both profiles, since the mode may already have changed by now. One that saved
    // no lens leaves the camera alone.
    for (const CameraMode mode : {CameraMode::Interior, CameraMode::Dashboard}) {
        Profile_Interior* profile = InteriorProfileOf(mode);
        if (!profile) continue;
        profile->initialized = false;
        if (!std::exchange(profile->hasSavedCameraState, false) || !camera) continue;
        camera->fieldOfView = profile->savedFov;
        camera->nearPlane = profile->savedNearClipPlane;
    }
    HideHeadOf(nullptr);
}
