/*
 * Keeps three scuff amounts between 0 and 1, for the front, the rear and the rest, and copies them
 * to the shader values of the body's paint slot. SetupMaterial has to find that slot first: until
 * then RegisterHit drops its knocks, while LoadState still stores its amounts for a later write.
 */
#include "game/carsystems/damage/CarPaintDamage.h"

#include "engine/render/MeshRenderer.h"

void CarPaintDamage::SetupMaterial() {
    hasPaintTarget = false;
    if (!bodyPaintRenderer) return Log::Error("[CarPaintDamage] Renderer missing.");
    const auto& materials = bodyPaintRenderer->materials;
    if (bodyPaintMaterialIndex < 0 || bodyPaintMaterialIndex >= static_cast<int>(materials.size())) {
        return Log::Error("[CarPaintDamage] Invalid material index.");
    }
    hasPaintTarget = materials[bodyPaintMaterialIndex] != nullptr;
    ApplyDamageState();
}

void CarPaintDamage::ApplyDamageState() {
    if (!hasPaintTarget || !bodyPaintRenderer) return;
    ShaderValues& values = bodyPaintRenderer->SlotValues(bodyPaintMaterialIndex);
    values.Set("_FrontDamage", frontDamage);
    values.Set("_RearDamage", rearDamage);
    values.Set("_Other_Damage", otherDamage);
}

void CarPaintDamage::RegisterHit(Vec3 /*worldHitPoint*/, float normalisedForce, DamageZone zone) {
    // The negated comparison also turns away a NaN force, which would otherwise stay in the sum.
    if (!hasPaintTarget || !(normalisedForce >= minForceForDamage)) return;
    float& amount = zone == DamageZone::Front ? frontDamage : zone == DamageZone::Rear ? rearDamage : otherDamage;
    // At the default rate a knock of force 0.5 adds 0.05, so twenty of them fill one zone.
    amount = math::Clamp01(amount + damageAccumulationRate * normalisedForce);
    ApplyDamageState();
}

void CarPaintDamage::Repair() {
    LoadState(0.f, 0.f, 0.f);
}

void CarPaintDamage::LoadState(float front, float rear, float other) {
    const auto clamp = [](float value) { return std::isfinite(value) ? math::Clamp01(value) : 0.f; };
    frontDamage = clamp(front);
    rearDamage = clamp(rear);
    otherDamage = clamp(other);
    ApplyDamageState();
}

void CarPaintDamage::OnCreate() {
    SetupMaterial();
}

void CarPaintDamage::OnDestroy() {
    Repair();
}
