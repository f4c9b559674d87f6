#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

class MeshRenderer;
class TireExplosionChallenge;
namespace Durvane {
class Vehicle;
}

/// The two rear tires of a challenge car, with hit points. Drifting, donuts and hard braking wear them down; a tire at
/// 0 pops, which shrinks the rear wheels, takes the steering assist away and blows up. A tyre bay fits new ones.
class TireService : public Component {
public:
    int maxRearHP = 100;
    int rearLeftHP = 100;
    int rearRightHP = 100;
    float driftWearPerSec = 2.f;    ///< HP/s of drifting at full intensity
    float donutWearPerSec = 2.f;    ///< HP/s of each tire while drifting on the handbrake
    float brakingWearPerSec = 2.f;  ///< HP/s of each tire while braking fast
    float minDriftSpeed = 0.5f;     ///< m/s; no drift or donut wear at or below it
    float brakingMinSpeed = 13.9f;  ///< m/s; no braking wear at or below it
    float outsideBonus = 0.25f;     ///< extra share of wear on the more strained tire
    bool enableVisualPopFX = true;
    float slipToIntensityScale = 6.f;  ///< per radian of slip
    float vfxLifetime = 5.f;           ///< s; 0 or less keeps the explosion

    static constexpr float kPoppedRadius = 0.25f;  ///< m
    static constexpr float kPoppedAssist = 0.f;
    static constexpr float kFreshAssist = 80.f;

    Ref<Object> rearLeftWheelPoint;
    Ref<Object> rearRightWheelPoint;
    Ref<MeshRenderer> rearLeftWheelMesh;
    Ref<MeshRenderer> rearRightWheelMesh;
    Template rearTireExplosionPrefab;

    Event<> onRearLeftPop;
    Event<> onRearRightPop;
    Event<int> onRearDamage;          ///< hit points taken in one step
    Event<int, int> onRearHPChanged;  ///< left, right

    // Written by `TireServiceBinder` every frame.
    float _steer = 0.f;
    bool _braking = false;
    bool _handbrake = false;
    bool _drifting = false;
    float _speed = 0.f;  ///< m/s
    float _leftSlip = 0.f;
    float _rightSlip = 0.f;

    int MaxRearHP() const { return maxRearHP; }
    std::pair<int, int> GetRearHP() const { return {rearLeftHP, rearRightHP}; }

    void SetInputs(float steer, bool braking, bool handbrake, bool drifting, float speed, float leftSlip = 0.f,
                   float rightSlip = 0.f);

    /// Takes hit points and pops the tires that reach 0. Returns the hit points taken.
    int ApplyRearDamage(int left, int right);
    void PopRear(bool right);
    void PlayRearPopVFX(bool right);
    /// Both rear tires new, whatever state they were in.
    void ReplaceRearTiresInstant();

    /// The rear wheels' radius when the car was made, which a tire change gives back.
    float FreshRearRadius() const { return freshRearRadius; }

private:
    void OnCreate() override;
    void OnUpdate() override;

    /// Wear of this frame for each tire.
    std::pair<float, float> Wear(float dt) const;
    void SetRearRadius(float radius);
    void SetSteeringAssist(float value);

    Ref<TireExplosionChallenge> _scoring;
    Ref<Durvane::Vehicle> _vehicle;
    float _pendingLeftDamage = 0.f;
    float _pendingRightDamage = 0.f;
    float freshRearRadius = 0.f;
    std::array<bool, 2> hiddenByPop{};  ///< left, right
};
