#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"

namespace Durvane {
class Vehicle;
}

/// Takes the car from its driver, steers it toward the kerb on its right and brakes it to a stop, then holds it there
/// until `StopPullOver`.
class PullOverController : public Component {
public:
    float kerbDetectionRange = 10.f;    ///< m, the length of the kerb ray
    float stoppedSpeedThreshold = 2.f;  ///< km/h
    float kerbStopDistance = 1.5f;      ///< m kept from the kerb, and the end distance of the steering
    /// Leaves the road out; a ray half a metre up passes over the kerbs and finds barriers, walls and parked cars.
    LayerMask kerbLayerMask = LayerMask::All().Without(Layer::Road);
    float brakeRampSpeed = 0.6f;  ///< brake gained per second
    float steerBlendSpeed = 3.f;  ///< 1/s, of the steering back to the centre
    float steeringThrottle = 0.2f;
    float steeringInput = 0.1f;
    float aimShift = 10.f;  ///< m along world z, of the point that the steering aims at
    float holdTime = 0.5f;  ///< s of full brakes before the car is held

    void StartPullOver();
    void StopPullOver();
    bool IsPullingOver() const { return _pullOverRoutine.IsRunning(); }

    /// Beside the kerb on the car's right, or `kerbDetectionRange` to the right without one.
    Vec3 SampleKerbTargetWorldSpace() const;
    float GetKerbDistance() const;  ///< m

    /// Gives the car back to the driver, as it was before the pull-over.
    void RestorePlayerInput();

private:
    void OnCreate() override;

    Routine PullOver();
    void Feed(float throttle, float brake, float steer, bool handbrake);
    Vec3 RayOrigin() const;

    Ref<Durvane::Vehicle> _vehicle;
    Job _pullOverRoutine;
    bool readInputsBefore = false;
    bool taken = false;  ///< the driver's switch is ours to give back
};
