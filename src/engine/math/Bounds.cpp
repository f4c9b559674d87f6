/*
 * Grows, transforms and queries a box held as two corners. An empty box has its minimum at plus
 * and its maximum at minus infinity, so the first point encapsulated simply replaces both;
 * Transformed, ClosestPoint and Hit check for it first.
 */
#include "engine/math/Bounds.h"

#include <algorithm>

Bounds Bounds::Around(std::span<const Vec3> points) {
    Bounds bounds;
    for (const Vec3& point : points) bounds.Encapsulate(point);
    return bounds;
}

std::array<Vec3, 8> Bounds::Corners() const {
    std::array<Vec3, 8> corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Each bit of the index picks a side on one axis: corner 5, binary 101, is max x, min y,
        // max z.
        corners[i] = {i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z};
    }
    return corners;
}

void Bounds::Encapsulate(Vec3 point) {
    Encapsulate(Bounds{point, point});
}

void Bounds::Encapsulate(const Bounds& other) {
    min = {std::min(min.x, other.min.x), std::min(min.y, other.min.y), std::min(min.z, other.min.z)};
    max = {std::max(max.x, other.max.x), std::max(max.y, other.max.y), std::max(max.z, other.max.z)};
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
    if (IsEmpty()) return {};
    const Vec3 center(matrix * Vec4(Center(), 1.f));
    const Vec3 extents = Extents();
    Vec3 reach = math::kZero;
    // Absolute values add up how far each box axis can reach, without visiting the corners. A cube
    // of extents 1 turned 45 degrees about z reaches 0.71 + 0.71 = 1.41 along x.
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vec3(matrix[axis])) * extents[axis];
    return {center - reach, center + reach};
}

bool Bounds::Contains(Vec3 point) const {
    return Intersects({point, point});
}

bool Bounds::Intersects(const Bounds& other) const {
    // Boxes that merely touch count as intersecting, so Contains includes the surface.
    return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
           min.z <= other.max.z && max.z >= other.min.z;
}

Vec3 Bounds::ClosestPoint(Vec3 point) const {
    return IsEmpty() ? math::kZero : glm::clamp(point, min, max);
}

std::optional<float> Bounds::Hit(const Ray& ray) const {
    if (IsEmpty()) return std::nullopt;
    // Starting at 0 rules out what lies behind the origin and yields 0 for a ray that starts
    // inside.
    float enter = 0.f;
    float leave = math::kInfinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float toMin = min[axis] - ray.origin[axis];
        const float toMax = max[axis] - ray.origin[axis];
        const float speed = ray.direction[axis];
        if (speed == 0.f) {
            // A ray parallel to these two faces either runs between them all the way or misses.
            // Handling it here also avoids dividing by zero.
            if (toMin > 0.f || toMax < 0.f) return std::nullopt;
            continue;
        }
        // A ray in the negative direction meets the max face first, so the two crossings are
        // sorted.
        enter = std::max(enter, std::min(toMin / speed, toMax / speed));
        leave = std::min(leave, std::max(toMin / speed, toMax / speed));
    }
    if (enter > leave) return std::nullopt;
    // Measured in lengths of the ray's direction, so it is a distance only if that has length 1.
    return enter;
}
