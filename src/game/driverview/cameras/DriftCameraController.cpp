/*
 * Drives one camera around the player's car in one of six modes. OnUpdate looks for the car until
 * there is one, and BindCar takes its vehicle, body and brakes; from then on OnLateUpdate measures
 * the speed, enters a newly chosen mode, places the camera and adds the shake. `_lastPos` and
 * `_appliedMode` carry the car's place and the mode from one frame to the next.
 */
#include "game/driverview/cameras/DriftCameraController.h"

#include <array>

#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/common/DriveSession.h"
#include "game/common/EventHandler.h"
#include "game/common/PlayMode.h"
#include "game/driverview/cameras/DurvaneVehicleAdopeter.h"
#include "game/vehicle/Vehicle.h"

namespace {

Ref<DriftCameraController> instance;

// Null while there is no session or no spawned car, so OnUpdate asks again each frame.
Object* FindPlayerCar() {
    if (*PlayMode::isTireChallenge) return scene::FindWithTag("Player");
    const DriveSession* session = DriveSession::Current();
    return session ? session->GetSpawnedCar() : nullptr;
}

template <class T>
T* FindAround(const Object& object) {
    T* above = object.GetInParent<T>();
    return above ? above : object.GetInChildren<T>(Search::IncludeInactive);
}

}  // namespace

DriftCameraController* DriftCameraController::Instance() {
    return instance;
}

std::string_view DriftCameraController::NameOf(CameraMode mode) {
    // In the order of the enum, whose value is the index.
    constexpr std::array<std::string_view, CameraModeCount> kNames = {"Drift",  "ChillDrift", "SmoothFollow",
                                                                      "LookAt", "Interior",   "Dashboard"};
    return kNames.at(static_cast<size_t>(mode));
}

void DriftCameraController::SetCameraMode(CameraMode mode) {
    currentMode = mode;
    Preferences::SetInt("DriftCam.Profile", static_cast<int>(mode));
    Preferences::Save();
}

void DriftCameraController::SwitchCamMode() {
    // Dashboard, the last, wraps round to Drift: (5 + 1) % 6 = 0.
    SetCameraMode(static_cast<CameraMode>((static_cast<int>(currentMode) + 1) % CameraModeCount));
    Log::Info("Current Mode {}", NameOf(currentMode));
}

// Waits for OnUpdate to bind a car, then starts the camera from behind it.
Routine DriftCameraController::ResetSmoothFollow() {
    while (!carTransform) co_await NextFrame();
    SnapBehindCar();
    Log::Info("ResetSmoothFollow finished, car found!");
}

void DriftCameraController::OnCreate() {
    instance = this;
    // Starts in Drift, whatever mode SetCameraMode has saved.
    currentMode = CameraMode::Drift;
}

void DriftCameraController::OnStart() {
    Start(ResetSmoothFollow());
}

void DriftCameraController::OnUpdate() {
    if (carTransform) return;
    if (Object* car = FindPlayerCar()) BindCar(*car);
}

void DriftCameraController::OnLateUpdate() {
    if (!carTransform || !carCam) return;
    if (!camera) camera = Camera::Main();

    const float dt = Time::Delta();
    // Needs `_lastPos` from the frame before, so that is renewed only at the end. The move serves
    // when physics doesn't carry the car.
    _speed = SmoothSpeed(_speed, CarVelocity(TargetRigidbody, carTransform->Position() - _lastPos, dt), dt);
    if (currentMode != _appliedMode) EnterMode();
    Place(dt);
    MoveInView(collisionShake.Step(dt));
    EventHandler::OnDashboardCamera.Raise(currentMode == CameraMode::Dashboard);
    _lastPos = carTransform->Position();
}

void DriftCameraController::OnDisable() {
    LeaveLookAt();
    LeaveInterior();
}

void DriftCameraController::BindCar(Object& car) {
    carTransform = car;
    currentActiveCar = FindAround<DurvaneVehicleAdopeter>(car);
    currentVehicle = currentActiveCar ? currentActiveCar->Car() : nullptr;
    if (!currentVehicle) currentVehicle = FindAround<Durvane::Vehicle>(car);
    // A body already set is kept; the vehicle's own comes next, then one found from the car
    // upwards.
    if (!TargetRigidbody && currentVehicle) TargetRigidbody = currentVehicle->getBody();
    if (!TargetRigidbody) TargetRigidbody = car.GetInParent<RigidBody>();
    brakes = car.GetInParent<IBrakeSource>();
    SnapBehindCar();
}

void DriftCameraController::SnapBehindCar() {
    if (!carTransform || !carCam) return;
    const Vec3 car = carTransform->Position();
    // With a height of 2, a distance of 6 and a ratio of 0.5, the camera stands 6 m behind and 2 m
    // up and looks at a point 1 m above the car.
    const Vec3 height = math::kUp * profile_Drift.camHight;
    _dist = profile_Drift.camDistance;
    carCam->SetPosition(car - carTransform->Forward() * _dist + height);
    carCam->LookAt(car + height * profile_Drift.viewHeightRatio);
    RestartCourse(course);
    _lastPos = car;
    // Makes OnLateUpdate enter the mode again, even if it is the same one.
    _appliedMode.reset();
}

void DriftCameraController::EnterMode() {
    LeaveLookAt();
    LeaveInterior();
    RestartCourse(course);
    _lastPos = carTransform->Position();
    profile_SmoothFollow.initialized = false;
    _appliedMode = currentMode;
}

void DriftCameraController::Place(float dt) {
    switch (currentMode) {
        case CameraMode::Drift: return PlaceChase(profile_Drift, dt);
        case CameraMode::ChillDrift: return PlaceChase(profile_ChillDrift, dt);
        case CameraMode::SmoothFollow: return PlaceSmoothFollow(profile_SmoothFollow, dt);
        case CameraMode::LookAt: return PlaceLookAt(profile_LookAt, dt);
        case CameraMode::Interior:
        case CameraMode::Dashboard:
            // Without a dashboard profile there is nothing to place by, and the camera stays where
            // it is.
            if (Profile_Interior* profile = InteriorProfileOf(currentMode)) PlaceInterior(*profile, dt);
    }
}

Profile_Interior* DriftCameraController::InteriorProfileOf(CameraMode mode) {
    if (mode == CameraMode::Interior) return &profile_Interior;
    return mode == CameraMode::Dashboard && profile_DashBoard ? &*profile_DashBoard : nullptr;
}

void DriftCameraController::MoveInView(Vec2 offset) {
    // The offset runs along the camera's own right and up axes, so the shake never moves it
    // forwards or back.
    if (offset != Vec2(0.f)) carCam->SetPosition(carCam->TransformPoint({offset, 0.f}));
}
