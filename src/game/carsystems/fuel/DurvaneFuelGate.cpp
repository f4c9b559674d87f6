/*
 * Cuts the throttle, brakes the car and can stop the engine while the tank is dry.
 * CacheDurvaneSetters wraps the vehicle's commands in setters at creation. The tank's events run
 * ApplyState, and HoldWhileEmpty repeats the dry commands after the vehicle's input and in the
 * late update.
 */
#include "game/carsystems/fuel/DurvaneFuelGate.h"

#include "game/carsystems/fuel/FuelSystem.h"
#include "game/vehicle/Vehicle.h"

void DurvaneFuelGate::ApplyState() {
    if (!fuel) return;
    if (fuel->IsEmpty()) {
        if (forceThrottleToZero) SetAll(throttleSetters, 0.f);
        if (applyBrakeWhenEmpty) {
            SetAll(brakeSetters, brakeAmount);
            SetAll(handbrakeSetters, brakeAmount);
        }
    }
    if (!tryTurnEngineOff) return;
    // Also runs with fuel in the tank, which is how a refuelled car gets its engine back; throttle
    // and brakes get no command then.
    for (const BoolSetter& setter : engineOnSetters) setter(!fuel->IsEmpty());
}

void DurvaneFuelGate::OnCreate() {
    if (!fuel) fuel = Get<FuelSystem>();
    vehicle = Get<Durvane::Vehicle>();
    CacheDurvaneSetters();
    ApplyState();
}

void DurvaneFuelGate::OnEnable() {
    if (fuel) {
        // Both events are needed: OnFuelChanged skips small steps, so the last drops may bring
        // only OnFuelEmpty, while of the two a refill brings only OnFuelChanged.
        fuel->OnFuelEmpty.Add(*this, &DurvaneFuelGate::ApplyState);
        fuel->OnFuelChanged.Add(*this, &DurvaneFuelGate::HandleFuelChanged);
    }
    if (vehicle) vehicle->PostInputUpdate.Add(*this, &DurvaneFuelGate::HoldWhileEmpty);
}

void DurvaneFuelGate::OnDisable() {
    if (fuel) {
        fuel->OnFuelEmpty.Remove(*this);
        fuel->OnFuelChanged.Remove(*this);
    }
    if (vehicle) vehicle->PostInputUpdate.Remove(*this);
}

void DurvaneFuelGate::OnLateUpdate() {
    HoldWhileEmpty();
}

void DurvaneFuelGate::HandleFuelChanged(float /*liters*/, float /*share*/) {
    ApplyState();
}

void DurvaneFuelGate::CacheDurvaneSetters() {
    throttleSetters.clear();
    brakeSetters.clear();
    handbrakeSetters.clear();
    engineOnSetters.clear();
    if (!vehicle) return;
    Ref<Durvane::Vehicle> car = vehicle;
    throttleSetters.push_back([car](float value) { car->mEngine.setThrottle(value); });
    brakeSetters.push_back([car](float value) { car->setBraking(value, car->isHandbrakeOn()); });
    // setBraking takes both brakes at once, so the current pedal value is passed through. The
    // handbrake is only on or off: an amount of 0.2 already puts it on.
    handbrakeSetters.push_back([car](float value) { car->setBraking(car->mBrakeInput, value > 0.f); });
    engineOnSetters.push_back([car](bool on) {
        // Repeated holds reach the engine only when its state has to change.
        if (car->mEngine.isRunning() != on) car->mEngine.setEngineRunning(on);
    });
}

void DurvaneFuelGate::HoldWhileEmpty() {
    if (!fuel || !fuel->IsEmpty()) return;
    if (forceThrottleToZero) SetAll(throttleSetters, 0.f);
    if (applyBrakeWhenEmpty) {
        SetAll(brakeSetters, brakeAmount);
        SetAll(handbrakeSetters, brakeAmount);
    }
    if (!tryTurnEngineOff) return;
    for (const BoolSetter& setter : engineOnSetters) setter(false);
}

void DurvaneFuelGate::SetAll(const std::vector<FloatSetter>& setters, float value) {
    for (const FloatSetter& setter : setters) {
        if (setter) setter(value);
    }
}
