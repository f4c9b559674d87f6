/*
 * Eases the challenge's distance multiplier toward its current value and shows it as text and as a
 * share of the maximum.
 */
#include "game/modes/tires/widgets/TireMultiplierHUD.h"

#include "engine/core/Format.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/widgets/Slider.h"
#include "game/modes/tires/scoring/TireExplosionChallenge.h"

namespace {

constexpr float kSliderStep = 0.005f;

}  // namespace

void TireMultiplierHUD::OnCreate() {
    if (!challenge) challenge = scene::Find<TireExplosionChallenge>(Search::IncludeInactive);
}

void TireMultiplierHUD::OnUpdate() {
    if (!challenge) return;
    const float target = challenge->CurrentDistanceMultiplier();
    const float most = challenge->MaxDistanceMultiplier();
    // At speed 5 a 0.02 s frame closes a tenth of the gap; the clamp stops frames over 0.2 s from
    // overshooting.
    _shownMult = math::LerpUnclamped(_shownMult, target, math::Clamp01(Time::Delta() * smoothSpeed));

    // The stored bonus starts at 0, so 0.5 reads "x1.5".
    std::string text = "x" + Format::Fixed(_shownMult + 1.f, 1);
    if (multiplierText && text != _lastText) multiplierText->SetText(text);
    _lastText = std::move(text);

    // The floor avoids dividing by zero when no tuning is set.
    const float value = math::Clamp01(_shownMult / std::max(most, 0.0001f));
    if (multiplierSlider && std::abs(value - _lastSliderValue) > kSliderStep) {
        multiplierSlider->SetValue(value);
        _lastSliderValue = value;
    }
}
