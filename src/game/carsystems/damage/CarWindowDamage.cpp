/*
 * Sums knocks into a front and a rear crack amount and writes both to the shader values of the
 * glass slot, while one hard enough knock breaks the glass at once. Broken glass ignores further
 * knocks until Repair, or a LoadState that says it is whole.
 */
#include "game/carsystems/damage/CarWindowDamage.h"

#include "engine/render/MeshRenderer.h"

void CarWindowDamage::SetupMaterial() {
    hasMaterial = false;
    if (!windowRenderer) return Log::Error("[CarWindowDamage] Renderer missing.");
    const auto& materials = windowRenderer->materials;
    if (windowMaterialIndex < 0 || windowMaterialIndex >= static_cast<int>(materials.size())) {
        return Log::Error("[CarWindowDamage] Invalid material index.");
    }
    hasMaterial = materials[windowMaterialIndex] != nullptr;
}

void CarWindowDamage::RegisterHit(Vec3 /*worldHitPoint*/, float normalisedForce, DamageZone zone) {
    if (!hasMaterial || !(normalisedForce >= minForceForDamage) || isBroken) return;
    if (zone != DamageZone::Other) {
        float& amount = zone == DamageZone::Front ? frontDamage : rearDamage;
        amount = math::Clamp01(amount + damageAccumulationRate * normalisedForce);
        Write(frontDamage, rearDamage);
    }
    // Outside the zone check, so a knock on the side adds no cracks but can still break the glass.
    if (normalisedForce >= breakForceThreshold) Break();
}

void CarWindowDamage::Break() {
    isBroken = true;
    // Only the shader gets full cracks; frontDamage and rearDamage keep their sums, which
    // GetAccumulatedDamage goes on reporting.
    Write(1.f, 1.f);
}

void CarWindowDamage::Repair() {
    isBroken = false;
    frontDamage = rearDamage = 0.f;
    Write(0.f, 0.f);
}

void CarWindowDamage::LoadState(float accumulatedDamage, bool broken) {
    const float amount = std::isfinite(accumulatedDamage) ? math::Clamp01(accumulatedDamage) : 0.f;
    isBroken = broken;
    // One amount serves both ends: 0.4 in front and 0 behind, saved as their mean, come back as
    // 0.2 each.
    frontDamage = rearDamage = amount;
    if (broken) return Break();
    Write(amount, amount);
}

void CarWindowDamage::OnCreate() {
    SetupMaterial();
}

void CarWindowDamage::OnDestroy() {
    Write(0.f, 0.f);
}

ShaderValues* CarWindowDamage::Values() const {
    return hasMaterial && windowRenderer ? &windowRenderer->SlotValues(windowMaterialIndex) : nullptr;
}

void CarWindowDamage::Write(float front, float rear) {
    ShaderValues* values = Values();
    if (!values) return;
    values->Set("_FrontDamage", front);
    values->Set("_RearDamage", rear);
}
