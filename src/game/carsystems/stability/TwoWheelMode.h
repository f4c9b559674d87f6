#pragma once

#include "engine/scene/Component.h"

class RigidBody;
namespace Durvane {
class Vehicle;
}

/// Drives the car on two wheels: a roll torque that ramps in tilts it to one side, braking or slowing down ends the
/// stunt, and the throttle fades near a capped speed. With no tilt running it still levels the body. Templates keep
/// it off: it fights the stabilizer's anti-flip guard, and full steering at speed would set it off by accident.
class TwoWheelMode : public Component {
public:
    enum class TiltDirection { None = 0, Left = 1, Right = 2 };

    float tiltAngle = 42.f;      ///< degrees
    float tiltSpeed = 1.5f;      ///< roll stiffness
    float dampingFactor = 1.5f;  ///< roll damping
    float rampUpTime = 1.2f;     ///< s; ramping out takes 0.7 times as long
    float angleDeadband = 2.5f;  ///< degrees, ignored once the ramp is nearly complete
    float minSpeedKmh = 30.f;    ///< to start; a tilt ends below half of it
    float autoTriggerSteerThreshold = 0.95f;
    float autoTriggerHoldTime = 0.35f;  ///< s of full steering
    float cappedSpeedKmh = 80.f;        ///< 0 or less for no cap
    float throttleFadeBand = 10.f;      ///< km/h below the cap
    float brakeExitThreshold = 0.15f;
    bool enableDebugKeys = true;  ///< 1 and 2 on the top row tilt left and right

    void TiltLeft() { StartTilt(TiltDirection::Left); }
    void TiltRight() { StartTilt(TiltDirection::Right); }
    void CycleTilt();
    void ResetTilt() { currentTilt = TiltDirection::None; }

    bool IsOnTwoWheels() const { return currentTilt != TiltDirection::None; }
    TiltDirection CurrentTilt() const { return currentTilt; }
    float CurrentAngle() const { return currentAngle; }  ///< degrees of roll, positive to the right

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

    void AfterInput();
    void StartTilt(TiltDirection direction);
    void ToggleTilt(TiltDirection direction);
    float HorizontalKmh() const;

    TiltDirection currentTilt = TiltDirection::None;
    float currentAngle = 0.f;
    Ref<Durvane::Vehicle> vehicle;
    Ref<RigidBody> body;
    float targetAngle = 0.f;
    float rampProgress = 0.f;
    float maxSteerHeldTimer = 0.f;
};
