#pragma once

#include <cmath>

#include "game/vehicle/Utility.h"

/// The curves that the Magic Formula tyre models are made of, with Pacejka's letters: stiffness B, shape C, peak D
/// and curvature E.
namespace Durvane::magic {

inline float Phase(float B, float C, float E, float x) {
    const float Bx = B * x;
    return C * std::atan(E == 0.f ? Bx : Bx - E * (Bx - std::atan(Bx)));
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
