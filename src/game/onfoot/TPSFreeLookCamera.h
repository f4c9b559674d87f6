#pragma once

#include "engine/scene/Component.h"

/// The camera of a player on foot: it orbits its target at a fixed distance and height, turned by the look control, and
/// looks at a point above the target's feet. It places itself after everything else has moved in the frame.
class TPSFreeLookCamera : public Component {
public:
    Ref<Object> target;
    float distance = 4.f;        ///< m
    float height = 2.f;          ///< m
    float rotationSpeed = 0.2f;  ///< degrees a pixel
    float minYAngle = -30.f;     ///< degrees
    float maxYAngle = 70.f;      ///< degrees
    float currentX = 0.f;        ///< yaw, degrees
    float currentY = 0.f;        ///< pitch, degrees
    bool canRotate = true;

    /// A drag of the look control, in pixels.
    void OnLookInput(Vec2 lookDelta);
    void SetRotationEnabled(bool enabled) { canRotate = enabled; }
    /// Turns to these angles (pitch, yaw; degrees), the pitch held within its limits.
    void LookTowards(Vec3 angles);

private:
    void OnStart() override;
    void OnLateUpdate() override;
};
