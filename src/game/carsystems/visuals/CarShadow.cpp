/*
 * Fades a car's shadow linearly from its present strength to the one listed for a tyre count.
 * UpdateCarShadow starts a fade and OnUpdate carries it out.
 */
#include "game/carsystems/visuals/CarShadow.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Time.h"

void CarShadow::UpdateCarShadow(int hitCount) {
    // A count that arrives during a fade is dropped, not kept for later.
    if (transitioning || !GetObject().IsActive()) return;
    const auto row = std::ranges::find(tyreAlphaValues, hitCount, &TyreAlphaValues::tireQty);
    // A count without a row leaves the shadow as it is.
    if (row == tyreAlphaValues.end()) return;
    Log::Warning("Hit Count: {} Alpha Value: {}", hitCount, row->alphavalue);
    // From the strength it shows, so that the patch never jumps.
    from = Strength();
    to = row->alphavalue;
    elapsed = 0.f;
    transitioning = true;
}

void CarShadow::OnCreate() {
    shadowRenderer = Get<MeshRenderer>();
}

void CarShadow::OnUpdate() {
    if (!transitioning) return;
    elapsed += Time::Delta();
    // Fading from 1 to 0.4, 0.05 s gives t = 0.25 and a strength of 0.85.
    const float t = std::clamp(elapsed / kFadeTime, 0.f, 1.f);
    Apply(from + (to - from) * t);
    if (elapsed >= kFadeTime) {
        // Sets the exact target, which the interpolation may miss by rounding.
        Apply(to);
        transitioning = false;
    }
}

float CarShadow::Strength() const {
    if (!shadowRenderer) return 1.f;
    if (secondShadow) return shadowRenderer->values.FindFloat(kStrengthValue).value_or(1.f);
    const auto& materials = shadowRenderer->materials;
    return !materials.empty() && materials[0] ? materials[0]->color.a : 1.f;
}

void CarShadow::Apply(float strength) {
    if (!shadowRenderer) return;
    if (secondShadow) return shadowRenderer->values.Set(kStrengthValue, strength);
    Material& own = shadowRenderer->OwnMaterial();
    own.color.a = strength;
}
