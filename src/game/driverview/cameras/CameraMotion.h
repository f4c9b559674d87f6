#pragma once

#include "engine/math/Vector.h"

class RigidBody;

/// The share of the way that an exponential approach covers in `dt`.
float Damp01(float ratePerSec, float dt);

/// The body's velocity, or that of a move by `moved` in `dt` where the physics does not carry the car, as in a replay.
Vec3 CarVelocity(const RigidBody* body, Vec3 moved, float dt);

/// Follows a car's speed, in km/h, without its jolts.
float SmoothSpeed(float speedKph, Vec3 velocity, float dt);

/// A random jolt that fades to nothing.
class CameraShake {
public:
    /// A weaker shake never replaces a running stronger one.
    void Start(float newMagnitude, float newDuration);
    /// This frame's offset, in m.
    Vec2 Step(float dt);

private:
    float timer = 0.f;
    float duration = 0.f;
    float magnitude = 0.f;
};

/// For a component of a car that wants the chase cameras to close in while the car brakes.
class IBrakeSource {
public:
    virtual float getBrakeInput01() const { return 0.f; }
    virtual bool isBrakeOn() const { return false; }

protected:
    ~IBrakeSource() = default;
};

/// The settings by which a chase camera falls back with speed.
struct DynamicDistance {
    bool UseDynamicDistance = true;
    float MinDistance = 5.f;           ///< m
    float MaxDistance = 14.f;          ///< m
    float SpeedAtMaxDistance = 120.f;  ///< km/h
    float BrakeDistance = 4.5f;        ///< m
    float DistanceLerp = 8.f;          ///< 1/s

    /// Moves `current` towards the distance for this speed, or towards `fixedDistance` when that is not dynamic.
    float FollowDistance(float current, float fixedDistance, float speedKph, const IBrakeSource* brakes,
                         float dt) const;
};
