#pragma once

#include <array>
#include <optional>
#include <span>

#include "engine/math/Ray.h"
#include "engine/math/Vector.h"

/// An axis-aligned box. It starts empty, and takes in whatever it is told to encapsulate.
struct Bounds {
    Vec3 min = Vec3(math::kInfinity);
    Vec3 max = Vec3(-math::kInfinity);

    static Bounds FromCenter(Vec3 center, Vec3 size) { return {center - size / 2.f, center + size / 2.f}; }
    static Bounds Around(std::span<const Vec3> points);

    bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    /// Zero when empty, as are Size and Extents.
    Vec3 Center() const { return IsEmpty() ? math::kZero : (min + max) / 2.f; }
    Vec3 Size() const { return IsEmpty() ? math::kZero : max - min; }
    /// Half the size.
    Vec3 Extents() const { return Size() / 2.f; }
    std::array<Vec3, 8> Corners() const;

    void Encapsulate(Vec3 point);
    void Encapsulate(const Bounds& other);
    /// Grown on every side.
    Bounds Expanded(float margin) const { return {min - margin, max + margin}; }
    /// The box around this one once it has been transformed.
    Bounds Transformed(const Mat4& matrix) const;

    bool Contains(Vec3 point) const;
    bool Intersects(const Bounds& other) const;
    Vec3 ClosestPoint(Vec3 point) const;
    float SqrDistance(Vec3 point) const { return math::SqrLength(point - ClosestPoint(point)); }
    /// How far along the ray it enters the box; 0 when it starts inside.
    std::optional<float> Hit(const Ray& ray) const;

    bool operator==(const Bounds&) const = default;
};
