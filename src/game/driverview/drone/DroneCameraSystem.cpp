/*
 * Spawns the drone and its HUD, gives both the same input state, and switches the other cameras
 * off for the flight. Requests arrive as drone events while this is enabled, and each change is
 * announced by another event, on which MobileInput hides or shows its touch UI.
 */
#include "game/driverview/drone/DroneCameraSystem.h"

#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/driverview/drone/DroneController.h"
#include "game/driverview/drone/DroneEvents.h"
#include "game/driverview/drone/DroneHUD.h"

void DroneCameraSystem::EnterDrone() {
    // A repeated request would otherwise spawn a second drone and lose hold of the first.
    if (drone) return;
    const Pose car = VehicleTransform ? VehicleTransform->WorldPose() : Pose{};
    // Only the car's yaw is kept, so the drone starts level even when the car stands on a slope.
    const Quat heading = math::Euler(0.f, math::ToEuler(car.rotation).y, 0.f);
    drone = scene::Instantiate(dronePrefab, {car.position + spawnOffset, heading});
    hud = scene::Instantiate(droneHudPrefab);

    const auto input = std::make_shared<DroneInputState>();
    const Ref<DroneController> controller = drone->Get<DroneController>();
    controller->Initialize(input);
    if (auto* controls = hud->GetInChildren<DroneHUD>()) controls->Initialize(input, *controller);
    if (auto* camera = drone->GetInChildren<Camera>()) camera->farPlane = droneFarClipPlane;

    SetActive(cameraRig, false);
    SetActive(freeCamera, false);
    DroneEvents::RaiseDroneActiveChanged(true);
}

void DroneCameraSystem::ExitDrone() {
    if (drone) drone->Destroy();
    if (hud) hud->Destroy();
    // The free camera stays off here, even if it was in use before the flight.
    SetActive(cameraRig, true);
    DroneEvents::RaiseDroneActiveChanged(false);
}

void DroneCameraSystem::OnEnable() {
    DroneEvents::OnEnterDrone.Add(*this, &DroneCameraSystem::EnterDrone);
    DroneEvents::OnExitDrone.Add(*this, &DroneCameraSystem::ExitDrone);
}

void DroneCameraSystem::OnDisable() {
    DroneEvents::OnEnterDrone.Remove(*this);
    DroneEvents::OnExitDrone.Remove(*this);
}
