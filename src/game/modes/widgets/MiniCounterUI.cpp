/*
 * Shows the combo plate as events of SkarvelPointManager arrive: a start fades it in, an update
 * writes points, multiplier and colour, and a stop or a reset fades it out. Two routines animate
 * it, a fade of alpha and scale and a short pulse, and both write the same plate scale. The last
 * shown values are kept so that an update touches labels and colour just when they change. The
 * events are taken on enable and dropped on disable, from the same manager.
 */
#include "game/modes/widgets/MiniCounterUI.h"

#include "engine/math/Scalar.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/economy/missions/MissionsHandler.h"
#include "game/modes/points/SkarvelPointManager.h"

namespace {

constexpr Color kTierColors[] = {{0.f, 0.f, 1.f, 1.f}, {1.f, 0.5f, 0.f, 1.f}, {1.f, 0.f, 0.f, 1.f}};
constexpr Color kResetColor{0.5f, 0.5f, 0.5f, 1.f};
/// No tier of its own, so that the next update colours the plate again.
constexpr int kNoTier = 3;

}  // namespace

// The result indexes kTierColors: 1 gives 0, 3 gives 1, 4 gives 2. Zero and negative multipliers
// fall into tier 0.
int MiniCounterUI::ColorTier(int multiplier) {
    if (multiplier < 2) return 0;
    return multiplier < 4 ? 1 : 2;
}

void MiniCounterUI::OnCreate() {
    HideImmediate();
}

void MiniCounterUI::OnEnable() {
    manager = SkarvelPointManager::Instance();
    if (!manager) return Log::Warning("Noo colldown Drift");
    Log::Warning("Events Added");
    manager->OnDriftStart.Add(*this, &MiniCounterUI::OnDriftStart);
    manager->OnDriftUpdate.Add(*this, &MiniCounterUI::OnDriftUpdate);
    manager->OnDriftStop.Add(*this, &MiniCounterUI::OnDriftStop);
    manager->OnComboReset.Add(*this, &MiniCounterUI::OnComboReset);
}

void MiniCounterUI::OnDisable() {
    if (!manager) return;
    Log::Warning("Events Removed");
    manager->OnDriftStart.Remove(*this);
    manager->OnDriftUpdate.Remove(*this);
    manager->OnDriftStop.Remove(*this);
    manager->OnComboReset.Remove(*this);
    manager = nullptr;
}

void MiniCounterUI::OnDriftStart() {
    driftOpen = true;
    StartVisible();
}

void MiniCounterUI::OnDriftStop() {
    const auto missions = MissionsHandler::TryGetExisting();
    // The flag is read and cleared in one step, so one start counts for one trick at most; a stop
    // without a start, or after a combo reset, just fades the plate.
    if (std::exchange(driftOpen, false) && missions) missions->UpdateProgress(MissionType::Tricks, 1);
    StartFadeOut();
}

void MiniCounterUI::OnDriftUpdate(float comboPoints, int multiplier) {
    bool wrote = false;
    // Rounded down before comparing: 12.2 and 12.9 both show 12, so the second causes no rewrite
    // and no pulse.
    if (const int shown = math::FloorToInt(comboPoints); shown != _lastComboShown) {
        if (comboText) comboText->SetText(std::to_string(shown));
        _lastComboShown = shown;
        wrote = true;
    }
    if (multiplier != _lastMultiplierShown) {
        if (multiplierText) multiplierText->SetText("x" + std::to_string(multiplier));
        _lastMultiplierShown = multiplier;
        wrote = true;
    }
    if (background) {
        const int tier = ColorTier(multiplier);
        if (tier != _lastBgColorTier) {
            _lastBgColorTier = tier;
            background->color = kTierColors[tier];
        }
    }
    if (fadeRoutine.IsRunning() && cg && cg->alpha < 1.f) cg->alpha = 1.f;
    // Pulse returns to the scale it finds at its start, so a second one begun halfway would leave
    // the plate too large.
    if (wrote && !pulseRoutine.IsRunning()) pulseRoutine = Start(Pulse());
}

void MiniCounterUI::OnComboReset() {
    driftOpen = false;
    if (comboText) comboText->SetText("0");
    if (multiplierText) multiplierText->SetText("x1");
    pulseRoutine.Stop();
    _lastBgColorTier = kNoTier;
    // These match the texts written above, so a next update of 0 points at x1 rewrites neither
    // label.
    _lastComboShown = 0;
    _lastMultiplierShown = 1;
    if (background) background->color = kResetColor;
    StartFadeOut();
}

void MiniCounterUI::HideImmediate() {
    if (cg) cg->alpha = 0.f;
    SetPlateScale(Vec3(kHiddenScale));
}

void MiniCounterUI::FadeTo(float alpha) {
    fadeRoutine.Stop();
    // A hidden counter cannot run routines; it shows its end state when it is shown again.
    if (!GetObject().IsActive()) {
        if (cg) cg->alpha = alpha;
        return SetPlateScale(alpha > 0.f ? visibleScale : Vec3(kHiddenScale));
    }
    fadeRoutine = Start(Fade(alpha));
}

Routine MiniCounterUI::Fade(float target) {
    const float fromAlpha = cg ? cg->alpha : 0.f;
    const Vec3 fromScale = PlateScale();
    const Vec3 toScale = target > 0.f ? visibleScale : Vec3(kHiddenScale);
    for (float elapsed = 0.f; elapsed < fadeDuration;) {
        co_await NextFrame();
        elapsed += Time::Delta();
        const float t = std::clamp(elapsed / std::max(fadeDuration, 0.0001f), 0.f, 1.f);
        if (cg) cg->alpha = math::Lerp(fromAlpha, target, t);
        SetPlateScale(math::Lerp(fromScale, toScale, t));
    }
    if (cg) cg->alpha = target;
    SetPlateScale(toScale);
}

Routine MiniCounterUI::Pulse() {
    const Vec3 start = PlateScale();
    for (float elapsed = 0.f; elapsed < 2.f * kPulseHalf;) {
        co_await NextFrame();
        elapsed += Time::Delta();
        // Out to the top in the first half, back in the second.
        const float t = std::min(elapsed, 2.f * kPulseHalf) / kPulseHalf;
        // With 0.08 s per half, 0.04 s gives t = 0.5, and 0.12 s gives 1.5, which folds back to
        // 0.5.
        SetPlateScale(math::Lerp(start, pulseScale, t <= 1.f ? t : 2.f - t));
    }
    SetPlateScale(start);
}

void MiniCounterUI::SetPlateScale(Vec3 scale) const {
    if (background) background->GetObject().SetLocalScale(scale);
}

Vec3 MiniCounterUI::PlateScale() const {
    return background ? background->GetObject().LocalScale() : visibleScale;
}
