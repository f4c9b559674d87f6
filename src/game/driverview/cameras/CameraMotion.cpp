/*
 * Holds the sums that chase cameras share: smoothing that doesn't depend on the frame rate, the
 * car's speed, a fading shake and a distance that grows with speed and shrinks under braking.
 */
#include "game/driverview/cameras/CameraMotion.h"

#include <algorithm>
#include <exception>

#include "engine/math/Random.h"
#include "engine/physics/RigidBody.h"

namespace {

constexpr float kSpeedRate = 10.f;  ///< 1/s

float Braking(const IBrakeSource* brakes) {
    if (!brakes) return 0.f;
    try {
        const float input = math::Clamp01(brakes->getBrakeInput01());
        // A source that only knows on or off counts as full braking when on. One that throws
        // counts as not braking.
        return input <= 0.f && brakes->isBrakeOn() ? 1.f : input;
    } catch (const std::exception&) {
        return 0.f;
    }
}

}  // namespace

float Damp01(float ratePerSec, float dt) {
    // Rate 10 over 0.1 s gives 1 - e^-1, about 0.63; a negative rate or time gives 0.
    return 1.f - std::exp(-std::max(ratePerSec, 0.f) * std::max(dt, 0.f));
}

Vec3 CarVelocity(const RigidBody* body, Vec3 moved, float dt) {
    return body && !body->IsKinematic() ? body->Velocity() : moved / std::max(dt, 0.00001f);
}

float SmoothSpeed(float speedKph, Vec3 velocity, float dt) {
    return math::Lerp(speedKph, math::Length(velocity) * math::kMpsToKmh, Damp01(kSpeedRate, dt));
}

void CameraShake::Start(float newMagnitude, float newDuration) {
    if (newMagnitude <= 0.f || newDuration <= 0.f || (timer > 0.f && newMagnitude <= magnitude)) return;
    magnitude = newMagnitude;
    duration = timer = newDuration;
}

Vec2 CameraShake::Step(float dt) {
    // A paused picture stands still.
    if (timer <= 0.f || dt <= 0.f) return Vec2(0.f);
    timer -= dt;
    // The reach falls in a straight line: half-way through, half of `magnitude` is left.
    return Random::Shared().InsideUnitCircle() * magnitude * math::Clamp01(timer / std::max(duration, 0.0001f));
}

float DynamicDistance::FollowDistance(float current, float fixedDistance, float speedKph, const IBrakeSource* brakes,
                                      float dt) const {
    float wanted = fixedDistance;
    if (UseDynamicDistance) {
        // By default 60 km/h gives 9.5 m; half braking then draws it halfway to 4.5 m, which is 7
        // m, if `fixedDistance` is no shorter than that.
        wanted = math::Lerp(MinDistance, MaxDistance, speedKph / std::max(SpeedAtMaxDistance, 1.f));
        wanted = math::Lerp(wanted, std::min(BrakeDistance, fixedDistance), Braking(brakes));
    }
    return math::Lerp(current, wanted, Damp01(DistanceLerp, dt));
}
