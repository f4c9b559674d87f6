#pragma once

#include <vector>

#include "engine/scene/Component.h"

class RigidBody;
namespace Durvane {
class Vehicle;
}

/// An arcade layer over the simulation: it rights a car that rolled over, damps tipping, holds full lock and the
/// speed while steering hard, keeps the throttle on the pedal, helps the body yaw and holds the gear in a drift.
/// Angles in degrees, speeds in m/s unless the name says km/h. It runs after the vehicle's own step.
class CarStabilizer : public Component {
public:
    bool autoUpright = true;
    float uprightTriggerAngle = 60.f;
    float uprightTorque = 40.f;   ///< acceleration factor
    float uprightMaxSpeed = 3.f;  ///< m/s; 0 or less for any speed

    bool antiFlipGuard = true;
    float antiFlipStartAngle = 10.f;
    float antiFlipHardLimitAngle = 35.f;
    float antiFlipUprightTorque = 160.f;  ///< rad/s² at full strength
    float antiFlipTipDamping = 12.f;      ///< rad/s a second at full strength
    float antiFlipHardClampSpeed = 12.f;  ///< fraction a second

    float maxSteerInputThreshold = 0.95f;
    bool preserveMaxSteerAngle = true;
    bool preserveSpeedAtSteerLock = true;
    bool steerLockSpeedCanGrow = true;
    float preserveSpeedMinKmh = 150.f;

    bool powerLock = true;
    /// Resets the engine's torque scale to 1 every step, which undoes torque upgrades: templates turn it off.
    bool restoreTorqueScale = true;
    bool powerLockOnlyWhenSteering = false;

    bool gripAssist = false;
    float gripAssistStrength = 4.f;  ///< fraction a second
    float gripAssistSteerThreshold = 0.1f;
    float gripAssistMinSpeed = 2.f;
    bool gripAssistRequiresThrottle = true;

    bool bodyYawAssist = true;
    float yawAssistStrength = 180.f;    ///< degrees/s² at full input
    float yawAssistTargetRate = 120.f;  ///< degrees/s; 0 or less for no limit
    float yawAssistMinSpeed = 2.f;
    bool yawAssistProportional = true;
    bool preserveSpeedWhileYawing = true;
    float yawPreserveSteerThreshold = 0.2f;

    bool detectSpinOut = true;
    float spinMinKmh = 100.f;
    float spinMaxKmh = 150.f;
    float spinSlideAngle = 90.f;
    float spinYawRate = 180.f;  ///< degrees/s
    bool killPowerDuringSpin = true;
    bool releaseSteerLockDuringSpin = true;

    bool driftGearLock = true;
    int driftGearLockMinGear = 3;
    float driftGearLockSlipAngle = 15.f;
    float driftGearLockMinKmh = 20.f;

private:
    void OnCreate() override;
    void OnFixedUpdate() override;

    bool IsSpinning(RigidBody& body) const;
    void HoldSteering(bool fullLock, float sign, bool spinning);
    void KeepSpeed(RigidBody& body, bool fullLock, float steer, bool spinning);
    void LockPower(bool fullLock);
    void AssistYaw(RigidBody& body, float steer, bool fullLock);
    void AssistGrip(RigidBody& body, float steer);
    void LockDriftGear(RigidBody& body);
    void GuardAgainstFlip(RigidBody& body);

    Ref<RigidBody> _rb;
    Ref<Durvane::Vehicle> _vehicle;
    std::vector<float> _originalMaxSteer;
    std::vector<bool> _axleHasSteering;
    float _lockedSpeed = -1.f;
    int _driftGearLockHeldGear = -1;
};
