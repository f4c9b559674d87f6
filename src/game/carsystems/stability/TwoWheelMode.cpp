/*
 * Rolls the car onto two wheels with a torque and hands it back to level. AfterInput runs on the
 * vehicle's PostInputUpdate event: it ends a tilt on braking, counts how long full steering is
 * held, and fades the throttle. OnFixedUpdate turns the chosen side and the ramp into a target
 * angle and applies the torque. The two communicate through currentTilt and rampProgress, so a
 * tilt begins by setting both in StartTilt.
 */
#include "game/carsystems/stability/TwoWheelMode.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "game/vehicle/Vehicle.h"

namespace {

// Has zero slope at both ends, so the target angle starts and stops moving gently: 0.25 gives
// about 0.16 and 0.5 gives 0.5.
float Smoothstep(float p) {
    return p * p * (3.f - 2.f * p);
}

float MoveTowards(float value, float goal, float step) {
    return value < goal ? std::min(value + step, goal) : std::max(value - step, goal);
}

}  // namespace

void TwoWheelMode::OnStart() {
    vehicle = Get<Durvane::Vehicle>();
    body = Get<RigidBody>();
    if (vehicle) vehicle->PostInputUpdate.Add(*this, &TwoWheelMode::AfterInput);
}

void TwoWheelMode::OnDestroy() {
    if (vehicle) vehicle->PostInputUpdate.Remove(*this);
}

float TwoWheelMode::HorizontalKmh() const {
    if (!body) return 0.f;
    const Vec3 v = body->Velocity();
    return std::sqrt(v.x * v.x + v.z * v.z) * 3.6f;
}

// Refuses while a tilt runs, so sides cannot be swapped without ending the first. Without a body
// the speed reads 0, which is below the default minimum.
void TwoWheelMode::StartTilt(TiltDirection direction) {
    if (IsOnTwoWheels() || HorizontalKmh() < minSpeedKmh) return;
    currentTilt = direction;
    rampProgress = 0.f;
}

void TwoWheelMode::CycleTilt() {
    if (IsOnTwoWheels()) return ResetTilt();
    StartTilt(TiltDirection::Right);
}

// The key for the opposite side does nothing during a tilt; only the same side's key ends it.
void TwoWheelMode::ToggleTilt(TiltDirection direction) {
    if (!IsOnTwoWheels()) return StartTilt(direction);
    if (currentTilt == direction) ResetTilt();
}

void TwoWheelMode::OnUpdate() {
    if (!enableDebugKeys) return;
    if (input::WasPressed(Key::Digit1)) ToggleTilt(TiltDirection::Left);
    if (input::WasPressed(Key::Digit2)) ToggleTilt(TiltDirection::Right);
}

void TwoWheelMode::AfterInput() {
    if (!vehicle || !IsEnabled()) return;
    const Durvane::StandardInput& input = vehicle->mStandardInput;
    const float steer = input.mHorizontal;
    const float speed = HorizontalKmh();

    bool checkTrigger = true;
    if (IsOnTwoWheels()) {
        // A tilt ended by the brake leaves checkTrigger set, so steering still held at the lock
        // begins counting again in this same call.
        if (input.mBackward >= brakeExitThreshold) {
            ResetTilt();
        } else {
            maxSteerHeldTimer = 0.f;
            checkTrigger = false;
        }
    }
    if (checkTrigger) {
        if (std::abs(steer) >= autoTriggerSteerThreshold && speed >= minSpeedKmh) {
            maxSteerHeldTimer += Time::kFixedDelta;
            if (maxSteerHeldTimer >= autoTriggerHoldTime) {
                StartTilt(steer < 0.f ? TiltDirection::Left : TiltDirection::Right);
                maxSteerHeldTimer = 0.f;
            }
        } else {
            maxSteerHeldTimer = 0.f;
        }
    }

    if (IsOnTwoWheels() && cappedSpeedKmh > 0.f && speed > cappedSpeedKmh - throttleFadeBand) {
        // With a cap of 80 and a band of 10, 75 km/h gives x = 0.5 and half the throttle; from 80
        // upwards none is left.
        const float x = (speed - (cappedSpeedKmh - throttleFadeBand)) / throttleFadeBand;
        vehicle->mEngine.setThrottle((1.f - std::clamp(x, 0.f, 1.f)) * vehicle->mEngine.getThrottle());
    }
}

void TwoWheelMode::OnFixedUpdate() {
    if (!vehicle || !body) return;
    const float step = Time::kFixedDelta;
    // The gap between the two limits prevents flicker: with the default, a tilt needs 30 km/h to
    // start and survives down to 15.
    if (IsOnTwoWheels() && HorizontalKmh() < minSpeedKmh * 0.5f) ResetTilt();
    rampProgress = IsOnTwoWheels() ? MoveTowards(rampProgress, 1.f, step / rampUpTime)
                                   : MoveTowards(rampProgress, 0.f, step / (rampUpTime * 0.7f));
    const float side = currentTilt == TiltDirection::Right  ? tiltAngle
                       : currentTilt == TiltDirection::Left ? -tiltAngle
                                                            : 0.f;
    targetAngle = Smoothstep(rampProgress) * side;

    // Whether a tilt runs or not: without one the target is level, so the car is always damped and pulled upright.
    const Vec3 right = GetObject().Right();
    const Vec3 forward = GetObject().Forward();
    currentAngle = std::asin(std::clamp(right.y, -1.f, 1.f)) * 57.29578f;
    float error = targetAngle - currentAngle;
    // Only the pull towards the target is dropped here; the damping term below still acts on the
    // roll rate.
    if (rampProgress > 0.95f && std::abs(error) < angleDeadband) error = 0.f;
    const float rate = math::Dot(body->AngularVelocity(), forward);
    const float mass = body->Mass();
    // Scaling by mass makes heavy and light cars respond alike. With stiffness 1.5 and no roll
    // rate, an error of 10 degrees already reaches the limit of 15 times the mass, so larger
    // errors pull no harder.
    const float torque =
        std::clamp(error * mass * tiltSpeed - rate * mass * tiltSpeed * dampingFactor, -mass * 15.f, mass * 15.f);
    body->AddTorque(forward * torque, Push::Force);
}
