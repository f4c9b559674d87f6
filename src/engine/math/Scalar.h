#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace math {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTwoPi = 2.f * kPi;
inline constexpr float kDegToRad = kPi / 180.f;
inline constexpr float kRadToDeg = 180.f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
/// Multiplies metres a second into kilometres an hour.
inline constexpr float kMpsToKmh = 3.6f;

/// Unlike std::clamp, this is defined when `min` exceeds `max`: the lower bound is tested first.
constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}

constexpr int ClampInt(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.f, 1.f);
}

constexpr float Square(float value) {
    return value * value;
}

/// -1 below zero, else +1: zero counts as positive.
constexpr float Sign(float value) {
    return value < 0.f ? -1.f : 1.f;
}

/// -1, 0 or +1.
constexpr float SignOrZero(float value) {
    return value == 0.f ? 0.f : Sign(value);
}

constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}

/// `t` is clamped to 0..1, as in every lerp that does not say otherwise.
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the two ends, 0..1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0.f : Clamp01((value - from) / (to - from));
}

/// Maps one range onto another, clamped.
constexpr float Remap(float value, float inFrom, float inTo, float outFrom, float outTo) {
    return Lerp(outFrom, outTo, InverseLerp(inFrom, inTo, value));
}

/// A lerp that eases in and out.
constexpr float SmoothStep(float from, float to, float t) {
    const float x = Clamp01(t);
    return LerpUnclamped(from, to, x * x * (3.f - 2.f * x));
}

/// Steps towards `target` by at most `maxDelta`, without passing it.
inline float MoveTowards(float current, float target, float maxDelta) {
    return std::abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}

inline bool IsFinite(float value) {
    return std::isfinite(value);
}

/// Equal but for rounding.
bool Approximately(float a, float b);

/// Wraps into 0..length, negative values too.
float Repeat(float value, float length);
/// Runs from 0 to `length` and back as `value` grows.
float PingPong(float value, float length);

/// The shortest turn from one angle to another, -180..180 degrees.
float DeltaAngle(float from, float to);
/// Lerps degrees the short way round.
float LerpAngle(float from, float to, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);

/// Follows `target` like a critically damped spring, in about `smoothTime` seconds. The caller keeps `velocity`
/// between calls. Nothing changes when `deltaTime` is 0.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed = kInfinity);

/// Rounds halves to the even neighbour.
float Round(float value);

/// Truncates. Like all the conversions below it saturates at the type's limits and turns NaN into 0.
int ToInt(double value);
std::int64_t ToInt64(double value);
/// Rounds halves to the even neighbour.
int RoundToInt(double value);
std::int64_t RoundToInt64(double value);
int FloorToInt(double value);
int CeilToInt(double value);

/// A sum that stops at the limits of int instead of overflowing.
int SaturatingAdd(int a, int b);

}  // namespace math
