#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "game/vehicle/Utility.h"

/// The curves that the Magic Formula tyre models are made of, with Pacejka's letters: stiffness B, shape C, peak D
/// and curvature E.
///
/// A wheel evaluates its tyre five times a body step, and each evaluation takes some ten arc tangents and as many sines
/// and cosines, so these have their own short forms here. Each keeps within about 1e-6 of the exact value, well inside
/// what a force may move (1e-4 of it), and is made of plain multiplications and additions that give the same bits on
/// every machine.
namespace Durvane::magic {

namespace detail {

inline constexpr float kPi = 3.14159274f;
inline constexpr float kPiLow = -8.74227766e-8f;  ///< pi less `kPi`
inline constexpr float kHalfPi = 1.57079637f;
inline constexpr float kHalfPiLow = -4.37113883e-8f;
inline constexpr float kQuarterPi = 0.785398163f;
inline constexpr float kInvPi = 0.318309886f;
/// Added to a number below 2^22 in size, leaves it rounded to a whole number, whose parity is the lowest bit.
inline constexpr float kRounder = 0x1.8p23f;
/// pi as a short part, whose products with small whole numbers are exact, and what is left of it.
inline constexpr float kPiShort = 3.140625f;
inline constexpr float kPiShortLow = 9.67653589793e-4f;

/// sin(r) for |r| <= pi / 2, within 9e-7 of it.
[[gnu::always_inline]] inline float SinOfReduced(float r) {
    const float z = r * r;
    return r + r * z * (-0.166656811f + z * (8.31236616e-3f + z * -1.84921804e-4f));
}

/// x less the nearest whole number of half turns, for |x| up to a million. `shifted` keeps that number's parity.
[[gnu::always_inline]] inline float ReduceToHalfTurn(float x, float offset, float& shifted) {
    shifted = x * kInvPi - offset + kRounder;
    const float turns = (shifted - kRounder) + offset;
    return (x - turns * kPiShort) - turns * kPiShortLow;
}

/// `value` negated where the whole number in `shifted` is odd.
[[gnu::always_inline]] inline float NegateWhereOdd(float value, float shifted) {
    const uint32_t odd = std::bit_cast<uint32_t>(shifted) << 31;
    return std::bit_cast<float>(std::bit_cast<uint32_t>(value) ^ odd);
}

/// The sine and the cosine beyond a half turn, which the formula's phases seldom reach.
[[gnu::always_inline]] inline float SinFar(float x) {
    float shifted;
    const float reduced = ReduceToHalfTurn(x, 0.f, shifted);
    return NegateWhereOdd(SinOfReduced(reduced), shifted);
}

[[gnu::always_inline]] inline float CosFar(float x) {
    float shifted;
    const float reduced = ReduceToHalfTurn(x, 0.5f, shifted);
    return -NegateWhereOdd(SinOfReduced(reduced), shifted);
}

}  // namespace detail

/// The arc tangent, within 1e-6 of it relative: an odd polynomial for |x| <= tan(pi / 8), and beyond that
/// +-(pi / 4 + atan((|x| - 1) / (|x| + 1))) or +-(pi / 2 - atan(1 / |x|)).
[[gnu::always_inline]] inline float Atan(float x) {
    constexpr float kTanEighth = 0.414213562f;
    constexpr float kTanThreeEighths = 2.41421356f;
    const auto near = [](float r) {
        const float z = r * r;
        return r + r * z * (-0.333255078f + z * (0.197141439f + z * -0.112251636f));
    };
    const float size = std::abs(x);
    if (size <= kTanEighth) return near(x);
    const float far = size > kTanThreeEighths ? detail::kHalfPi + near(-1.f / size)
                                              : detail::kQuarterPi + near((size - 1.f) / (size + 1.f));
    return std::copysign(far, x);
}

/// The sine, within 1e-6 of it. A phase of the formula lies within a half turn of 0, where sin(x) = sin(+-pi - x);
/// beyond that, x first loses the nearest whole number of half turns.
[[gnu::always_inline]] inline float Sin(float x) {
    using namespace detail;
    const float size = std::abs(x);
    if (size <= kHalfPi) return SinOfReduced(x);
    if (size <= kPi) return SinOfReduced(std::copysign((kPi - size) + kPiLow, x));
    return SinFar(x);
}

/// The cosine, within 1e-6 of it, as the sine of what is left to a quarter turn, so that it keeps its precision
/// where it crosses zero; beyond a half turn, cos(x) = -(-1)^k sin(x - (k + 1/2) pi).
[[gnu::always_inline]] inline float Cos(float x) {
    using namespace detail;
    const float size = std::abs(x);
    if (size <= kPi) return SinOfReduced((kHalfPi - size) + kHalfPiLow);
    return CosFar(x);
}

/// The tangent, within 3e-6 of it relative where |x| < 1.5: sin(r) / sin(pi / 2 - |r|), with r = x less the nearest
/// whole number of half turns.
[[gnu::always_inline]] inline float Tan(float x) {
    using namespace detail;
    float shifted;
    const float reduced = std::abs(x) <= kHalfPi ? x : ReduceToHalfTurn(x, 0.f, shifted);
    return SinOfReduced(reduced) / SinOfReduced((kHalfPi - std::abs(reduced)) + kHalfPiLow);
}

/// e^x, within 1e-7 of it relative, with x first held to [-87, 88]: 2^k e^r, with r = x - k ln 2 in
/// [-ln 2 / 2, ln 2 / 2].
[[gnu::always_inline]] inline float Exp(float x) {
    constexpr float kLog2e = 1.44269504f;
    constexpr float kLn2Short =
        0.693145752f;  ///< ln 2 as a short part, whose products with small whole numbers are exact
    constexpr float kLn2ShortLow = 1.42860677e-6f;
    x = std::clamp(x, -87.f, 88.f);
    const float shifted = x * kLog2e + detail::kRounder;
    const float turns = shifted - detail::kRounder;
    const float r = (x - turns * kLn2Short) - turns * kLn2ShortLow;
    const float series =
        1.f + r +
        r * r * (0.499999935f + r * (0.166665207f + r * (4.16683874e-2f + r * (8.36871003e-3f + r * 1.38146113e-3f))));
    const uint32_t power = std::bit_cast<uint32_t>(shifted) - std::bit_cast<uint32_t>(detail::kRounder);
    return series * std::bit_cast<float>((power + 127u) << 23);
}

[[gnu::always_inline]] inline float Phase(float B, float C, float E, float x) {
    const float Bx = B * x;
    return C * Atan(E == 0.f ? Bx : Bx - E * (Bx - Atan(Bx)));
}

/// B for a curve that leaves the origin with the slope K.
[[gnu::always_inline]] inline float Stiffness(float K, float C, float D) {
    return K / (C * D + Utility::kTiny);
}

[[gnu::always_inline]] inline float Force(float B, float C, float D, float E, float x) {
    return D * Sin(Phase(B, C, E, x));
}

/// What is left of a force when the tyre also slips by `x` the other way.
[[gnu::always_inline]] inline float Weight(float B, float C, float E, float x, float shift) {
    return Cos(Phase(B, C, E, x + shift)) / Cos(Phase(B, C, E, shift));
}

/// cos(atan(x)), without either.
[[gnu::always_inline]] inline float CosAtan(float x) {
    return 1.f / std::sqrt(1.f + x * x);
}

}  // namespace Durvane::magic
