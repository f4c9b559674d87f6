#pragma once

#include "engine/scene/Component.h"
#include "game/carsystems/damage/DamageZone.h"

class MeshRenderer;

/// Scuffs on the paint, by end of the car, shown through the renderer's own shader values so that the shared paint
/// stays clean.
class CarPaintDamage : public Component {
public:
    Ref<MeshRenderer> bodyPaintRenderer;
    int bodyPaintMaterialIndex = 0;
    float minForceForDamage = 0.08f;
    float damageAccumulationRate = 0.1f;  ///< per unit of force

    void SetupMaterial();
    void ApplyDamageState();
    void RegisterHit(Vec3 worldHitPoint, float normalisedForce, DamageZone zone);
    void Repair();
    float GetAccumulatedDamage() const { return (frontDamage + rearDamage + otherDamage) / 3.f; }
    std::tuple<float, float, float> GetDamageState() const { return {frontDamage, rearDamage, otherDamage}; }
    void LoadState(float accumulatedDamage) { LoadState(accumulatedDamage, accumulatedDamage, accumulatedDamage); }
    void LoadState(float front, float rear, float other);

private:
    void OnCreate() override;
    void OnDestroy() override;

    float frontDamage = 0.f;
    float rearDamage = 0.f;
    float otherDamage = 0.f;
    bool hasPaintTarget = false;
};
