/*
 * Burns fuel by throttle and distance, and takes away the car's pull when the tank is dry.
 * OnCreate fills the tank; OnStart fills it again, announces the level and sets the flag that lets
 * burning begin. After that, consumption and refills alike go through SetLiters, which stores the
 * level and then updates the low-fuel state, the dry state and the listeners, in that order.
 */
#include "game/carsystems/fuel/FuelSystem.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/Time.h"
#include "game/carsystems/effects/Effects.h"
#include "game/common/PlayMode.h"
#include "game/economy/missions/MissionsHandler.h"
#include "game/vehicle/Vehicle.h"
#include "net/rooms/View.h"

namespace {

constexpr float kSoloCapacityFactor = 3.f;

/// Relative to the larger of the two, with a floor for values near 0.
bool Same(float a, float b) {
    // At 100 litres the tolerance is 0.0001, so SetLiters takes a smaller step as no change.
    const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8.f * FLT_MIN);
    return std::abs(a - b) < tolerance;
}

}  // namespace

void FuelSystem::ConsumeLiters(float liters) {
    SetLiters(currentLiters - std::max(liters, 0.f));
    // Whole litres of this one call: the little of a frame counts as nothing.
    if (const auto missions = MissionsHandler::TryGetExisting()) {
        missions->UpdateProgress(MissionType::Fuel, static_cast<int>(std::max(liters, 0.f)));
    }
}

void FuelSystem::SetLiters(float newLiters) {
    const float liters = std::clamp(newLiters, 0.f, std::max(capacityLiters, 0.f));
    // The raw value is tested, not the clamped one: infinity would otherwise pass as a full tank.
    if (!std::isfinite(newLiters) || Same(liters, currentLiters)) return;
    // Stored before any event is raised, so a listener that reads the tank sees the new level.
    currentLiters = liters;
    EvaluateLowFuel(false);
    ApplyFuelState(false);
    NotifyIfNeeded(false);
}

bool FuelSystem::IsControlled() const {
    const auto* view = Get<rooms::View>();
    return !*PlayMode::isMultiplayer || !view || view->IsMine();
}

void FuelSystem::OnCreate() {
    // Scaled in place before the first fill, so shares and refills follow: 100 litres become 300,
    // and low fuel at 15 % starts at 45.
    if (*PlayMode::isSolo) capacityLiters *= kSoloCapacityFactor;
    currentLiters = std::max(capacityLiters, 0.f);
    vehicle = Get<Durvane::Vehicle>();
}

void FuelSystem::OnStart() {
    body = Get<RigidBody>();
    // Read before ApplyFuelState, which may write a new drag based on it.
    if (body) defaultDrag = body->linearDrag;
    currentLiters = std::max(capacityLiters, 0.f);
    started = true;
    EvaluateLowFuel(true);
    lastNotifiedLiters = currentLiters;
    OnFuelChanged.Raise(currentLiters, Fraction());
    ApplyFuelState(true);
}

void FuelSystem::OnEnable() {
    if (vehicle) vehicle->PostInputUpdate.Add(*this, &FuelSystem::HoldThrottle);
}

void FuelSystem::OnDisable() {
    if (vehicle) vehicle->PostInputUpdate.Remove(*this);
}

void FuelSystem::OnUpdate() {
    const float dt = Time::Delta();
    if (!started || IsEmpty() || capacityLiters <= 0.f || dt <= 0.f || !vehicle || !IsControlled()) return;
    float throttle = std::min(std::abs(vehicle->mEngine.getThrottle()), 1.f);
    if (throttle < throttleDeadzone) throttle = 0.f;
    const float speed = body ? math::Length(body->Velocity()) : 0.f;
    // Full throttle at 20 m/s for 0.02 s covers 0.4 m; at 1.5 litres per 100 m that burns 0.006.
    // Coasting burns nothing, as both terms scale with the throttle.
    const float liters =
        throttle * (dt * speed / 100.f * LitersPer100m()) + dt * throttle * revLitersPerSecondAtFullThrottle;
    if (liters > 0.f) ConsumeLiters(liters);
}

void FuelSystem::OnLateUpdate() {
    if (IsEmpty() && started) HoldThrottle();
}

float FuelSystem::LitersPer100m() const {
    switch (engine) {
        case EngineType::Inline4: return inline4_LitersPer100m;
        case EngineType::V6: return v6_LitersPer100m;
        case EngineType::V8: return v8_LitersPer100m;
        default: return v12_LitersPer100m;
    }
}

void FuelSystem::EvaluateLowFuel(bool force) {
    if (capacityLiters <= 0.f) return;
    const float share = currentLiters / capacityLiters;
    // Between the two limits the state holds: with 100 litres it turns low at 15 and clears at 18.
    // The clamp keeps the upper limit within reach of a full tank.
    const float clearAt = math::Clamp01(lowFuelPercent + lowFuelHysteresis);
    if (force) {
        isLowFuel = share <= lowFuelPercent;
        if (isLowFuel) OnLowFuel.Raise();
    } else if (share <= lowFuelPercent && !isLowFuel) {
        isLowFuel = true;
        OnLowFuel.Raise();
    } else if (share >= clearAt && isLowFuel) {
        isLowFuel = false;
        OnLowFuelCleared.Raise();
    }
}

void FuelSystem::NotifyIfNeeded(bool force) {
    // Measured from the last notice, not the last change, so small steps add up: at 0.02 litres
    // each, the third one is reported.
    if (!force && std::abs(currentLiters - lastNotifiedLiters) < notifyEpsilon) return;
    lastNotifiedLiters = currentLiters;
    OnFuelChanged.Raise(currentLiters, Fraction());
}

void FuelSystem::ApplyFuelState(bool force) {
    const bool empty = IsEmpty();
    if (!force && empty == wasEmpty) return;
    // Updated before the event goes out, since AddedDrag and any SetLiters call made by a listener
    // read it.
    const bool wasEmptyBefore = std::exchange(wasEmpty, empty);
    if (vehicle && disableInputsWhenEmpty) vehicle->mStandardInput.setEnabled(!empty);
    if (empty) {
        if (!wasEmptyBefore) OnFuelEmpty.Raise();
        HoldThrottle();
    }
    ApplyDrag();
}

void FuelSystem::ApplyDrag() {
    // The car's effects write the body's drag from the ground at every step, with this on top.
    if (auto* effects = Get<Effects>()) {
        effects->addedDrag = AddedDrag();
        return;
    }
    // Written from the stored base, so repeated calls do not pile up: 0.1 becomes 2.6 while dry
    // and then 0.1 again.
    if (body) body->linearDrag = defaultDrag + AddedDrag();
}

void FuelSystem::HoldThrottle() {
    // The vehicle's input event calls this at any fuel level, so the dry test has to be here.
    if (vehicle && IsEmpty() && started) vehicle->mEngine.setThrottle(0.f);
}
