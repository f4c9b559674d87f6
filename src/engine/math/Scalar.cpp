/*
 * Wraps angles, smooths values over time and converts doubles to integers. The angle functions get
 * the short way round from DeltaAngle, which builds on Repeat, and the integer conversions round
 * first and then pass through Saturate.
 */
#include "engine/math/Scalar.h"

#include <algorithm>

namespace math {
namespace {

constexpr float kFullTurn = 360.f;
constexpr float kMinSmoothTime = 1e-4f;

template <class Integer>
Integer Saturate(double value) {
    using Limits = std::numeric_limits<Integer>;
    // Casting NaN or a value out of range is undefined, so the cast comes after all three tests.
    if (std::isnan(value)) return 0;
    // The largest int64 becomes 2^63 as a double, one too many, so equality must saturate too.
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    return static_cast<Integer>(value);
}

}  // namespace

bool Approximately(float a, float b) {
    const float tolerance = 1e-6f * std::max(std::abs(a), std::abs(b));
    // Equal infinities need the first test, as their difference is NaN. Near zero the relative
    // tolerance vanishes, and the smallest normal float takes over.
    return a == b || std::abs(a - b) < std::max(tolerance, std::numeric_limits<float>::min());
}

float Repeat(float value, float length) {
    if (length <= 0.f) return 0.f;
    // The floor handles negatives: -30 with a length of 360 gives -30 + 360 = 330.
    const float wrapped = value - std::floor(value / length) * length;
    // Rounding can put a tiny negative value on `length` itself.
    return wrapped >= length ? 0.f : std::max(wrapped, 0.f);
}

float PingPong(float value, float length) {
    // With a length of 10, 13 gives 10 - |13 - 10| = 7.
    return length - std::abs(Repeat(value, 2.f * length) - length);
}

float DeltaAngle(float from, float to) {
    const float delta = Repeat(to - from, kFullTurn);
    // From 10 to 350 the wrapped difference is 340, which becomes -20. Exactly half a turn stays
    // +180.
    return delta > kFullTurn / 2.f ? delta - kFullTurn : delta;
}

float LerpAngle(float from, float to, float t) {
    return from + DeltaAngle(from, to) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Arriving returns `target` as given: from 350 towards 10 it ends on 10, not 370.
    return std::abs(delta) <= maxDelta ? target : current + Sign(delta) * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    if (deltaTime <= 0.f) return current;
    smoothTime = std::max(smoothTime, kMinSmoothTime);
    const float omega = 2.f / smoothTime;
    const float decay = std::exp(-omega * deltaTime);
    // Limits the speed by pretending that the target is no farther off than `maxSpeed` covers in
    // `smoothTime`.
    const float offset = Clamp(current - target, -maxSpeed * smoothTime, maxSpeed * smoothTime);
    const float drift = (velocity + omega * offset) * deltaTime;
    const float next = current - offset + (offset + drift) * decay;
    velocity = (velocity - omega * drift) * decay;

    // Positive when `next` lies beyond the target as seen from `current`; the velocity is then
    // cleared so that the next call does not carry on past it.
    const bool overshot = (target - current) * (next - target) > 0.f;
    if (!overshot) return next;
    velocity = 0.f;
    return target;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    // Moves the target to within half a turn of `current`, so the result may leave 0..360.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime, maxSpeed);
}

float Round(float value) {
    return std::nearbyint(value);
}

int ToInt(double value) {
    return Saturate<int>(value);
}

std::int64_t ToInt64(double value) {
    return Saturate<std::int64_t>(value);
}

int RoundToInt(double value) {
    return ToInt(std::nearbyint(value));
}

std::int64_t RoundToInt64(double value) {
    return ToInt64(std::nearbyint(value));
}

int FloorToInt(double value) {
    return ToInt(std::floor(value));
}

int CeilToInt(double value) {
    return ToInt(std::ceil(value));
}

int SaturatingAdd(int a, int b) {
    // A double holds the sum of two ints exactly.
    return ToInt(static_cast<double>(a) + b);
}

}  // namespace math
