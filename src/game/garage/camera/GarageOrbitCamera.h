#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"

/// The garage's camera round the car on the stand: one finger turns it and a pinch or the wheel zooms, never through
/// the garage's panels, and never while `InputLocked`.
class GarageOrbitCamera : public Component {
public:
    Ref<Object> target;                 ///< the parent when none is set
    Vec3 targetOffset{0.f, 0.5f, 0.f};  ///< m
    float distance = 5.f;               ///< m
    float minDistance = 4.f;
    float maxDistance = 6.5f;
    float swipeSensitivity = 0.2f;      ///< degrees a pixel
    float verticalSensitivity = 0.15f;  ///< degrees a pixel
    float minYAngle = 10.f;             ///< degrees
    float maxYAngle = 70.f;
    float rotateSmoothTime = 0.1f;     ///< s
    float zoomSmoothTime = 0.08f;      ///< s
    float pinchUnitsPerPixel = 0.01f;  ///< m
    bool blockInputOverUI = true;
    LayerMask uiBlockMask = LayerMask::All();
    float dragDeadzonePixels = 0.5f;
    float pinchDeadzonePixels = 0.5f;

    /// Set while a decal is being placed on the car.
    bool InputLocked = false;

    void SetTarget(Object* t) { target = t; }
    void SnapToAngles(float yawDeg, float pitchDeg);
    float WantedYaw() const { return yaw; }
    float WantedPitch() const { return pitch; }
    float WantedDistance() const { return distT; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void ValidateSettings();
    void ReadInput();

    float yaw = 0.f;
    float pitch = 0.f;
    float distT = 0.f;
    float yawS = 0.f;
    float pitchS = 0.f;
    float distS = 0.f;
    float yawV = 0.f;
    float pitchV = 0.f;
    float distV = 0.f;
};
