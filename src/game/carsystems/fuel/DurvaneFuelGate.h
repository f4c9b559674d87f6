#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"

class FuelSystem;
namespace Durvane {
class Vehicle;
}

/// Holds a dry car: no throttle, brakes on and, if asked, the engine off. It acts on the vehicle's commands after the
/// input stage has run, never on the driver's pedals or on the car's settings, so all is as before once refuelled.
class DurvaneFuelGate : public Component {
public:
    Ref<FuelSystem> fuel;  ///< the one on the same object when not set
    bool forceThrottleToZero = true;
    bool applyBrakeWhenEmpty = true;
    float brakeAmount = 1.f;  ///< 0..1, for the brakes and the handbrake
    bool tryTurnEngineOff = false;

    void ApplyState();

private:
    using FloatSetter = std::function<void(float)>;
    using BoolSetter = std::function<void(bool)>;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    void HandleFuelChanged(float liters, float share);
    /// The vehicle's own commands; a car without one has none.
    void CacheDurvaneSetters();
    void HoldWhileEmpty();
    static void SetAll(const std::vector<FloatSetter>& setters, float value);

    Ref<Durvane::Vehicle> vehicle;
    std::vector<FloatSetter> throttleSetters;
    std::vector<FloatSetter> brakeSetters;
    std::vector<FloatSetter> handbrakeSetters;
    std::vector<BoolSetter> engineOnSetters;
};
