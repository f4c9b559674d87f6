#pragma once

#include "engine/math/Vector.h"

/// A scale, turn and shift in the plane.
struct Affine2 {
    Vec2 xAxis{1.f, 0.f};
    Vec2 yAxis{0.f, 1.f};
    Vec2 origin{0.f};

    Vec2 Apply(Vec2 point) const { return origin + xAxis * point.x + yAxis * point.y; }
    float Determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }

    /// The point that `Apply` takes to `point`. Not finite when the scale is zero.
    Vec2 Undo(Vec2 point) const {
        const Vec2 offset = point - origin;
        return Vec2(offset.x * yAxis.y - offset.y * yAxis.x, offset.y * xAxis.x - offset.x * xAxis.y) / Determinant();
    }

    /// `inner` first, then this.
    Affine2 operator*(const Affine2& inner) const {
        return {Apply(inner.xAxis) - origin, Apply(inner.yAxis) - origin, Apply(inner.origin)};
    }
};
