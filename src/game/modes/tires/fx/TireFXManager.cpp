/*
 * Answers a tire pop or a loss of hit points with popups, shakes and sounds, skipping those whose
 * popup display, audio source or clip is missing. A pop that lands on a milestone combo adds a
 * stronger shake, the banner, a second sound and, if enabled, a spell of slow motion. The banner
 * and the slow motion run as routines over several frames, timed apart from the game's time scale.
 */
#include "game/modes/tires/fx/TireFXManager.h"

#include <numbers>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/driverview/cameras/GlobalCameraShake.h"
#include "game/modes/tires/fx/TireScorePopupUI.h"

namespace {

Ref<TireFXManager> instance;

constexpr float kMilestoneShakeLonger = 0.05f;  ///< s

}  // namespace

TireFXManager* TireFXManager::Instance() {
    return instance;
}

void TireFXManager::OnTirePop(int combo, int scoreGain) {
    if (TireScorePopupUI* popups = TireScorePopupUI::Instance()) {
        popups->Show("+1 Tire", tirePopStartPoint.Get());
        popups->Show(fmt::format("+{} pts", scoreGain), tireScoreStartPoint.Get());
        if (combo > 1) popups->Show(fmt::format("Combo x{}", combo), comboStartPoint.Get());
    }
    GlobalCameraShake::Shake(popShakeMagnitude, popShakeDuration);
    PlayOneShot(tirePopClip);
    if (!IsMilestone(combo)) return;
    // With the default settings this asks for 0.85 over 0.23 s, on top of the 0.35 over 0.18 s
    // above.
    GlobalCameraShake::Shake(popShakeMagnitude + bigComboExtraShake, popShakeDuration + kMilestoneShakeLonger);
    ShowBigCombo(combo);
    PlayOneShot(comboMilestoneClip);
    if (useSlowMoOnBigCombo) Start(SlowMoPulse());
}

void TireFXManager::OnDamageTick(int damage) {
    if (damage <= 0) return;
    if (TireScorePopupUI* popups = TireScorePopupUI::Instance()) {
        popups->Show(fmt::format("-{} HP", damage), tirehealthStartPoint.Get());
    }
    PlayOneShot(damageClip);
}

bool TireFXManager::IsMilestone(int combo) const {
    return std::ranges::find(comboMilestones, combo) != comboMilestones.end();
}

void TireFXManager::ShowBigCombo(int combo) {
    if (!bigComboRoot || !bigComboLabel || !bigComboGroup) return;
    // Two banner routines at once would both write the same scale and alpha, so the running one is
    // stopped first.
    bigComboRoutine.Stop();
    bigComboRoutine = Start(BigComboRoutine(combo));
}

void TireFXManager::PlayOneShot(const AudioClipPtr& clip) {
    if (sfxSource && clip) sfxSource->PlayOneShot(clip);
}

void TireFXManager::OnCreate() {
    if (instance && instance.Get() != this) return GetObject().Destroy();
    instance = this;
    if (bigComboRoot) bigComboRoot->GetObject().SetActive(false);
    if (bigComboGroup) bigComboGroup->alpha = 0.f;
}

void TireFXManager::OnDestroy() {
    // A duplicate destroyed by OnCreate also ends up here, and must not clear the reference to the
    // one in use.
    if (instance.Get() == this) instance = nullptr;
}

Routine TireFXManager::SlowMoPulse() {
    const float before = Time::Scale();
    Time::SetScale(slowMoScale);
    // The wait is in real time because the scale just set would stretch a wait in game time: 0.3 s
    // at 0.4 would last 0.75 s.
    co_await RealSeconds(slowMoDuration);
    Time::SetScale(before);
}

Routine TireFXManager::BigComboRoutine(int combo) {
    Object& root = bigComboRoot->GetObject();
    root.SetActive(true);
    root.SetLocalScale(bigComboStartScale);
    bigComboGroup->alpha = 0.f;
    bigComboLabel->SetText(fmt::format("COMBO x{}!", combo));
    for (float t = 0.f; t < bigComboDuration;) {
        co_await NextFrame();
        // The banner can be destroyed during the wait, so its references are checked again after
        // it.
        if (!bigComboRoot || !bigComboGroup) co_return;
        t += Time::UnscaledDelta();
        const float progress = t / bigComboDuration;
        // Growth is fast at first and then slows: halfway through, eased is 0.75 and the default
        // scale 0.925, while the sine below has the alpha at its peak of 1.
        const float eased = math::Clamp01(1.f - (1.f - progress) * (1.f - progress));
        bigComboRoot->GetObject().SetLocalScale(math::LerpUnclamped(bigComboStartScale, bigComboEndScale, eased));
        bigComboGroup->alpha = std::sin(progress * std::numbers::pi_v<float>);
    }
    bigComboGroup->alpha = 0.f;
    bigComboRoot->GetObject().SetActive(false);
}
