/*
 * Averages the frame rate over windows of at least half a second and writes it to a label, while
 * an event from the garage settings shows or hides both labels.
 */
#include "game/shell/helpers/FpsShower.h"

#include "engine/math/Scalar.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"
#include "game/shell/settings/GarageSettingsManager.h"

namespace {

constexpr float kWindow = 0.5f;  // s

}  // namespace

void FpsShower::GarageSettingsManagerOnFPSChanged(bool shown) {
    for (Label* label : {fpsText, fpsHeading}) {
        if (label) label->SetVisible(shown);
    }
}

void FpsShower::OnEnable() {
    GarageSettingsManager::FPSChanged.Add(*this, &FpsShower::GarageSettingsManagerOnFPSChanged);
}

// On when the preference is absent, as the settings screen shows it on a fresh profile.
void FpsShower::OnStart() {
    GarageSettingsManagerOnFPSChanged(Preferences::GetInt(GarageSettingsManager::kFpsKey, 1) == 1);
}

void FpsShower::OnUpdate() {
    ++frames;
    timer += Time::UnscaledDelta();
    if (timer < kWindow) return;
    // Dividing by the time really elapsed keeps the figure right when a long frame overshoots the
    // window: 30 frames in 0.6 s give 50.
    if (fpsText) fpsText->SetText(std::to_string(math::RoundToInt(frames / timer)));
    frames = 0;
    timer = 0.f;
}

void FpsShower::OnDisable() {
    GarageSettingsManager::FPSChanged.Remove(*this);
}
