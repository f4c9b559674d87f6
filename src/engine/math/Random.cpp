/*
 * Turns one stream of numbers from Next into ranges, directions and rotations, so a seed or a
 * replacement decides them all. Draws that depend on order sit in separate statements, because
 * reordering them would change the results for a given seed.
 */
#include "engine/math/Random.h"

#include <algorithm>
#include <random>

#include "engine/core/RunLocal.h"
#include "engine/math/Rotation.h"

namespace {

/// The largest float below 1.
constexpr double kAlmostOne = 1.0 - 0x1p-24;

struct SharedSource {
    Random random{std::random_device()()};
};

RunLocal<SharedSource> shared;

}  // namespace

Random& Random::Shared() {
    return shared->random;
}

void Random::Seed(std::uint64_t seed) {
    *this = Random(seed);
}

double Random::Next() {
    // A source may return exactly 1, which would put an index one past the end.
    if (replacement) return std::clamp(replacement(), 0.0, kAlmostOne);
    // SplitMix64.
    state += 0x9E3779B97F4A7C15;
    std::uint64_t bits = state;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    bits ^= bits >> 31;
    return static_cast<double>(bits >> 11) * 0x1p-53;
}

float Random::Value() {
    // A double just below 1 would round up to 1 as a float.
    return static_cast<float>(std::min(Next(), kAlmostOne));
}

float Random::Range(float min, float max) {
    return math::Lerp(min, max, Value());
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The width is taken in double, as max - min can overflow int. Range(2, 5) with a draw of 0.7
    // gives 2 + floor(2.1) = 4.
    return math::FloorToInt(min + std::floor(Next() * (static_cast<double>(max) - min)));
}

Vec2 Random::OnUnitCircle() {
    return math::Rotate({1.f, 0.f}, Range(0.f, 360.f));
}

Vec2 Random::InsideUnitCircle() {
    // Area grows with the square of the radius; without the root, points would crowd the centre.
    const float radius = std::sqrt(Value());
    return OnUnitCircle() * radius;
}

Vec3 Random::OnUnitSphere() {
    const float z = Range(-1.f, 1.f);
    return {OnUnitCircle() * std::sqrt(1.f - z * z), z};
}

Vec3 Random::InsideUnitSphere() {
    const float radius = std::cbrt(Value());
    return OnUnitSphere() * radius;
}

Quat Random::Rotation() {
    // LookRotation fixes the roll, so a random turn about forward is added.
    const Quat aim = math::LookRotation(OnUnitSphere());
    return aim * math::AngleAxis(Range(0.f, 360.f), math::kForward);
}
