#pragma once

#include "engine/math/Vector.h"

/// Each takes `t` in 0..1 and clamps it.
namespace math {

Vec2 QuadraticBezier(Vec2 start, Vec2 control, Vec2 end, float t);
Vec3 QuadraticBezier(Vec3 start, Vec3 control, Vec3 end, float t);
Vec3 CubicBezier(Vec3 start, Vec3 startControl, Vec3 endControl, Vec3 end, float t);
/// The derivative of CubicBezier.
Vec3 CubicBezierTangent(Vec3 start, Vec3 startControl, Vec3 endControl, Vec3 end, float t);
/// The smooth span from `start` to `end` of a path that passes through all four points.
Vec3 CatmullRom(Vec3 before, Vec3 start, Vec3 end, Vec3 after, float t);

}  // namespace math
