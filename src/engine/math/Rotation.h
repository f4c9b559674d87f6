#pragma once

#include "engine/math/Vector.h"

/// Angles are in degrees. Positive yaw turns right and positive pitch looks down.
namespace math {

/// Rolls about z, then pitches about x, then yaws about y.
Quat Euler(float pitch, float yaw, float roll);
Quat Euler(Vec3 degrees);
/// Pitch, yaw and roll, each in 0..360.
Vec3 ToEuler(Quat rotation);
/// The heading of a direction, -180..180, with 0 along kForward.
float Yaw(Vec3 direction);

/// No rotation when the axis is zero.
Quat AngleAxis(float degrees, Vec3 axis);
/// The rotation's axis scaled by its angle in radians, the short way round.
Vec3 ToRotationVector(Quat rotation);

/// Points z along `forward` with y as near `up` as it gets. Safe when `forward` is zero or parallel to `up`.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);
/// The shortest rotation that turns one direction into another.
Quat FromToRotation(Vec3 from, Vec3 to);

/// Of a unit quaternion.
Quat Inverse(Quat rotation);
/// The unit quaternion; no rotation for one that is zero or not finite.
Quat Normalize(Quat rotation);
/// 0..180.
float Angle(Quat from, Quat to);

Quat Slerp(Quat from, Quat to, float t);
Quat SlerpUnclamped(Quat from, Quat to, float t);
/// Cheaper than Slerp, at a slightly uneven speed.
Quat Lerp(Quat from, Quat to, float t);
Quat RotateTowards(Quat current, Quat target, float maxDegrees);
/// Turns the direction evenly and lerps the length.
Vec3 Slerp(Vec3 from, Vec3 to, float t);

/// Scales, then rotates, then translates.
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale = kOne);

}  // namespace math
