#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

/// Enters and leaves the drone mode, in which the player flies a camera while the car stands.
class DroneCameraSystem : public Component {
public:
    /// The player's car.
    static inline Ref<Object> VehicleTransform;

    Template dronePrefab;
    Template droneHudPrefab;
    Vec3 spawnOffset{0.f, 10.f, -5.f};  ///< m from the car, in world axes
    Ref<Object> cameraRig;
    Ref<Object> freeCamera;
    float droneFarClipPlane = 550.f;  ///< m

    void EnterDrone();
    /// Always returns to the main rig.
    void ExitDrone();
    bool IsFlying() const { return drone; }

private:
    void OnEnable() override;
    void OnDisable() override;

    Ref<Object> drone;
    Ref<Object> hud;
};
