/*
 * Finds where a ray meets a plane, and tests that point against the three edges for a triangle.
 */
#include "engine/math/Ray.h"

std::optional<float> Ray::HitPlane(Vec3 pointOnPlane, Vec3 normal) const {
    const float approach = math::Dot(direction, normal);
    if (approach == 0.f) return std::nullopt;
    // The length of `normal` cancels out here, so HitTriangle can pass its raw cross product.
    const float distance = math::Dot(pointOnPlane - origin, normal) / approach;
    if (distance < 0.f) return std::nullopt;
    return distance;
}

std::optional<float> Ray::HitTriangle(Vec3 a, Vec3 b, Vec3 c) const {
    const Vec3 normal = math::Cross(b - a, c - a);
    const auto distance = HitPlane(a, normal);
    if (!distance) return std::nullopt;
    const Vec3 point = PointAt(*distance);
    const auto isWithin = [&](Vec3 from, Vec3 to) {
        // The normal follows the winding, so either order of corners works, and points on an edge
        // count as hits.
        return math::Dot(math::Cross(to - from, point - from), normal) >= 0.f;
    };
    return isWithin(a, b) && isWithin(b, c) && isWithin(c, a) ? distance : std::nullopt;
}
