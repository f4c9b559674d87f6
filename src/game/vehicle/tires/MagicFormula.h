#pragma once

#include <cmath>

#include "game/vehicle/Utility.h"

/// The curves that the Magic Formula tyre models are made of, with Pacejka's letters: stiffness B, shape C, peak D
/// and curvature E.
namespace Durvane::magic {

/// The arc tangent, within 2e-7 of it relative; a tyre calls it about ten times, and the library's costs several times
/// more. The argument is first brought to |x| <= tan(pi / 8), where a short polynomial is enough.
inline float Atan(float x) {
    constexpr float kTanEighth = 0.414213562f;
    constexpr float kTanThreeEighths = 2.414213562f;
    const float size = std::abs(x);
    float base = 0.f;
    float reduced = size;
    if (size > kTanThreeEighths) {
        base = 1.57079632679f;
        reduced = -1.f / size;
    } else if (size > kTanEighth) {
        base = 0.785398163397f;
        reduced = (size - 1.f) / (size + 1.f);
    }
    const float z = reduced * reduced;
    const float odd = (((8.05374449538e-2f * z - 1.38776856032e-1f) * z + 1.99777106478e-1f) * z - 3.33329491539e-1f);
    return std::copysign(base + reduced + reduced * z * odd, x);
}

inline float Phase(float B, float C, float E, float x) {
    const float Bx = B * x;
    return C * Atan(E == 0.f ? Bx : Bx - E * (Bx - Atan(Bx)));
}

/// B for a curve that leaves the origin with the slope K.
inline float Stiffness(float K, float C, float D) {
    return K / (C * D + Utility::kTiny);
}

inline float Force(float B, float C, float D, float E, float x) {
    return D * std::sin(Phase(B, C, E, x));
}

/// What is left of a force when the tyre also slips by `x` the other way.
inline float Weight(float B, float C, float E, float x, float shift) {
    return std::cos(Phase(B, C, E, x + shift)) / std::cos(Phase(B, C, E, shift));
}

/// cos(atan(x)), without either.
inline float CosAtan(float x) {
    return 1.f / std::sqrt(1.f + x * x);
}

}  // namespace Durvane::magic
