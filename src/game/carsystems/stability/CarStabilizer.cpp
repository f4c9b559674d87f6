/*
 * Corrects a car's motion on each physics step, with helpers for steering, speed, throttle, yaw,
 * grip, gear and tilt. `OnFixedUpdate` judges full lock and spin once and hands the results to the
 * helpers. They act in turn on the same body, so the grip help works on the velocity that
 * `KeepSpeed` has left. `OnCreate` must run first, to find the body and record each axle's
 * original steering. `_lockedSpeed` and `_driftGearLockHeldGear` last from step to step, and -1
 * means that nothing is held.
 */
#include "game/carsystems/stability/CarStabilizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Rotation.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "game/vehicle/Vehicle.h"

namespace {

constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.017453292f;
constexpr Vec3 kWorldUp{0.f, 1.f, 0.f};

Vec3 Horizontal(Vec3 v) {
    return {v.x, 0.f, v.z};
}

/// Degrees between two directions; 0 when either has no length.
float AngleBetween(Vec3 a, Vec3 b) {
    const float lengths = math::Length(a) * math::Length(b);
    if (lengths < 1e-15f) return 0.f;
    // Rounding can push the cosine slightly past 1, where `acos` would return NaN.
    return std::acos(std::clamp(math::Dot(a, b) / lengths, -1.f, 1.f)) * kRadToDeg;
}

/// Degrees between the velocity and the heading, both flat; 0 when the car barely moves.
float SlipAngle(Vec3 velocity, Vec3 forward) {
    const Vec3 flat = Horizontal(velocity);
    const float speed = math::Length(flat);
    const Vec3 heading = Horizontal(forward);
    // Very slow motion has no useful direction, and a car pointing straight up or down has no flat
    // heading to normalize.
    if (speed <= 0.5f || math::Dot(heading, heading) <= 0.0001f) return 0.f;
    return AngleBetween(flat / speed, math::Normalize(heading));
}

}  // namespace

void CarStabilizer::OnCreate() {
    _rb = Get<RigidBody>();
    _vehicle = Get<Durvane::Vehicle>();
    if (!_vehicle) return;
    for (int i = 0; i < _vehicle->getAxleCount(); ++i) {
        const Durvane::Axle* axle = _vehicle->getAxle(i);
        // A null axle gets an entry as well, so that the indices keep matching those of the
        // vehicle.
        _axleHasSteering.push_back(axle && axle->hasSteering());
        _originalMaxSteer.push_back(axle ? axle->mMaxSteerAngle : 0.f);
    }
}

void CarStabilizer::OnFixedUpdate() {
    if (!_rb) return;
    RigidBody& body = *_rb;
    const Vec3 up = GetObject().Up();
    if (autoUpright && AngleBetween(up, kWorldUp) > uprightTriggerAngle) {
        const Vec3 v = body.Velocity();
        // A limit of zero or less means that the car is righted at any speed.
        if (uprightMaxSpeed <= 0.f || math::Dot(v, v) < uprightMaxSpeed * uprightMaxSpeed) {
            // The cross product gives the axis that turns the car upright, and its length is the
            // sine of the tilt: half the torque at 30 degrees, all of it at 90, and less again
            // beyond.
            body.AddTorque(math::Cross(up, kWorldUp) * uprightTorque, Push::Acceleration);
        }
    }

    const float steer = _vehicle ? _vehicle->mStandardInput.mHorizontal : 0.f;
    const float sign = steer >= 0.f ? 1.f : -1.f;
    const bool fullLock = std::abs(steer) >= maxSteerInputThreshold;
    const bool spinning = detectSpinOut && IsSpinning(body);

    HoldSteering(fullLock, sign, spinning);
    KeepSpeed(body, fullLock, steer, spinning);
    // With `killPowerDuringSpin` set, a spin skips the throttle write as well as the yaw help.
    if (!(spinning && killPowerDuringSpin)) {
        LockPower(fullLock);
        if (bodyYawAssist && !spinning && std::abs(steer) > 0.01f) AssistYaw(body, steer, fullLock);
    }
    if (gripAssist && gripAssistStrength > 0.f) AssistGrip(body, steer);
    if (driftGearLock && _vehicle) {
        LockDriftGear(body);
    } else {
        // Forgotten while the lock is off, so that turning it on later does not bring back an old
        // gear.
        _driftGearLockHeldGear = -1;
    }
    if (antiFlipGuard) GuardAgainstFlip(body);
}

bool CarStabilizer::IsSpinning(RigidBody& body) const {
    const Vec3 flat = Horizontal(body.Velocity());
    const float speed = math::Length(flat);
    const float kmh = speed * 3.6f;
    // Outside the speed window nothing counts as a spin, whatever the slide or the yaw rate.
    if (kmh < spinMinKmh || speed <= 0.5f || kmh > spinMaxKmh) return false;
    const Vec3 heading = Horizontal(GetObject().Forward());
    const float slide =
        math::Dot(heading, heading) > 0.0001f ? AngleBetween(flat / speed, math::Normalize(heading)) : 0.f;
    // Either sign is enough: a large angle between travel and heading, or fast turning. The yaw
    // rate comes in radians, so 2 rad/s is compared as about 115 degrees a second.
    return slide >= spinSlideAngle || std::abs(body.AngularVelocity().y) * kRadToDeg >= spinYawRate;
}

void CarStabilizer::HoldSteering(bool fullLock, float sign, bool spinning) {
    if (!_vehicle) return;
    // A car whose driver is not in control, in a countdown or after the finish, is not steered for them either.
    const bool forced = fullLock && !(spinning && releaseSteerLockDuringSpin) && _vehicle->mStandardInput.mEnabled;
    const int count = std::min<int>(_vehicle->getAxleCount(), static_cast<int>(_axleHasSteering.size()));
    for (int i = 0; i < count; ++i) {
        Durvane::Axle* axle = _vehicle->getAxle(i);
        if (!axle || !_axleHasSteering[i]) continue;
        const float original = _originalMaxSteer[i];
        // An original angle of zero, which is also what a null axle records, is never restored.
        if (preserveMaxSteerAngle && original != 0.f) {
            // The tolerance grows with the angle, to about 0.000035 at 35, so rounding noise alone
            // causes no write.
            const float tolerance = std::max(0.000001f * std::max(std::abs(axle->mMaxSteerAngle), std::abs(original)),
                                             8.f * std::numeric_limits<float>::denorm_min());
            if (std::abs(axle->mMaxSteerAngle - original) > tolerance) axle->mMaxSteerAngle = original;
        }
        if (forced) axle->setTargetSteer(sign);
    }
}

// Makes up the flat speed lost in hard steering. The first step that qualifies records the speed,
// and later steps scale the velocity back up to it.
void CarStabilizer::KeepSpeed(RigidBody& body, bool fullLock, float steer, bool spinning) {
    bool keep = fullLock && preserveSpeedAtSteerLock;
    if (!keep) keep = preserveSpeedWhileYawing && std::abs(steer) >= yawPreserveSteerThreshold;
    // A spin overrides both reasons to keep the speed. The record is dropped too, so the next hold
    // starts from the speed the car has then.
    if (spinning) keep = false;
    if (!keep) {
        _lockedSpeed = -1.f;
        return;
    }
    Vec3 v = body.Velocity();
    const float speed = math::Length(Horizontal(v));
    const float least = preserveSpeedMinKmh / 3.6f;
    if (speed < least) {
        _lockedSpeed = -1.f;
        return;
    }
    if (_lockedSpeed < 0.f) {
        // Starts a new hold at the present speed; afterwards the held speed can only rise, and
        // only if `steerLockSpeedCanGrow` allows it.
        _lockedSpeed = std::max(speed, least);
    } else if (speed > _lockedSpeed && steerLockSpeedCanGrow) {
        _lockedSpeed = speed;
    }
    if (_lockedSpeed > 0.01f && speed > 0.01f && speed < _lockedSpeed) {
        // With 20 m/s held and 16 m/s left the factor is 1.25, so x and z of 9.6 and 12.8 become
        // 12 and 16. The vertical part is kept, so jumps and falls are not changed.
        const float factor = _lockedSpeed / speed;
        v.x *= factor;
        v.z *= factor;
        body.SetVelocity(v);
    }
}

void CarStabilizer::LockPower(bool fullLock) {
    if (!powerLock || !_vehicle) return;
    if (powerLockOnlyWhenSteering && !fullLock) return;
    const Durvane::StandardInput& input = _vehicle->mStandardInput;
    float pedal = input.mForward;
    if (input.mSteeringAssistThrottleOverride && (input.mSteerAssistActive || input.mMaxSteerLockActive)) {
        // The assist may ask for more than the driver but not for less: a pedal of 0.3 and an
        // assist of 0.8 give 0.8.
        pedal = std::max(pedal, input.mEngineInput);
    }
    // The pedals keep their last values while the input stage is off or held, so they do not count then.
    if (!input.isActive()) pedal = 0.f;
    _vehicle->mEngine.setThrottle(pedal);
    if (restoreTorqueScale) _vehicle->mEngine.mTorqueScale = 1.f;
}

void CarStabilizer::AssistYaw(RigidBody& body, float steer, bool fullLock) {
    const Vec3 v = body.Velocity();
    if (math::Dot(v, v) < yawAssistMinSpeed * yawAssistMinSpeed) return;
    const float sign = steer >= 0.f ? 1.f : -1.f;
    // Proportional help at half steering gives half the torque; otherwise it is full torque at
    // full lock and nothing below.
    const float k = yawAssistProportional ? std::abs(steer) : (fullLock ? 1.f : 0.f);
    if (k <= 0.001f) return;
    const Vec3 up = GetObject().Up();
    if (yawAssistTargetRate > 0.f) {
        const float rate = math::Dot(body.AngularVelocity(), up) * kRadToDeg;
        const float target = sign * k * yawAssistTargetRate;
        // The help only adds turning towards the steered side and does not brake it. For steering
        // of -0.5 and a target rate of 60 the goal is -30 degrees a second: at -20 the car is
        // pushed, at -35 it is left alone.
        if (sign > 0.f ? rate >= target : rate <= target) return;
    }
    body.AddTorque(up * (sign * yawAssistStrength * k * kDegToRad), Push::Acceleration);
}

// Turns the direction of travel towards the heading without changing the speed, so a slide is bent
// into the curve and not slowed.
void CarStabilizer::AssistGrip(RigidBody& body, float steer) {
    const float throttle = _vehicle ? std::abs(_vehicle->mStandardInput.mForward) : 0.f;
    if (!(throttle > 0.05f || !gripAssistRequiresThrottle) || std::abs(steer) < gripAssistSteerThreshold) return;
    const Vec3 v = body.Velocity();
    const Vec3 flat = Horizontal(v);
    const float speed = math::Length(flat);
    const Vec3 heading = Horizontal(GetObject().Forward());
    if (speed < gripAssistMinSpeed || math::Dot(heading, heading) <= 0.0001f) return;
    Vec3 f = math::Normalize(heading);
    // A car rolling backwards is lined up with its tail, or the help would try to turn its motion
    // right round.
    if (math::Dot(flat, f) < 0.f) f = -f;
    // The strength is a share per second: 5 with a step of 0.02 s closes a tenth of the angle in
    // each step.
    const Vec3 d = math::Slerp(flat / speed, f, std::clamp(gripAssistStrength * Time::kFixedDelta, 0.f, 1.f));
    body.SetVelocity({speed * d.x, v.y, speed * d.z});
}

void CarStabilizer::LockDriftGear(RigidBody& body) {
    const Vec3 v = body.Velocity();
    const bool drifting = math::Length(Horizontal(v)) * 3.6f >= driftGearLockMinKmh &&
                          SlipAngle(v, GetObject().Forward()) >= driftGearLockSlipAngle;
    if (!drifting) {
        // The end of the drift releases the gear, so the gearbox may shift down again.
        _driftGearLockHeldGear = -1;
        return;
    }
    Durvane::Transmission& gearbox = _vehicle->mTransmission;
    const int gear = gearbox.mCurGear;
    // Upshifts raise the held gear, and a downshift during the drift is undone: after 3 to 4, a
    // drop to 3 is put back to 4.
    if (gear > driftGearLockMinGear && _driftGearLockHeldGear < gear) {
        _driftGearLockHeldGear = gear;
    } else if (static_cast<unsigned>(gear) < static_cast<unsigned>(_driftGearLockHeldGear) && gear >= 1 &&
               _driftGearLockHeldGear >= 1) {
        gearbox.setCurrentGear(_driftGearLockHeldGear, true);
    }
}

void CarStabilizer::GuardAgainstFlip(RigidBody& body) {
    const float start = std::min(antiFlipStartAngle, antiFlipHardLimitAngle);
    // Keeps the hard limit above the start even if the settings are swapped: 60 and 45 become 45
    // and 45.01, so the division below is not by zero.
    const float hard = std::max(antiFlipHardLimitAngle, start + 0.01f);
    const Vec3 up = GetObject().Up();
    const float tilt = AngleBetween(up, kWorldUp);
    if (tilt <= start) return;
    // Grows from 0 at the start angle to 1 at the hard limit: 40 degrees between 30 and 50 gives
    // 0.5.
    const float f = hard == start ? 0.f : std::clamp((tilt - start) / (hard - start), 0.f, 1.f);
    const float step = Time::kFixedDelta;

    const Vec3 w = body.AngularVelocity();
    // The turning about the world's vertical is split off, so that only the tipping is damped and
    // the car can still steer.
    const Vec3 yaw = kWorldUp * math::Dot(w, kWorldUp);
    Vec3 tip = w - yaw;
    // Damping sets in at a quarter of its strength and reaches all of it at the hard limit;
    // halfway it is 0.625.
    const float cut = (f * 0.75f + 0.25f) * antiFlipTipDamping * step;
    const float tipRate = math::Length(tip);
    // The rate drops by a fixed amount and stops at zero, so damping cannot tip the car the other
    // way.
    tip = tipRate <= cut ? Vec3(0.f) : tip * ((tipRate - cut) / tipRate);
    body.SetAngularVelocity(yaw + tip);

    const Vec3 axis = math::Cross(up, kWorldUp);
    // Upright or exactly upside down, the cross product vanishes and there is no axis to
    // normalize.
    if (math::Dot(axis, axis) > 0.0001f) {
        body.AddTorque(math::Normalize(axis) * (f * antiFlipUprightTorque), Push::Acceleration);
    }
    if (tilt < hard) return;
    const Vec3 forward = GetObject().Forward();
    const Vec3 level = forward - kWorldUp * math::Dot(forward, kWorldUp);
    // With the nose straight up or down no level heading exists to turn towards, so only the
    // torque and damping above act.
    if (math::Dot(level, level) <= 0.0001f) return;
    const Quat target = math::LookRotation(math::Normalize(level), kWorldUp);
    // Past the hard limit the car is also turned directly, by a part of the way in each step,
    // towards a level pose with the same heading.
    body.MoveRotation(math::Slerp(body.Rotation(), target, std::clamp(antiFlipHardClampSpeed * step, 0.f, 1.f)));
    // Removes what is left of the tipping, which would work against this rotation; the yaw
    // measured before is kept.
    body.SetAngularVelocity(yaw);
}
