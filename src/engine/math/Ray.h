#pragma once

#include <optional>

#include "engine/math/Vector.h"

/// A half line.
struct Ray {
    Vec3 origin = math::kZero;
    Vec3 direction = math::kForward;  ///< of unit length

    Vec3 PointAt(float distance) const { return origin + direction * distance; }

    /// How far along the ray a plane lies, if it lies ahead.
    std::optional<float> HitPlane(Vec3 pointOnPlane, Vec3 normal) const;
    /// How far along the ray it meets a triangle, from either side.
    std::optional<float> HitTriangle(Vec3 a, Vec3 b, Vec3 c) const;
};
