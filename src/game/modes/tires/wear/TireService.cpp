/*
 * Turns driving inputs into hit-point loss for two rear tires and carries out what follows from a
 * pop or a tire change. Each frame wear builds up as fractions, whole points go through
 * ApplyRearDamage, and a tire brought to 0 goes through PopRear. What was really removed is then
 * passed to listeners, the scoring and the effects. A replacement undoes the pop's changes to
 * radius, steering assist and hidden meshes, using the radius read in OnCreate and the flags set
 * when a mesh was hidden.
 */
#include "game/modes/tires/wear/TireService.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "game/common/EventHandler.h"
#include "game/economy/missions/MissionsHandler.h"
#include "game/modes/tires/fx/TireFXManager.h"
#include "game/modes/tires/scoring/TireExplosionChallenge.h"
#include "game/vehicle/Vehicle.h"

namespace {

constexpr int kRearAxle = 1;                ///< both rear wheels share its options
constexpr float kEqualIntensities = 0.01f;  ///< within this, neither tire is the outer one

/// Takes `damage` from `hp`; returns the hit points taken and whether the tire popped.
std::pair<int, bool> Take(int& hp, int damage) {
    // A tire already at 0 yields nothing, so it cannot pop a second time before it is replaced.
    // With 3 points left, 5 damage returns {3, true}: the excess is not counted.
    if (damage <= 0 || hp <= 0) return {0, false};
    const int taken = std::min(hp, damage);
    const bool pops = damage >= hp;
    hp -= taken;
    return {taken, pops};
}

}  // namespace

void TireService::SetInputs(float steer, bool braking, bool handbrake, bool drifting, float speed, float leftSlip,
                            float rightSlip) {
    _steer = std::clamp(steer, -1.f, 1.f);
    _braking = braking;
    _handbrake = handbrake;
    _drifting = drifting;
    _speed = std::max(speed, 0.f);
    _leftSlip = leftSlip;
    _rightSlip = rightSlip;
}

int TireService::ApplyRearDamage(int left, int right) {
    const auto [leftTaken, leftPops] = Take(rearLeftHP, left);
    // PopRear runs before the right tire takes its damage and before onRearHPChanged, so pop
    // listeners that read GetRearHP here still see the right tire's old value.
    if (leftPops) PopRear(false);
    const auto [rightTaken, rightPops] = Take(rearRightHP, right);
    if (rightPops) PopRear(true);

    const int removed = leftTaken + rightTaken;
    if (removed > 0) onRearHPChanged.Raise(rearLeftHP, rearRightHP);
    // Both tires can pop in one call, which makes two reports, both at this object's position
    // rather than at the wheel.
    for (const bool popped : {leftPops, rightPops}) {
        if (popped && _scoring) _scoring->ReportPop(GetObject().Position());
    }
    return removed;
}

void TireService::PopRear(bool right) {
    PlayRearPopVFX(right);
    (right ? onRearRightPop : onRearLeftPop).Raise();
    if (const auto missions = MissionsHandler::TryGetExisting()) missions->UpdateProgress(MissionType::Tricks, 1);
    EventHandler::OnTirePop.Raise();
    // Assist and radius are shared by both sides, so the first pop already changes the whole rear
    // axle and a second one sets the same values again.
    SetSteeringAssist(kPoppedAssist);
    SetRearRadius(kPoppedRadius);
}

void TireService::PlayRearPopVFX(bool right) {
    if (!enableVisualPopFX) return;
    MeshRenderer* tyre = right ? rearRightWheelMesh : rearLeftWheelMesh;
    // A mesh that was already off is not marked, so the tire change will not switch on something
    // the pop did not hide.
    if (tyre && tyre->IsEnabled()) {
        tyre->SetEnabled(false);
        hiddenByPop[right ? 1 : 0] = true;
    }
    Object* point = right ? rearRightWheelPoint : rearLeftWheelPoint;
    if (!rearTireExplosionPrefab || !point) return;
    Object& explosion = scene::Instantiate(rearTireExplosionPrefab, *point);
    if (vfxLifetime <= 0.f) return;
    // The reference is tested when the delay ends because the explosion may have been destroyed by
    // then.
    CallAfter(vfxLifetime, [blast = Ref<Object>(&explosion)] {
        if (blast) blast->Destroy();
    });
}

void TireService::ReplaceRearTiresInstant() {
    rearLeftHP = rearRightHP = maxRearHP;
    onRearHPChanged.Raise(maxRearHP, maxRearHP);
    EventHandler::OnTireRepaired.Raise();
    SetSteeringAssist(kFreshAssist);
    // The rear wheels get back the size they had when the car was made.
    if (freshRearRadius > 0.f) SetRearRadius(freshRearRadius);
    // Only what a pop hid: a rim with tyres of its own keeps the plain ones hidden.
    const std::array<MeshRenderer*, 2> tyres{rearLeftWheelMesh.Get(), rearRightWheelMesh.Get()};
    for (size_t side = 0; side < tyres.size(); ++side) {
        // The exchange clears the flag as it reads it, so each hidden mesh is switched back on
        // once per pop.
        if (tyres[side] && std::exchange(hiddenByPop[side], false)) tyres[side]->SetEnabled(true);
    }
}

void TireService::OnCreate() {
    _scoring = GetInParent<TireExplosionChallenge>();
    // The parents come first; the scene-wide search is the fallback and also accepts an inactive
    // challenge.
    if (!_scoring) _scoring = scene::Find<TireExplosionChallenge>(Search::IncludeInactive);
    if (!_scoring) {
        Log::Warning(
            "[TireService] No TireExplosionChallenge found in parents or scene. Rear tire pops will NOT give score!");
    }
    _vehicle = GetInParent<Durvane::Vehicle>();
    if (Durvane::Axle* rear = _vehicle ? _vehicle->getAxle(kRearAxle) : nullptr) {
        // Read before any pop can shrink the wheels. It stays 0 without a vehicle or rear axle,
        // and a tire change then leaves the radius alone.
        freshRearRadius = rear->getWheelOptions().getRadius();
    }
    // The maximum is made non-negative first because std::clamp needs its lower bound not to
    // exceed the upper one.
    maxRearHP = std::max(maxRearHP, 0);
    rearLeftHP = std::clamp(rearLeftHP, 0, maxRearHP);
    rearRightHP = std::clamp(rearRightHP, 0, maxRearHP);
    onRearHPChanged.Raise(rearLeftHP, rearRightHP);
}

void TireService::OnUpdate() {
    const float dt = Time::Delta();
    if (dt <= 0.f) return;
    const auto [leftWear, rightWear] = Wear(dt);
    // Hit points are whole but a frame's wear is not: 2 HP/s at 0.02 s gives 0.04, so about 25
    // frames pass before one point is taken. The remainder stays for later frames.
    _pendingLeftDamage += leftWear;
    _pendingRightDamage += rightWear;
    const int left = static_cast<int>(std::floor(_pendingLeftDamage));
    const int right = static_cast<int>(std::floor(_pendingRightDamage));
    if (left == 0 && right == 0) return;
    _pendingLeftDamage -= static_cast<float>(left);
    _pendingRightDamage -= static_cast<float>(right);

    const int removed = ApplyRearDamage(left, right);
    // Nothing is reported when the damage fell on tires already at 0.
    if (removed <= 0) return;
    onRearDamage.Raise(removed);
    if (_scoring) _scoring->ReportDamage(removed);
    if (TireFXManager* effects = TireFXManager::Instance()) effects->OnDamageTick(removed);
}

std::pair<float, float> TireService::Wear(float dt) const {
    float left = 0.f;
    float right = 0.f;
    if (_drifting && _speed > minDriftSpeed) {
        // The handbrake replaces the slip-based wear with a flat rate, equal for both tires and
        // without the outside bonus.
        if (_handbrake) {
            left = right = dt * donutWearPerSec;
        } else {
            const float steer = std::min(std::abs(_steer), 1.f);
            // Steering is a floor for both intensities, so at full lock both are 1 and neither
            // tire gets the bonus. With slips of 0.1 and 0.05 and steer 0.2, the intensities are
            // 0.6 and 0.3; at the default rates the left tire loses 0.6 * 2 * 1.25 = 1.5 HP/s and
            // the right one 0.6.
            const float leftIntensity = std::max(math::Clamp01(std::abs(_leftSlip) * slipToIntensityScale), steer);
            const float rightIntensity = std::max(math::Clamp01(std::abs(_rightSlip) * slipToIntensityScale), steer);
            left = leftIntensity * driftWearPerSec * dt;
            right = rightIntensity * driftWearPerSec * dt;
            if (outsideBonus > 0.f && leftIntensity > rightIntensity + kEqualIntensities) left *= 1.f + outsideBonus;
            if (outsideBonus > 0.f && rightIntensity > leftIntensity + kEqualIntensities) right *= 1.f + outsideBonus;
        }
    }
    if (_braking && _speed > brakingMinSpeed) {
        // Added on top of drift wear: by default a fast handbrake drift with the brake pressed
        // costs each tire 4 HP/s.
        left += dt * brakingWearPerSec;
        right += dt * brakingWearPerSec;
    }
    return {left, right};
}

void TireService::SetRearRadius(float radius) {
    Durvane::Axle* rear = _vehicle ? _vehicle->getAxle(kRearAxle) : nullptr;
    if (!rear) return;
    rear->getWheelOptions().setRadius(radius);
    rear->applyWheelOptions();
}

void TireService::SetSteeringAssist(float value) {
    if (_vehicle) _vehicle->getStandardInput().setSteeringAssist(value);
}
