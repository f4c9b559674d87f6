#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"

/// A camera that circles its target at a distance: one finger turns it, a pinch or the wheel zooms, and it eases
/// towards what the fingers asked for. The drive's free camera and the garage's camera are both one.
class SmoothOrbit : public Component {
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

    void SetTarget(Object* t) { target = t; }
    void SnapToAngles(float yawDeg, float pitchDeg);

protected:
    void OnStart() override;
    void OnLateUpdate() override;

    /// Whether the fingers count this frame; time must also run.
    virtual bool TakesInput() const { return true; }
    /// Added to the position, for a shake.
    virtual Vec3 Nudge(float) { return {}; }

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

private:
    void ValidateSettings();
    void ReadInput();
};
