/*
 * Builds, converts and blends quaternions, with degrees outside and radians in the calls to glm.
 * Blends end in Normalize so that rounding does not pile up over repeated use. Angle and
 * RotateTowards rest on ToRotationVector, which picks the shorter way round, and the vector Slerp
 * turns its direction through FromToRotation.
 */
#include "engine/math/Rotation.h"

namespace math {
namespace {

/// Below this cosine of the pitch, yaw and roll turn about the same axis.
constexpr float kGimbalLock = 1e-3f;

float ToFullTurn(float radians) {
    // Rounding noise just below zero would otherwise read as 359.99997.
    constexpr float kNoise = 1e-6f;
    return std::abs(radians) < kNoise ? 0.f : Repeat(radians * kRadToDeg, 360.f);
}

}  // namespace

Quat Euler(float pitch, float yaw, float roll) {
    return glm::angleAxis(yaw * kDegToRad, kUp) * glm::angleAxis(pitch * kDegToRad, kRight) *
           glm::angleAxis(roll * kDegToRad, kForward);
}

Quat Euler(Vec3 degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

Vec3 ToEuler(Quat rotation) {
    const Mat3 basis = glm::mat3_cast(Normalize(rotation));
    const Vec3 right = basis[0];
    const Vec3 up = basis[1];
    const Vec3 forward = basis[2];
    const float level = std::hypot(forward.x, forward.z);
    // `level` is the cosine of the pitch and not negative, so the pitch stays within a quarter
    // turn of level. Looking up by 30 degrees gives -30, which reads as 330.
    const float pitch = ToFullTurn(std::atan2(-forward.y, level));
    // Looking straight up or down, only the combined turn of yaw and roll is known, so yaw takes
    // all of it, read from the right axis.
    if (level < kGimbalLock) return {pitch, ToFullTurn(std::atan2(-right.z, right.x)), 0.f};
    return {pitch, ToFullTurn(std::atan2(forward.x, forward.z)), ToFullTurn(std::atan2(right.y, up.y))};
}

float Yaw(Vec3 direction) {
    return std::atan2(direction.x, direction.z) * kRadToDeg;
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = Normalize(axis);
    return unit == kZero ? kNoRotation : glm::angleAxis(degrees * kDegToRad, unit);
}

Vec3 ToRotationVector(Quat rotation) {
    // q and -q are the same rotation; the sign of w selects the one of at most half a turn.
    const Vec3 axis = Vec3(rotation.x, rotation.y, rotation.z) * Sign(rotation.w);
    const float sine = Length(axis);
    // The vector part has the length of the sine of half the angle. For 90 degrees both arguments
    // are about 0.707, giving 2 * 0.785 = 1.571 radians.
    return sine > 0.f ? axis * (2.f * std::atan2(sine, std::abs(rotation.w)) / sine) : kZero;
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalize(forward);
    if (z == kZero) return kNoRotation;
    const Vec3 x = Normalize(Cross(Normalize(up), z));
    // `up` is zero or parallel to the view, so no right axis follows from it.
    if (x == kZero) return FromToRotation(kForward, z);
    return Normalize(glm::quat_cast(Mat3(x, Cross(z, x), z)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 axis = Cross(Normalize(from), Normalize(to));
    // Opposite directions have no cross product to turn about, so a perpendicular axis serves for
    // the half turn.
    return AngleAxis(Angle(from, to), NormalizeOr(axis, Perpendicular(from)));
}

Quat Inverse(Quat rotation) {
    return glm::conjugate(rotation);
}

Quat Normalize(Quat rotation) {
    const float length = glm::length(rotation);
    return length > 0.f && std::isfinite(length) ? rotation / length : kNoRotation;
}

float Angle(Quat from, Quat to) {
    return Length(ToRotationVector(to * Inverse(from))) * kRadToDeg;
}

Quat Slerp(Quat from, Quat to, float t) {
    return SlerpUnclamped(from, to, Clamp01(t));
}

Quat SlerpUnclamped(Quat from, Quat to, float t) {
    return Normalize(glm::slerp(from, to, t));
}

Quat Lerp(Quat from, Quat to, float t) {
    const float share = Clamp01(t);
    // Flipping the sign when the two lie in opposite halves keeps the blend on the short way
    // round.
    return Normalize(from * (1.f - share) + to * (share * Sign(glm::dot(from, to))));
}

Quat RotateTowards(Quat current, Quat target, float maxDegrees) {
    const float angle = Angle(current, target);
    // The test for 0 prevents a division by zero when `maxDegrees` is negative.
    return angle <= maxDegrees || angle == 0.f ? target : SlerpUnclamped(current, target, maxDegrees / angle);
}

Vec3 Slerp(Vec3 from, Vec3 to, float t) {
    const Vec3 direction = Normalize(from);
    // A zero vector has no direction to turn from or to.
    if (direction == kZero || Normalize(to) == kZero) return Lerp(from, to, t);
    return Slerp(kNoRotation, FromToRotation(from, to), t) * direction * Lerp(Length(from), Length(to), t);
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 matrix = glm::mat4_cast(rotation);
    // Scaling the columns of the rotation applies the scale before it.
    for (int axis = 0; axis < 3; ++axis) matrix[axis] *= scale[axis];
    matrix[3] = Vec4(position, 1.f);
    return matrix;
}

}  // namespace math
