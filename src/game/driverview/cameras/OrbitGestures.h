#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Layer.h"

/// How a player turns and zooms an orbit camera: the wheel and a two-finger pinch change the distance, one finger's
/// drag the angles. Nothing that starts over the blocking UI counts. Both orbit cameras read their fingers through it.
struct OrbitGestures {
    float swipeSensitivity = 0.2f;      ///< degrees a pixel
    float verticalSensitivity = 0.15f;  ///< degrees a pixel
    float minPitch = 10.f;              ///< degrees
    float maxPitch = 70.f;              ///< degrees
    float pinchUnitsPerPixel = 0.01f;   ///< m
    float dragDeadzonePixels = 0.5f;
    float pinchDeadzonePixels = 0.5f;
    bool blockInputOverUI = true;
    LayerMask uiBlockMask;

    /// Applies this frame's wheel, drag and pinch to the wanted angles and distance.
    void Read(float& yaw, float& pitch, float& distance) const;

    bool IsBlocked(Vec2 pixel) const;
};
