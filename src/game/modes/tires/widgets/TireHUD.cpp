/*
 * Shows a TireService's rear hit points on two sliders. Missing sliders are looked up by object
 * name on creation; enabling sets their range, subscribes to changes and fills in the current
 * values, and disabling unsubscribes.
 */
#include "game/modes/tires/widgets/TireHUD.h"

#include "engine/scene/Scene.h"
#include "engine/ui/widgets/Slider.h"
#include "game/modes/tires/wear/TireService.h"

namespace {

std::string NameOf(const Slider* slider) {
    return slider ? slider->GetObject().name : "NULL";
}

}  // namespace

void TireHUD::OnRearHPChanged(int leftHP, int rightHP) {
    if (rearLeft) rearLeft->SetValue(static_cast<float>(leftHP));
    if (rearRight) rearRight->SetValue(static_cast<float>(rightHP));
}

void TireHUD::SetupSliders() {
    for (Slider* slider : {rearLeft.Get(), rearRight.Get()}) {
        if (!slider) continue;
        slider->wholeNumbers = true;
        // Uses tireService unchecked, so callers must make sure it is set, as OnEnable does. The
        // range is in hit points, so values need no scaling.
        slider->Range(0.f, static_cast<float>(tireService->MaxRearHP()));
    }
}

void TireHUD::AutoWireSlidersIfNeeded() {
    if (rearLeft && rearRight) return;
    const std::vector<Slider*> sliders = scene::FindAll<Slider>(Search::IncludeInactive);
    // A slider that was already assigned is kept; only the missing side is searched for.
    if (!rearLeft) rearLeft = FindSliderByName(sliders, rearLeftSliderName);
    if (!rearRight) rearRight = FindSliderByName(sliders, rearRightSliderName);
    Log::Info("[TireHUD] Auto-wired on {}: rearLeft={}, rearRight={}", GetObject().name, NameOf(rearLeft),
              NameOf(rearRight));
}

Slider* TireHUD::FindSliderByName(const std::vector<Slider*>& sliders, std::string_view targetName) {
    // An empty name would otherwise match an object without a name.
    if (targetName.empty()) return nullptr;
    const auto found = std::ranges::find(
        sliders, targetName, [](const Slider* slider) { return std::string_view(slider->GetObject().name); });
    return found == sliders.end() ? nullptr : *found;
}

void TireHUD::OnEnable() {
    if (!tireService) return Log::Warning("TireHUD on {} has no TireService assigned.", GetObject().name);
    SetupSliders();
    tireService->onRearHPChanged.Add(*this, &TireHUD::OnRearHPChanged);
    // The event reports only later changes, so the present values are fetched once. This comes
    // after SetupSliders so that they meet the right range.
    const auto [left, right] = tireService->GetRearHP();
    OnRearHPChanged(left, right);
}

void TireHUD::OnDisable() {
    if (tireService) tireService->onRearHPChanged.Remove(*this);
}
