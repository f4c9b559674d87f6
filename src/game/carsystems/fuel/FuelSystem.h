#pragma once

#include <functional>

#include "engine/scene/Component.h"

class RigidBody;
namespace Durvane {
class Vehicle;
}

/// The car's tank. It empties with the distance driven under throttle, more for a bigger engine, and once dry the car
/// no longer pulls and drags. Only the player who drives the car burns fuel; the other players' copies stay full.
class FuelSystem : public Component {
public:
    enum class EngineType { Inline4, V6, V8, V12 };

    EngineType engine = EngineType::V8;
    float capacityLiters = 100.f;  ///< l; three times that in solo free roam
    float inline4_LitersPer100m = 1.f;
    float v6_LitersPer100m = 1.25f;
    float v8_LitersPer100m = 1.5f;
    float v12_LitersPer100m = 2.f;
    float throttleDeadzone = 0.03f;                ///< throttle below this burns nothing
    float revLitersPerSecondAtFullThrottle = 0.f;  ///< l/s, scaled by the throttle
    float notifyEpsilon = 0.05f;                   ///< l, the smallest change that listeners hear of
    float lowFuelPercent = 0.15f;                  ///< share of the tank
    float lowFuelHysteresis = 0.03f;               ///< share above `lowFuelPercent` at which low fuel clears
    bool disableInputsWhenEmpty = false;           ///< switch the input stage off while dry
    bool addDragWhenEmpty = true;
    float extraDrag = 2.5f;  ///< 1/s of linear drag while dry

    Event<float, float> OnFuelChanged;  ///< litres, share of the tank
    Event<> OnFuelEmpty;
    Event<> OnLowFuel;
    Event<> OnLowFuelCleared;

    float CapacityLiters() const { return capacityLiters; }
    float CurrentLiters() const { return currentLiters; }
    bool IsEmpty() const { return currentLiters <= 0.f; }
    bool IsLowFuel() const { return isLowFuel; }
    float Fraction() const { return capacityLiters > 0.f ? currentLiters / capacityLiters : 0.f; }

    /// The drag that the tank adds now, 1/s: what the surface's drag is to be topped up with.
    float AddedDrag() const { return wasEmpty && addDragWhenEmpty ? extraDrag : 0.f; }

    void RefuelFull() { SetLiters(capacityLiters); }
    /// Half a tank, even when there was more.
    void RefuelHalf() { SetLiters(capacityLiters * 0.5f); }
    void RefuelLiters(float liters) { SetLiters(currentLiters + std::max(liters, 0.f)); }
    void ConsumeLiters(float liters);
    void SetLiters(float newLiters);

    /// True offline, and in a room on the device of the car's owner.
    bool IsControlled() const;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    float LitersPer100m() const;
    void EvaluateLowFuel(bool force);
    void NotifyIfNeeded(bool force);
    void ApplyFuelState(bool force);
    void ApplyDrag();
    /// After the input stage and before the sub-steps, so that a dry car gets no throttle within the step.
    void HoldThrottle();

    Ref<Durvane::Vehicle> vehicle;
    Ref<RigidBody> body;
    float defaultDrag = 0.f;
    float currentLiters = 0.f;
    float lastNotifiedLiters = -999.f;
    bool wasEmpty = false;
    bool isLowFuel = false;
    bool started = false;
};
