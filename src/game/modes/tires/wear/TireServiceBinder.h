#pragma once

#include "engine/scene/Component.h"

class TireService;
namespace Durvane {
class Axle;
class Vehicle;
class Wheel;
}  // namespace Durvane

/// Feeds the car's rear-tire wear from the simulation: steering, brakes, speed and the rear wheels' slip. A popped tire
/// loses most of its grip.
class TireServiceBinder : public Component {
public:
    float slipRatioThreshold = 0.1f;
    float slipAngleThreshold = 0.1f;  ///< rad
    bool handbrakeCountsAsDrift = true;
    float minSpeedToWear = 0.5f;  ///< m/s

    static constexpr float kPoppedFriction = 0.25f;

    Ref<Durvane::Vehicle> vehicle;  ///< by default the one on this object
    Ref<TireService> tireService;   ///< by default the first among the children

    bool IsInitialized() const { return initialized; }

    /// New tires through the service, and full grip on both rear wheels.
    void ReplaceRearTires();
    void SetRearFriction(bool left, float factor);

    /// Before the service, which wears with what this wrote.
    int Priority() const override { return -1; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

    void OnRearLeftPop() { SetRearFriction(true, kPoppedFriction); }
    void OnRearRightPop() { SetRearFriction(false, kPoppedFriction); }
    /// The reason it cannot bind, or nothing.
    const char* Bind();
    Durvane::Axle* RearAxle() const;

    bool initialized = false;
};
