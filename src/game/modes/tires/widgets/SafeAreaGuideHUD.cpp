/*
 * Guides a driver with worn rear tires to the nearest safe area. Each frame it checks the tires'
 * mean health, then the distance, and hides the arrow and label as soon as one of these rules them
 * out. Otherwise it turns the arrow by the horizontal angle between the car's heading and the
 * station. Visibility, text and angle are remembered so that unchanged values are not sent to the
 * UI again.
 */
#include "game/modes/tires/widgets/SafeAreaGuideHUD.h"

#include "engine/core/Format.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/modes/tires/scoring/SafeArea.h"
#include "game/modes/tires/wear/TireService.h"

namespace {

constexpr float kLeastSquared = 0.001f;
constexpr float kArrowStep = 0.5f;  ///< degrees

Vec3 Flat(Vec3 v) {
    return {v.x, 0.f, v.z};
}

}  // namespace

void SafeAreaGuideHUD::SetUIActive(bool active) {
    if (active == _uiVisible) return;
    _uiVisible = active;
    SetActive(arrow ? &arrow->GetObject() : nullptr, active);
    SetActive(distanceText ? &distanceText->GetObject() : nullptr, active);
}

void SafeAreaGuideHUD::SetDistanceText(const std::string& value) {
    if (!distanceText || value == _lastDistanceText) return;
    _lastDistanceText = value;
    distanceText->SetText(value);
}

void SafeAreaGuideHUD::OnStart() {
    if (!tireService) tireService = scene::Find<TireService>();
    if (!carRoot && tireService) carRoot = tireService->GetObject();
    // The list is built once; areas created later are not in it, and inactive ones are.
    for (SafeArea* area : scene::FindAll<SafeArea>(Search::IncludeInactive)) _safeAreas.emplace_back(area);
    // Set to true first because SetUIActive ignores a state it already has, and the widgets would
    // stay as the scene left them.
    _uiVisible = true;
    SetUIActive(false);
}

std::pair<const SafeArea*, float> SafeAreaGuideHUD::Nearest(Vec3 from) const {
    const SafeArea* nearest = nullptr;
    float distance = std::numeric_limits<float>::infinity();
    for (const SafeArea* area : _safeAreas) {
        // An area may have been destroyed since the list was built.
        if (!area) continue;
        const float d = math::Distance(from, area->RefPoint());
        if (d < distance) std::tie(nearest, distance) = std::pair(area, d);
    }
    return {nearest, distance};
}

void SafeAreaGuideHUD::OnUpdate() {
    // The car may have come after the start.
    if (!carRoot && tireService) carRoot = tireService->GetObject();
    if (!carRoot || !tireService || _safeAreas.empty()) return SetUIActive(false);

    const auto [left, right] = tireService->GetRearHP();
    // The mean of both tires: 100 and 70 of 100 give 0.85, which is below the default 0.9 and
    // shows the guide. The floor of 1 avoids dividing by zero.
    const float health =
        (static_cast<float>(left + right) / 2.f) / static_cast<float>(std::max(tireService->MaxRearHP(), 1));
    if (health >= showArrowBelowPercent) return SetUIActive(false);

    const Vec3 from = carRoot->Position();
    const auto [area, distance] = Nearest(from);
    if (!area || distance < minDistanceToShow) return SetUIActive(false);
    SetUIActive(true);

    const Vec3 offset = Flat(area->RefPoint() - from);
    // Distance includes height but this offset does not, so this is reached when the station lies
    // almost straight above or below. There is no direction to point in then.
    if (math::Dot(offset, offset) < kLeastSquared) return SetDistanceText("SAFE");
    Vec3 forward = Flat(carRoot->Forward());
    // A car pointing straight up or down has no usable heading, and normalizing a vector near zero
    // would give no direction.
    if (math::Dot(forward, forward) < kLeastSquared) forward = math::kForward;
    const float angle = math::SignedAngle(math::Normalize(forward), math::Normalize(offset), math::kUp);
    // The last angle starts as NaN, so the first one is applied whatever it is. After that, turns
    // of up to half a degree are skipped.
    if (arrow && (std::isnan(_lastArrowAngle) || std::abs(math::DeltaAngle(_lastArrowAngle, -angle)) > kArrowStep)) {
        arrow->GetObject().SetLocalRotation(math::Euler(0.f, 0.f, -angle));
        _lastArrowAngle = -angle;
    }
    SetDistanceText(Format::Fixed(distance, 0) + " m");
}
