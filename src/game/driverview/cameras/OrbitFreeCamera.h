#pragma once

#include "engine/scene/Component.h"
#include "game/driverview/cameras/CameraMotion.h"

/// The free camera of a drive: one finger turns it round the car, and a pinch or the mouse wheel zooms.
class OrbitFreeCamera : public Component {
public:
    Ref<Object> target;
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
    LayerMask uiBlockMask;
    float dragDeadzonePixels = 0.5f;
    float pinchDeadzonePixels = 0.5f;

    /// The one that started last.
    static OrbitFreeCamera* Instance();

    void SetTarget(Object* t) { target = t; }
    void SnapToAngles(float yawDeg, float pitchDeg);
    void Shake(float magnitude, float duration) { shake.Start(magnitude, duration); }

private:
    void OnStart() override;
    void OnLateUpdate() override;
    void ValidateSettings();
    void ReadInput();

    // Wanted values, smoothed ones, and the velocities of the smoothing.
    float yaw = 0.f;
    float pitch = 0.f;
    float distT = 0.f;
    float yawS = 0.f;
    float pitchS = 0.f;
    float distS = 0.f;
    float yawV = 0.f;
    float pitchV = 0.f;
    float distV = 0.f;
    CameraShake shake;
};
