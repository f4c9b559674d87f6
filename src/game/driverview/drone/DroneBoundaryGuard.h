#pragma once

#include <array>

#include "engine/scene/Component.h"

/// Pushes its object smoothly away from the solids around it.
class DroneBoundaryGuard : public Component {
public:
    static constexpr std::array RayDirections = {math::kRight, math::kLeft,    math::kUp,
                                                 math::kDown,  math::kForward, math::kBack};

    float rayLength = 2.f;  ///< m
    LayerMask boundaryLayers;
    float pushBackForce = 8.f;  ///< 1/s
    float smoothTime = 0.12f;   ///< s

    /// The move that would take `position` a ray's length clear of what the six rays hit.
    static Vec3 Clearance(Vec3 position, float rayLength, LayerMask layers);

private:
    void OnLateUpdate() override;

    Vec3 _correction = math::kZero;
    Vec3 correctionVelocity = math::kZero;
};
