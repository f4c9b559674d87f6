#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/math/Scalar.h"

/// The world is left-handed: x points right, y up and z forward.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2i = glm::ivec2;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

namespace math {

inline constexpr Vec3 kZero{0.f, 0.f, 0.f};
inline constexpr Vec3 kOne{1.f, 1.f, 1.f};
inline constexpr Vec3 kRight{1.f, 0.f, 0.f};
inline constexpr Vec3 kLeft{-1.f, 0.f, 0.f};
inline constexpr Vec3 kUp{0.f, 1.f, 0.f};
inline constexpr Vec3 kDown{0.f, -1.f, 0.f};
inline constexpr Vec3 kForward{0.f, 0.f, 1.f};
inline constexpr Vec3 kBack{0.f, 0.f, -1.f};
inline constexpr Quat kNoRotation{1.f, 0.f, 0.f, 0.f};

inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

inline float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

/// Cross(kUp, kForward) is kRight.
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float SqrLength(Vec2 v) {
    return Dot(v, v);
}

inline float SqrLength(Vec3 v) {
    return Dot(v, v);
}

inline float Length(Vec2 v) {
    return std::sqrt(Dot(v, v));
}

inline float Length(Vec3 v) {
    return std::sqrt(Dot(v, v));
}

inline float Distance(Vec2 a, Vec2 b) {
    return Length(b - a);
}

inline float Distance(Vec3 a, Vec3 b) {
    return Length(b - a);
}

/// The vector without its height.
inline Vec3 Flatten(Vec3 v) {
    return {v.x, 0.f, v.z};
}

/// The unit vector, or zero for a vector too short to have a direction.
Vec2 Normalize(Vec2 v);
Vec3 Normalize(Vec3 v);
Vec3 NormalizeOr(Vec3 v, Vec3 fallback);
Vec2 ClampLength(Vec2 v, float maxLength);
Vec3 ClampLength(Vec3 v, float maxLength);

/// The part of `v` along `axis`, which need not be a unit vector.
Vec3 Project(Vec3 v, Vec3 axis);
Vec3 ProjectOnPlane(Vec3 v, Vec3 normal);
/// Mirrors `v` in the plane with the given unit normal.
Vec3 Reflect(Vec3 v, Vec3 normal);
/// Some unit vector at right angles to `v`.
Vec3 Perpendicular(Vec3 v);
Vec3 ClosestPointOnSegment(Vec3 point, Vec3 start, Vec3 end);

/// 0..180 degrees; 0 when either vector is zero.
float Angle(Vec2 from, Vec2 to);
float Angle(Vec3 from, Vec3 to);
/// -180..180 degrees, positive anticlockwise.
float SignedAngle(Vec2 from, Vec2 to);
/// The angle between the vectors, negative when the turn about `axis` is. About kUp, a turn to the right is positive.
float SignedAngle(Vec3 from, Vec3 to, Vec3 axis);
/// Turns a vector anticlockwise.
Vec2 Rotate(Vec2 v, float degrees);

Vec2 Lerp(Vec2 from, Vec2 to, float t);
Vec3 Lerp(Vec3 from, Vec3 to, float t);
Vec4 Lerp(Vec4 from, Vec4 to, float t);
Vec2 LerpUnclamped(Vec2 from, Vec2 to, float t);
Vec3 LerpUnclamped(Vec3 from, Vec3 to, float t);
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed = kInfinity);
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = kInfinity);

/// Within a hundredth of a millimetre of each other.
bool Approximately(Vec3 a, Vec3 b);
bool IsFinite(Vec2 v);
bool IsFinite(Vec3 v);
bool IsFinite(Quat q);

}  // namespace math
