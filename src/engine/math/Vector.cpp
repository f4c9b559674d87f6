/*
 * Measures, turns and moves vectors, with templates for the work that Vec2 and Vec3 share.
 * Normalizing treats a length up to kShortest as zero and gives a zero vector or a fallback, so
 * the functions built on it need no division check of their own. Unsigned and signed angles alike
 * come from the Vec3 Angle, with Vec2 input placed in the plane z = 0.
 */
#include "engine/math/Vector.h"

namespace math {
namespace {

constexpr float kShortest = 1e-5f;

template <class Vector>
Vector Shorten(Vector v, float maxLength) {
    const float length = Length(v);
    // (3, 4) with a limit of 2 is scaled by 2 / 5 to (1.2, 1.6).
    return length > maxLength && length > 0.f ? v * (maxLength / length) : v;
}

template <class Vector>
Vector Step(Vector current, Vector target, float maxDistance) {
    const float distance = Distance(current, target);
    // Returns the target itself, so a caller can test for arrival with ==. The second test matters
    // for a negative `maxDistance`, which would otherwise divide by zero.
    if (distance <= maxDistance || distance == 0.f) return target;
    return current + (target - current) * (maxDistance / distance);
}

template <class Vector>
Vector Follow(Vector current, Vector target, Vector& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // The speed limit applies to the whole vector; per axis it would bend the path and let
    // diagonals go faster. An infinite limit is skipped, since multiplied by a `smoothTime` of 0
    // it would be NaN.
    if (std::isfinite(maxSpeed)) target = Step(current, target, maxSpeed * smoothTime);
    for (int axis = 0; axis < Vector::length(); ++axis) {
        current[axis] = SmoothDamp(current[axis], target[axis], velocity[axis], smoothTime, deltaTime);
    }
    return current;
}

}  // namespace

Vec2 Normalize(Vec2 v) {
    const float length = Length(v);
    return length > kShortest ? v / length : Vec2(0.f);
}

Vec3 Normalize(Vec3 v) {
    return NormalizeOr(v, kZero);
}

Vec3 NormalizeOr(Vec3 v, Vec3 fallback) {
    const float length = Length(v);
    return length > kShortest ? v / length : fallback;
}

Vec2 ClampLength(Vec2 v, float maxLength) {
    return Shorten(v, maxLength);
}

Vec3 ClampLength(Vec3 v, float maxLength) {
    return Shorten(v, maxLength);
}

Vec3 Project(Vec3 v, Vec3 axis) {
    const Vec3 unit = Normalize(axis);
    // A zero axis gives a zero vector, so ProjectOnPlane then returns `v` unchanged.
    return unit * Dot(v, unit);
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
    return v - Project(v, normal);
}

Vec3 Reflect(Vec3 v, Vec3 normal) {
    // `normal` must have unit length, as it is used twice and not normalized here. (1, -1, 0)
    // against (0, 1, 0) has a dot product of -1 and gives (1, 1, 0).
    return v - normal * (2.f * Dot(v, normal));
}

Vec3 Perpendicular(Vec3 v) {
    const Vec3 unit = NormalizeOr(v, kForward);
    // Crossing with an axis nearly parallel to `unit` would lose precision or give zero, so steep
    // vectors use kBack instead of kUp.
    return Normalize(Cross(std::abs(unit.y) < 0.9f ? kUp : kBack, unit));
}

Vec3 ClosestPointOnSegment(Vec3 point, Vec3 start, Vec3 end) {
    const Vec3 along = end - start;
    const float sqrLength = SqrLength(along);
    // Lerp clamps the share, so points beyond an end land on it: from 0 to 4 along x, a point at x
    // = 6 gives 24 / 16 = 1.5 and so `end`.
    return sqrLength > 0.f ? Lerp(start, end, Dot(point - start, along) / sqrLength) : start;
}

float Angle(Vec2 from, Vec2 to) {
    return std::abs(SignedAngle(from, to));
}

float Angle(Vec3 from, Vec3 to) {
    if (from == kZero || to == kZero) return 0.f;
    // Both arguments scale with the two lengths, so neither vector needs normalizing, and atan2
    // stays precise near 0 and 180 where an arccosine does not.
    return std::atan2(Length(Cross(from, to)), Dot(from, to)) * kRadToDeg;
}

float SignedAngle(Vec2 from, Vec2 to) {
    // About +z a positive angle runs from x towards y, the same way as Rotate.
    return SignedAngle(Vec3(from, 0.f), Vec3(to, 0.f), kForward);
}

float SignedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    // Opposite vectors have a zero cross product, which Sign counts as positive, so they give
    // +180.
    return Angle(from, to) * Sign(Dot(Cross(from, to), axis));
}

Vec2 Rotate(Vec2 v, float degrees) {
    const float sine = std::sin(degrees * kDegToRad);
    const float cosine = std::cos(degrees * kDegToRad);
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

Vec2 Lerp(Vec2 from, Vec2 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

Vec3 Lerp(Vec3 from, Vec3 to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

Vec4 Lerp(Vec4 from, Vec4 to, float t) {
    return from + (to - from) * Clamp01(t);
}

Vec2 LerpUnclamped(Vec2 from, Vec2 to, float t) {
    return from + (to - from) * t;
}

Vec3 LerpUnclamped(Vec3 from, Vec3 to, float t) {
    return from + (to - from) * t;
}

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance) {
    return Step(current, target, maxDistance);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
    return Step(current, target, maxDistance);
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    return Follow(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    return Follow(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

bool Approximately(Vec3 a, Vec3 b) {
    // An absolute distance, unlike the relative test for floats. With coordinates near 1000,
    // neighbouring floats are already farther apart than this.
    return Distance(a, b) < kShortest;
}

bool IsFinite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(Quat q) {
    return IsFinite(Vec3(q.x, q.y, q.z)) && std::isfinite(q.w);
}

}  // namespace math
