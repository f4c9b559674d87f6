#pragma once

#include "engine/scene/Component.h"
#include "game/carsystems/damage/DamageZone.h"

class MeshRenderer;
class ShaderValues;

/// Cracks in the front and rear glass, which shatters under a hard enough knock.
class CarWindowDamage : public Component {
public:
    Ref<MeshRenderer> windowRenderer;
    int windowMaterialIndex = 0;
    float minForceForDamage = 0.1f;
    float damageAccumulationRate = 0.15f;  ///< per unit of force
    float breakForceThreshold = 0.6f;

    void SetupMaterial();
    void RegisterHit(Vec3 worldHitPoint, float normalisedForce, DamageZone zone);
    void Break();
    void Repair();
    float GetAccumulatedDamage() const { return (frontDamage + rearDamage) * 0.5f; }
    bool IsBroken() const { return isBroken; }
    void LoadState(float accumulatedDamage, bool broken);

private:
    void OnCreate() override;
    void OnDestroy() override;

    /// The renderer's own values for the window's slot; null until set up.
    ShaderValues* Values() const;
    void Write(float front, float rear);

    float frontDamage = 0.f;
    float rearDamage = 0.f;
    bool isBroken = false;
    bool hasMaterial = false;
};
