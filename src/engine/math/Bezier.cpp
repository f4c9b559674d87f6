/*
 * Evaluates curves by repeated linear interpolation, each higher degree built on the one below.
 */
#include "engine/math/Bezier.h"

namespace math {

Vec2 QuadraticBezier(Vec2 start, Vec2 control, Vec2 end, float t) {
    return Lerp(Lerp(start, control, t), Lerp(control, end, t), t);
}

Vec3 QuadraticBezier(Vec3 start, Vec3 control, Vec3 end, float t) {
    return Lerp(Lerp(start, control, t), Lerp(control, end, t), t);
}

Vec3 CubicBezier(Vec3 start, Vec3 startControl, Vec3 endControl, Vec3 end, float t) {
    return QuadraticBezier(Lerp(start, startControl, t), Lerp(startControl, endControl, t), Lerp(endControl, end, t),
                           t);
}

Vec3 CubicBezierTangent(Vec3 start, Vec3 startControl, Vec3 endControl, Vec3 end, float t) {
    // The derivative of a cubic is three times the quadratic over the steps between its points. It
    // is not normalized.
    return 3.f * QuadraticBezier(startControl - start, endControl - startControl, end - endControl, t);
}

Vec3 CatmullRom(Vec3 before, Vec3 start, Vec3 end, Vec3 after, float t) {
    // The tangent at `start` is (end - before) / 2, and a Bezier handle is a third of the tangent,
    // hence the 6; likewise at `end`.
    return CubicBezier(start, start + (end - before) / 6.f, end - (after - start) / 6.f, end, t);
}

}  // namespace math
